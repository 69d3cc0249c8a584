/*
 * Turns a domain into list cells in column order and back, mapping the status to a state word and
 * back.
 */
#include "api/DomainRow.h"

#include "api/StateWords.h"

namespace zonivo {
namespace {

constexpr const char* kEnable = "enable";

}  // namespace

ListRow DomainCells(DomainRow domain) {
  const Text& state = domain.status == kEnable ? EnabledWord() : PausedWord();
  return RowOfCells(std::move(domain.id), std::move(domain.name), state, std::move(domain.records),
                    std::move(domain.groupId));
}

DomainRow DomainFromCells(const ListRow& cells) {
  const auto cell = [&cells](int column) { return CellOf(cells, column); };
  // Any other state, including a missing cell, gives an empty status, so statuses other than
  // "enable" are lost.
  return {cell(kDomainId), cell(kDomainName),
          cell(kDomainState) == EnabledWord() ? Text(kEnable) : Text(), cell(kDomainGroup),
          cell(kDomainRecords)};
}

}  // namespace zonivo
