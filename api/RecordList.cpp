#include "api/RecordList.h"

#include <string_view>

#include "api/Endpoints.h"
#include "api/RequestForm.h"
#include "api/ServiceCall.h"
#include "app/state/AppState.h"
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

// The record of match `match`: groups 1 id, 2 name, 3 line, 4 type, 5 ttl,
// 6 value, 7 mx, 8 enabled; line and value without their CDATA markers.
RecordRow RecordFromMatch(const PatternMatcher& matcher, int match) {
  const auto group = [&matcher, match](int g) { return matcher.SubMatchText(match, g); };
  return {group(1),
          {group(2), group(4), StripCdata(group(3)), StripCdata(group(6)), group(7), group(5)},
          group(8) == "1"};
}

}  // namespace

Text StripCdata(Text value) {
  RemoveFirst(value, "<![CDATA[");
  RemoveFirst(value, "]]>");
  return value;
}

std::vector<ListRow> RecordListRows(PatternMatcher& matcher, const Text& answer) {
  matcher.Create(kRecordExpression);
  const int count = matcher.Execute(answer);
  std::vector<ListRow> rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int match = 1; match <= count; ++match)
    rows.push_back(RecordCells(RecordFromMatch(matcher, match)));
  return InsertedAtOneOrder(std::move(rows));
}

bool RefreshRecordList(ListTarget& list, const Text& domainId) {
  const std::uint64_t ticket = list.StartFill();
  ProcessPendingEvents();
  AppState& state = State();
  const Text answer = PostForm(kRecordList, BuildRequestForm(state, {{"domain_id", domainId}}));
  if (answer.empty()) return false;
  const Text code = ReadResultCode(*state.matcher, answer);
  if (code != "1") {
    ClearCredentials(state);
    RecordCodeCause(kRecordList, code, "credentials cleared, list left empty");
    return false;
  }
  FillIfLatest(list, ticket, RecordListRows(*state.matcher, answer));
  return true;
}

}  // namespace zonivo
