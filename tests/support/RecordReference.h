#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "api/RecordList.h"
#include "api/RecordScanner.h"
#include "net/CodePage.h"
#include "net/RegexEngine.h"

namespace zonivo::test {

// `bytes` with every byte that begins no valid UTF-8 sequence replaced by "?",
// so that PCRE2 may read it.
inline std::string AsValidUtf8(std::string_view bytes) {
  std::string valid;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = Utf8SequenceLength(bytes.substr(at));
    valid += length == 0 ? std::string_view("?") : bytes.substr(at, length);
    at += length == 0 ? 1 : length;
  }
  return valid;
}

// Whether ScanRecords finds in `utf8` the matches PCRE2 finds with the record
// expression, each group at the same place; nothing when PCRE2 refuses the
// text. What differs first goes to `difference`.
inline std::optional<bool> ScanAgreesWithPcre2(std::string_view utf8, std::string& difference) {
  static const RegexEngine engine(kRecordExpression, false, true);
  const std::optional<MatchCollection> reference = engine.Run(std::string(utf8));
  if (!reference) return std::nullopt;
  const std::vector<RecordGroups> scanned = ScanRecords(utf8);
  if (scanned.size() != static_cast<std::size_t>(reference->Count())) {
    difference =
        std::to_string(scanned.size()) + " matches, PCRE2 " + std::to_string(reference->Count());
    return false;
  }
  for (std::size_t m = 0; m < scanned.size(); ++m) {
    for (std::size_t g = 0; g < 8; ++g) {
      const std::size_t at = 2 * (m * 9 + g + 1);
      const std::size_t start = static_cast<std::size_t>(scanned[m][g].data() - utf8.data());
      const std::size_t end = start + scanned[m][g].size();
      if (start != reference->offsets[at] || end != reference->offsets[at + 1]) {
        difference = "match " + std::to_string(m) + " group " + std::to_string(g + 1) + ": \"" +
                     std::string(scanned[m][g]) + "\", PCRE2 \"" +
                     std::string(reference->Group(static_cast<int>(m), static_cast<int>(g + 1))) +
                     "\"";
        return false;
      }
    }
  }
  return true;
}

}  // namespace zonivo::test
