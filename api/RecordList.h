#pragma once

#include <string_view>
#include <vector>

#include "api/ListTarget.h"
#include "api/RecordRow.h"
#include "net/Text.h"

namespace zonivo {

// The record expression: eight elements in this order with only white space
// between them; groups 1 id, 2 name, 3 line, 4 type, 5 ttl, 6 value, 7 mx,
// 8 enabled. Every element holds no white space, but a value may hold blanks.
extern const char* const kRecordExpression;

// The list rows of the records of a Record.List answer, in the order the list
// shows them: r1, rn, rn-1, ..., r2. The records are the matches of the record
// expression, read as PCRE2 reads them but in time linear in the answer
// (ScanRecords). A record whose elements do not form one match is left out.
std::vector<ListRow> RecordListRows(const Text& answer);
// The same rows, read from the answer's UTF-8 form (ToUtf8 of it).
std::vector<ListRow> RecordListRowsOfUtf8(std::string_view utf8Answer);

// Fetches the records of the domain `domainId` into `list`. False when no
// answer came (the credentials are kept) or its result code is not "1" (the
// credentials are emptied); the list is then empty.
bool RefreshRecordList(ListTarget& list, const Text& domainId);

}  // namespace zonivo
