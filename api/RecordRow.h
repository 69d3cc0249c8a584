#pragma once

#include "api/ListTarget.h"
#include "net/Text.h"

namespace zonivo {

// The fields of a record that an editor sets and sends, in the order of the
// request form.
struct RecordFields {
  Text subDomain;
  Text type;
  Text line;
  Text value;
  Text mx;
  Text ttl;
};

// One record of the record list.
struct RecordRow {
  Text id;
  RecordFields fields;
  bool enabled = false;
};

// The columns of the record list, the cells of one record.
enum RecordColumn {
  kRecordId = 0,
  kRecordLine = 1,
  kRecordName = 2,
  kRecordValue = 3,
  kRecordType = 4,
  kRecordMx = 5,
  kRecordTtl = 6,
  kRecordState = 7,
};

// The cells of `record` in column order; the state is "正常" or "禁用".
ListRow RecordCells(RecordRow record);

// The record that the cells of a row show; missing cells read as empty.
RecordRow RecordFromCells(const ListRow& cells);

}  // namespace zonivo
