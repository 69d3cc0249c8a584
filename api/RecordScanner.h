#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace zonivo {

// The eight groups of one match of the record expression: id, name, line,
// type, ttl, value, mx, enabled.
using RecordGroups = std::array<std::string_view, 8>;

// The matches of the record expression (kRecordExpression, letter case
// ignored) in `utf8`, from left to right, each with the groups that PCRE2's
// backtracking gives: the same matches PCRE2 finds, read in time linear in
// the text whatever its shape, with no limit that refuses a text. The groups
// point into `utf8`.
std::vector<RecordGroups> ScanRecords(std::string_view utf8);

}  // namespace zonivo
