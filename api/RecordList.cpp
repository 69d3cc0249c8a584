#include "api/RecordList.h"

#include <string>
#include <string_view>

#include "api/Endpoints.h"
#include "api/RecordScanner.h"
#include "api/RequestForm.h"
#include "api/ServiceCall.h"
#include "app/state/AppState.h"
#include "net/CodePage.h"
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

// Removes the first `piece` (ASCII) from the valid UTF-8 `utf8`, found byte
// for byte. The code page keeps every ASCII character as it is and makes no
// other character into one, so this is the place where a search of the
// converted text, one character at a time, finds it.
void RemoveFirst(std::string& utf8, std::string_view piece) {
  const std::size_t at = utf8.find(piece);
  if (at != std::string::npos) utf8.erase(at, piece.size());
}

// The group in the system code page without its first "<![CDATA[" and then
// without the first "]]>" of what is left. The markers go before the
// conversion, so a wrapped value is converted once and, short as most are,
// needs no buffer of its own.
Text WithoutCdata(std::string_view group, std::string& scratch) {
  constexpr std::string_view kOpen = "<![CDATA[";
  constexpr std::string_view kClose = "]]>";
  // A group wrapped in one section: when what it wraps holds no "]]>", the
  // first one after the opening is the group's last three bytes.
  if (group.starts_with(kOpen) && group.ends_with(kClose)) {
    const std::string_view inner =
        group.substr(kOpen.size(), group.size() - kOpen.size() - kClose.size());
    if (inner.find(kClose) == std::string_view::npos) return FromUtf8(inner);
  }
  scratch.assign(group);
  RemoveFirst(scratch, kOpen);
  RemoveFirst(scratch, kClose);
  return FromUtf8(scratch);
}

// Reads the records of one answer. Most records of a zone share their line,
// so the line last converted is kept for the next record.
class RecordReader {
 public:
  // The record of one match: groups 0 id, 1 name, 2 line, 3 type, 4 ttl,
  // 5 value, 6 mx, 7 enabled, each back in the system code page; line and
  // value without their CDATA markers.
  RecordRow Read(const RecordGroups& groups) {
    const auto group = [&groups](std::size_t g) { return FromUtf8(groups[g]); };
    if (groups[2] != lastLine_) {
      lastLine_ = groups[2];
      line_ = WithoutCdata(lastLine_, scratch_);
    }
    return {group(0),
            {group(1), group(3), line_, WithoutCdata(groups[5], scratch_), group(6), group(4)},
            groups[7] == "1"};
  }

 private:
  std::string_view lastLine_;
  Text line_;
  std::string scratch_;
};

}  // namespace

std::vector<ListRow> RecordListRows(const Text& answer) {
  return RecordListRowsOfUtf8(ToUtf8(answer));
}

std::vector<ListRow> RecordListRowsOfUtf8(std::string_view utf8Answer) {
  const std::vector<RecordGroups> matches = ScanRecords(utf8Answer);
  std::vector<ListRow> rows;
  rows.reserve(matches.size());
  RecordReader reader;
  for (const RecordGroups& groups : matches) rows.push_back(RecordCells(reader.Read(groups)));
  return InsertedAtOneOrder(std::move(rows));
}

bool RefreshRecordList(ListTarget& list, const Text& domainId) {
  const std::uint64_t ticket = list.StartFill();
  ProcessPendingEvents();
  AppState& state = State();
  // Read in its UTF-8 form, the one the record expression reads: the answer
  // is not converted to the code page and back as a whole.
  const std::string answer =
      PostFormAsUtf8(kRecordList, BuildRequestForm(state, {{"domain_id", domainId}}));
  if (answer.empty()) return false;
  const Text code = ReadResultCodeOfUtf8(answer);
  if (code != "1") {
    ClearCredentials(state);
    RecordCodeCause(kRecordList, code, "credentials cleared, list left empty");
    return false;
  }
  FillIfLatest(list, ticket, RecordListRowsOfUtf8(answer));
  return true;
}

}  // namespace zonivo
