#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zonivo {

// What the expressions of the list operations call white space ("\s" without
// Unicode properties): blank, tab, line feed, vertical tab, form feed,
// carriage return.
inline bool IsBlank(char c) {
  // Bits 9 to 13 (tab to carriage return) and 32 (blank).
  constexpr std::uint64_t kBlanks = 0x1'0000'3E00;
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' && (kBlanks >> byte & 1) != 0;
}

namespace answer_text {

template <typename Word>
Word WordAt(const char* bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The `Word` at `pos` of `bytes`, which holds it whole.
template <typename Word>
Word WordAt(std::string_view bytes, std::size_t pos) {
  Word word;
  std::memcpy(&word, bytes.data() + pos, sizeof word);
  return word;
}

template <typename Word>
constexpr Word kEveryByte = static_cast<Word>(~Word{0}) / 0xFF;

// 0x20 in each byte of `ascii` that is a lower-case letter: such a byte plus
// 0x1F reaches 0x80 and plus 0x05 does not, and no sum carries into the next.
template <typename Word>
Word LetterBits(Word ascii) {
  constexpr Word ones = kEveryByte<Word>;
  return ((ascii + ones * 0x1F) & ~(ascii + ones * 0x05) & (ones * 0x80)) >> 2;
}

// Whether the `Word` at `at` matches the one at `lower`, letters regardless
// of case: a byte ORed with 0x20 is a lower-case letter only if it was that
// letter in either case.
template <typename Word>
bool WordMatches(const char* at, const char* lower) {
  const Word piece = WordAt<Word>(lower);
  return (WordAt<Word>(at) | LetterBits(piece)) == piece;
}

}  // namespace answer_text

// Whether the ASCII `lowerPiece` stands at `pos` of `text`, ASCII letters
// compared regardless of case, as the expressions compare their tags. Pieces
// of 4 to 16 bytes are compared as their first and last word, which may
// overlap.
inline bool StandsAt(std::string_view text, std::size_t pos, std::string_view lowerPiece) {
  using answer_text::WordMatches;
  const std::size_t n = lowerPiece.size();
  if (pos > text.size() || text.size() - pos < n) return false;
  const char* at = text.data() + pos;
  const char* piece = lowerPiece.data();
  if (n >= 8 && n <= 16)
    return WordMatches<std::uint64_t>(at, piece) &&
           WordMatches<std::uint64_t>(at + n - 8, piece + n - 8);
  if (n >= 4 && n < 8)
    return WordMatches<std::uint32_t>(at, piece) &&
           WordMatches<std::uint32_t>(at + n - 4, piece + n - 4);
  for (std::size_t i = 0; i < n; ++i) {
    const char c = at[i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != piece[i]) return false;
  }
  return true;
}

// The end of the run of characters other than white space that holds or
// starts at `pos`: the first white space at or after it, or the text's end.
// Eight bytes are passed at once when none is below "!", as white space is;
// otherwise the lowest byte marked below "!" is the first such byte (later
// ones may be marked falsely), and on a little-endian machine it is the
// first of the eight in the text.
inline std::size_t RunEnd(std::string_view text, std::size_t pos) {
  using answer_text::kEveryByte;
  constexpr std::uint64_t ones = kEveryByte<std::uint64_t>;
  while (pos < text.size()) {
    if (text.size() - pos >= 8) {
      const auto word = answer_text::WordAt<std::uint64_t>(text.data() + pos);
      const std::uint64_t below = (word - ones * 0x21) & ~word & (ones * 0x80);
      if (below == 0) {
        pos += 8;
        continue;
      }
      if constexpr (std::endian::native == std::endian::little) {
        const std::size_t at = pos + static_cast<std::size_t>(std::countr_zero(below) / 8);
        if (IsBlank(text[at])) return at;
        pos = at + 1;
        continue;
      }
    }
    for (const std::size_t end = std::min(text.size(), pos + 8); pos < end; ++pos)
      if (IsBlank(text[pos])) return pos;
  }
  return pos;
}

// A lower-case ASCII piece of 4 to 16 bytes made ready for comparing it
// often: its first and last word and the letters in each, worked out once.
// It stands at a place exactly where StandsAt finds its text.
class Piece {
 public:
  explicit Piece(std::string_view lower) : size_(lower.size()), wide_(lower.size() >= 8) {
    using answer_text::LetterBits;
    using answer_text::WordAt;
    const std::size_t last = size_ - (wide_ ? 8 : 4);
    first_ = wide_ ? WordAt<std::uint64_t>(lower, 0) : WordAt<std::uint32_t>(lower, 0);
    last_ = wide_ ? WordAt<std::uint64_t>(lower, last) : WordAt<std::uint32_t>(lower, last);
    firstLetters_ = LetterBits(first_);
    lastLetters_ = LetterBits(last_);
  }

  std::size_t size() const { return size_; }

  bool StandsAt(std::string_view text, std::size_t pos) const {
    using answer_text::WordAt;
    if (pos > text.size() || text.size() - pos < size_) return false;
    const char* at = text.data() + pos;
    if (wide_)
      return (WordAt<std::uint64_t>(at) | firstLetters_) == first_ &&
             (WordAt<std::uint64_t>(at + size_ - 8) | lastLetters_) == last_;
    return (WordAt<std::uint32_t>(at) | firstLetters_) == first_ &&
           (WordAt<std::uint32_t>(at + size_ - 4) | lastLetters_) == last_;
  }

 private:
  std::size_t size_;
  bool wide_;
  std::uint64_t first_ = 0;
  std::uint64_t last_ = 0;
  std::uint64_t firstLetters_ = 0;
  std::uint64_t lastLetters_ = 0;
};

inline bool StandsAt(std::string_view text, std::size_t pos, const Piece& piece) {
  return piece.StandsAt(text, pos);
}

// The first `lowerTag` (which begins with "<", given as text or as a Piece)
// at or after `pos`, as StandsAt compares it; npos when there is none.
template <typename Tag>
std::size_t FindTag(std::string_view text, std::size_t pos, const Tag& lowerTag) {
  for (; (pos = text.find('<', pos)) != std::string_view::npos; ++pos)
    if (StandsAt(text, pos, lowerTag)) return pos;
  return std::string_view::npos;
}

// The last `lowerTag` that begins in [from, to], as StandsAt compares it;
// npos when there is none.
template <typename Tag>
std::size_t FindLastTag(std::string_view text, std::size_t from, std::size_t to,
                        const Tag& lowerTag) {
  constexpr std::size_t kNone = std::string_view::npos;
  if (from > to || from >= text.size()) return kNone;
  const std::string_view span = text.substr(from, to + 1 - from);
  for (std::size_t at = span.rfind('<'); at != kNone;
       at = at == 0 ? kNone : span.rfind('<', at - 1))
    if (StandsAt(text, from + at, lowerTag)) return from + at;
  return kNone;
}

}  // namespace zonivo
