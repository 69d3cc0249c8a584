#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "api/DomainRow.h"
#include "net/TextSearch.h"

namespace zonivo::test {

// The domain scan read plainly: every tag looked for with FindText from where
// the scan stands. Quadratic on broken answers; for small ones only.
inline std::vector<DomainRow> ReferenceDomainRows(std::string_view answer) {
  std::vector<DomainRow> rows;
  int p = FindText(answer, "<code>1</code>", 1);
  int o = 0;
  const auto field = [&](std::string_view open, std::string_view close) {
    const int opening = FindText(answer, open, p);
    const int closing = opening > 0 ? FindText(answer, close, opening) : -1;
    if (closing <= 0) return Text();
    o = opening;
    p = closing;
    const int length = static_cast<int>(open.size());
    return MidText(answer, o + length, p - o - length);
  };
  while (p > 0) {
    o = FindText(answer, "<id>", p);
    if (o <= 0) break;
    const int close = FindText(answer, "</id>", o);
    if (close > 0) {
      p = close;
      DomainRow row;
      row.id = MidText(answer, o + 4, p - o - 4);
      row.name = field("<name>", "</name>");
      row.status = field("<status>", "</status>");
      row.records = field("<records>", "</records>");
      row.groupId = field("<group_id>", "</group_id>");
      rows.push_back(row);
    }
    p = FindText(answer, "<item>", std::max(o, p));
  }
  return rows;
}

}  // namespace zonivo::test
