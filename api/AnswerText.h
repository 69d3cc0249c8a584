#pragma once

#include <cstddef>
#include <string_view>

namespace zonivo {

// What the expressions of the list operations call white space ("\s" without
// Unicode properties): blank, tab, line feed, vertical tab, form feed,
// carriage return.
inline bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Whether `lowerPiece` stands at `pos` of `text`, ASCII letters compared
// regardless of case, as the expressions compare their tags.
inline bool StandsAt(std::string_view text, std::size_t pos, std::string_view lowerPiece) {
  if (pos > text.size() || text.size() - pos < lowerPiece.size()) return false;
  for (std::size_t i = 0; i < lowerPiece.size(); ++i) {
    const char c = text[pos + i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != lowerPiece[i]) return false;
  }
  return true;
}

// The end of the run of characters other than white space that holds or
// starts at `pos`: the first white space at or after it, or the text's end.
inline std::size_t RunEnd(std::string_view text, std::size_t pos) {
  while (pos < text.size() && !IsBlank(text[pos])) ++pos;
  return pos;
}

// The first `lowerTag` (which begins with "<") at or after `pos`, as
// StandsAt compares it; npos when there is none.
inline std::size_t FindTag(std::string_view text, std::size_t pos, std::string_view lowerTag) {
  for (; (pos = text.find('<', pos)) != std::string_view::npos; ++pos)
    if (StandsAt(text, pos, lowerTag)) return pos;
  return std::string_view::npos;
}

// The last `lowerTag` that begins in [from, to], as StandsAt compares it;
// npos when there is none.
inline std::size_t FindLastTag(std::string_view text, std::size_t from, std::size_t to,
                               std::string_view lowerTag) {
  constexpr std::size_t kNone = std::string_view::npos;
  if (from > to || from >= text.size()) return kNone;
  const std::string_view span = text.substr(from, to + 1 - from);
  for (std::size_t at = span.rfind('<'); at != kNone;
       at = at == 0 ? kNone : span.rfind('<', at - 1))
    if (StandsAt(text, from + at, lowerTag)) return from + at;
  return kNone;
}

}  // namespace zonivo
