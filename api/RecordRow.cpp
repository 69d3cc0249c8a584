#include "api/RecordRow.h"

#include "net/CodePage.h"

namespace zonivo {
namespace {

const Text& EnabledWord() {
  static const Text word = FromUtf8("正常");
  return word;
}

const Text& DisabledWord() {
  static const Text word = FromUtf8("禁用");
  return word;
}

}  // namespace

ListRow RecordCells(RecordRow record) {
  RecordFields& f = record.fields;
  return {std::move(record.id),   std::move(f.line),
          std::move(f.subDomain), std::move(f.value),
          std::move(f.type),      std::move(f.mx),
          std::move(f.ttl),       record.enabled ? EnabledWord() : DisabledWord()};
}

RecordRow RecordFromCells(const ListRow& cells) {
  const auto cell = [&cells](RecordColumn column) {
    const auto at = static_cast<std::size_t>(column);
    return at < cells.size() ? cells[at] : Text();
  };
  return {cell(kRecordId),
          {cell(kRecordName), cell(kRecordType), cell(kRecordLine), cell(kRecordValue),
           cell(kRecordMx), cell(kRecordTtl)},
          cell(kRecordState) == EnabledWord()};
}

}  // namespace zonivo
