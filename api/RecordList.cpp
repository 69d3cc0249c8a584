#include "api/RecordList.h"

#include <string_view>

#include "api/Endpoints.h"
#include "api/RecordScanner.h"
#include "api/RequestForm.h"
#include "api/ServiceCall.h"
#include "app/state/AppState.h"
#include "net/CodePage.h"
#include "net/TextSearch.h"
#include "net/WindowEvents.h"

namespace zonivo {

// A value is read as "\S*" first, so every value without blanks reads as it
// always has. Failing that, it may hold blanks and tabs, and CDATA sections
// that hold anything but "]]>" and the tags of the eight elements, line breaks
// included. Outside a section it holds no line break and no "<" that opens a
// tag. So a value never reaches into the next element or the next record.
const char* const kRecordExpression =
    "<id>(\\S*)</id>\\s*<name>(\\S*)</name>\\s*<line>(\\S*)</line>\\s*<type>(\\S*)</type>\\s*"
    "<ttl>(\\S*)</ttl>\\s*<value>(\\S*|(?:[^<\\s]++|[ \\t]++|<!\\[CDATA\\["
    "(?:[^\\]<]++|\\](?!\\]>)|<(?!/?(?:id|name|line|type|ttl|value|mx|enabled)>))*+\\]\\]>|"
    "<(?![a-z/]))*+)"
    "</value>\\s*<mx>(\\S*)</mx>\\s*<enabled>(\\S*)</enabled>";

namespace {

void RemoveFirst(Text& text, std::string_view piece) {
  const int at = FindText(text, piece, 1);
  if (at > 0) text.erase(static_cast<std::size_t>(at) - 1, piece.size());
}

// The record of one match: groups 0 id, 1 name, 2 line, 3 type, 4 ttl,
// 5 value, 6 mx, 7 enabled, each back in the system code page; line and
// value without their CDATA markers.
RecordRow RecordFromGroups(const RecordGroups& groups) {
  const auto group = [&groups](std::size_t g) { return FromUtf8(groups[g]); };
  return {group(0),
          {group(1), group(3), StripCdata(group(2)), StripCdata(group(5)), group(6), group(4)},
          group(7) == "1"};
}

}  // namespace

Text StripCdata(Text value) {
  RemoveFirst(value, "<![CDATA[");
  RemoveFirst(value, "]]>");
  return value;
}

std::vector<ListRow> RecordListRows(const Text& answer) {
  const std::string utf8 = ToUtf8(answer);
  const std::vector<RecordGroups> matches = ScanRecords(utf8);
  std::vector<ListRow> rows;
  rows.reserve(matches.size());
  for (const RecordGroups& groups : matches) rows.push_back(RecordCells(RecordFromGroups(groups)));
  return InsertedAtOneOrder(std::move(rows));
}

bool RefreshRecordList(ListTarget& list, const Text& domainId) {
  const std::uint64_t ticket = list.StartFill();
  ProcessPendingEvents();
  AppState& state = State();
  const Text answer = PostForm(kRecordList, BuildRequestForm(state, {{"domain_id", domainId}}));
  if (answer.empty()) return false;
  const Text code = ReadResultCode(answer);
  if (code != "1") {
    ClearCredentials(state);
    RecordCodeCause(kRecordList, code, "credentials cleared, list left empty");
    return false;
  }
  FillIfLatest(list, ticket, RecordListRows(answer));
  return true;
}

}  // namespace zonivo
