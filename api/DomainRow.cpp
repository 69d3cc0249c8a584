#include "api/DomainRow.h"

#include "net/CodePage.h"

namespace zonivo {
namespace {

constexpr const char* kEnable = "enable";

const Text& EnabledWord() {
  static const Text word = FromUtf8("正常");
  return word;
}

const Text& PausedWord() {
  static const Text word = FromUtf8("暂停");
  return word;
}

}  // namespace

ListRow DomainCells(DomainRow domain) {
  const Text& state = domain.status == kEnable ? EnabledWord() : PausedWord();
  return {std::move(domain.id), std::move(domain.name), state, std::move(domain.records),
          std::move(domain.groupId)};
}

DomainRow DomainFromCells(const ListRow& cells) {
  const auto cell = [&cells](DomainColumn column) {
    const auto at = static_cast<std::size_t>(column);
    return at < cells.size() ? cells[at] : Text();
  };
  return {cell(kDomainId), cell(kDomainName),
          cell(kDomainState) == EnabledWord() ? Text(kEnable) : Text(), cell(kDomainGroup),
          cell(kDomainRecords)};
}

}  // namespace zonivo
