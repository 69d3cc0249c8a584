#pragma once

#include "api/ListTarget.h"
#include "net/Text.h"

namespace zonivo {

// One domain of the account, as read from the answer of Domain.List.
struct DomainRow {
  Text id;
  Text name;
  Text status;
  Text groupId;
  Text records;

  friend bool operator==(const DomainRow&, const DomainRow&) = default;
};

// The columns of the domain list; not the order of DomainRow's fields.
enum DomainColumn {
  kDomainId = 0,
  kDomainName = 1,
  kDomainState = 2,
  kDomainRecords = 3,
  kDomainGroup = 4,
};

// The cells of `domain` in column order; the state is "正常" for the status
// "enable", "暂停" for any other.
ListRow DomainCells(DomainRow domain);

// The domain that the cells of a row show: its status "enable" when the state
// is "正常", else empty. Missing cells read as empty.
DomainRow DomainFromCells(const ListRow& cells);

}  // namespace zonivo
