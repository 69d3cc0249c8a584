/*
 * Turns a record into list cells in column order and back; the enabled flag becomes a state word
 * and is read back by comparing against that word.
 */
#include "api/RecordRow.h"

#include "api/StateWords.h"

namespace zonivo {

ListRow RecordCells(RecordRow record) {
  RecordFields& f = record.fields;
  return RowOfCells(std::move(record.id), std::move(f.line), std::move(f.subDomain),
                    std::move(f.value), std::move(f.type), std::move(f.mx), std::move(f.ttl),
                    record.enabled ? EnabledWord() : DisabledWord());
}

RecordRow RecordFromCells(const ListRow& cells) {
  const auto cell = [&cells](int column) { return CellOf(cells, column); };
  // Cells fill RecordFields in form order, not column order.
  return {cell(kRecordId),
          {cell(kRecordName), cell(kRecordType), cell(kRecordLine), cell(kRecordValue),
           cell(kRecordMx), cell(kRecordTtl)},
          cell(kRecordState) == EnabledWord()};
}

}  // namespace zonivo
