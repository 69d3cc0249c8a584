// Reading the records of an answer: eight cells a row, the state one of its
// two words, a row per "<id>" at most, no more cell bytes than the answer
// holds, and a value that holds white space holds no tag of the eight
// elements, so it never reaches into the next element or record.
#include <cstdlib>
#include <string>

#include "api/RecordList.h"
#include "fuzz/FuzzInput.h"
#include "net/CodePage.h"
#include "net/PatternMatcher.h"

using namespace zonivo;

namespace {

void CheckValuesWithWhiteSpace(const Text& answer) {
  static const char* const kTags[] = {
      "<id>",  "</id>",  "<name>",  "</name>",  "<line>", "</line>", "<type>",    "</type>",
      "<ttl>", "</ttl>", "<value>", "</value>", "<mx>",   "</mx>",   "<enabled>", "</enabled>"};
  PatternMatcher matcher;
  matcher.Create(kRecordExpression);
  const int count = matcher.Execute(answer);
  for (int i = 1; i <= count; ++i) {
    const Text value = matcher.SubMatchText(i, 6);
    if (value.find_first_of(" \t\r\n\v\f") == Text::npos) continue;
    for (const char* tag : kTags)
      if (fuzz::Occurrences(value, tag, true) != 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Text answer(reinterpret_cast<const char*>(data), size);
  const std::vector<ListRow> rows = RecordListRows(answer);
  if (rows.size() > fuzz::Occurrences(answer, "<id>", true)) std::abort();
  static const Text kEnabled = FromUtf8("正常");
  static const Text kDisabled = FromUtf8("禁用");
  std::size_t cellBytes = 0;
  for (const ListRow& row : rows) {
    if (row.size() != 8) std::abort();
    if (row[kRecordState] != kEnabled && row[kRecordState] != kDisabled) std::abort();
    for (int c = 0; c < kRecordState; ++c) cellBytes += row[static_cast<std::size_t>(c)].size();
  }
  // A byte that is not UTF-8 becomes "?" on the way through the matcher; it
  // stays one byte, so the cells cannot hold more than the answer.
  if (cellBytes > answer.size()) std::abort();
  CheckValuesWithWhiteSpace(answer);
  return 0;
}
