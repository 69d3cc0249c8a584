#include "api/DomainList.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "api/AnswerText.h"
#include "api/Endpoints.h"
#include "api/RequestForm.h"
#include "api/ServiceCall.h"
#include "app/state/AppState.h"
#include "net/CodePage.h"
#include "net/FailureCause.h"
#include "net/WindowEvents.h"

namespace zonivo {
namespace {

// The tags the scan looks for. Each begins with "<", which GBK never puts
// inside a double-byte character, and none is the start of another.
enum DomainTag {
  kCode,
  kItem,
  kIdOpen,
  kIdClose,
  kNameOpen,
  kNameClose,
  kStatusOpen,
  kStatusClose,
  kRecordsOpen,
  kRecordsClose,
  kGroupOpen,
  kGroupClose,
  kTagCount,
  kNoTag = kTagCount
};

constexpr std::array<std::string_view, kTagCount> kTagTexts = {
    "<code>1</code>", "<item>",    "<id>",      "</id>",      "<name>",     "</name>",
    "<status>",       "</status>", "<records>", "</records>", "<group_id>", "</group_id>"};

// The tag whose first three bytes are "<", `c1` and `c2`, if any can be.
DomainTag Candidate(char c1, char c2) {
  switch (c1) {
    case 'c': return kCode;
    case 'i': return c2 == 'd' ? kIdOpen : kItem;
    case 'n': return kNameOpen;
    case 's': return kStatusOpen;
    case 'r': return kRecordsOpen;
    case 'g': return kGroupOpen;
    case '/': {
      const DomainTag open = Candidate(c2, 'd');
      return open == kNoTag || open == kCode ? kNoTag : static_cast<DomainTag>(open + 1);
    }
    default: return kNoTag;
  }
}

// Whether `tag` (4 to 16 bytes) stands at `pos`, byte for byte: its first
// and its last word compared, which may overlap. Cheaper than a call for a
// few bytes.
bool ExactlyAt(std::string_view answer, std::size_t pos, std::string_view tag) {
  using answer_text::WordAt;
  const std::size_t n = tag.size();
  if (answer.size() - pos < n) return false;
  const char* at = answer.data() + pos;
  const auto same = [&]<typename Word>(Word) {
    return WordAt<Word>(at) == WordAt<Word>(tag, 0) &&
           WordAt<Word>(at + n - sizeof(Word)) == WordAt<Word>(tag, n - sizeof(Word));
  };
  return n < 8 ? same(std::uint32_t()) : same(std::uint64_t());
}

// Where each tag stands in the answer, found in one pass: only where a
// character begins, so these are the places FindText finds. The scan never
// looks for a tag from before where it last looked for it, so a search only
// moves that tag's cursor forward.
class TagIndex {
 public:
  explicit TagIndex(std::string_view answer);

  // As FindText(answer, the tag's text, start), `start` being where a
  // character begins and no earlier than the last start for `tag`.
  int Find(DomainTag tag, int start);

 private:
  std::array<std::vector<int>, kTagCount> at_;
  std::array<std::size_t, kTagCount> next_{};
};

TagIndex::TagIndex(std::string_view answer) {
  std::size_t leadsFrom = 0;
  for (std::size_t pos = answer.find('<'); pos != std::string_view::npos;
       pos = answer.find('<', pos + 1)) {
    // The lead bytes just before `pos` pair up from the last byte that cannot
    // lead one; none of them lies before the last "<".
    std::size_t leads = 0;
    while (pos - leads > leadsFrom && IsLeadByte(answer[pos - leads - 1])) ++leads;
    leadsFrom = pos + 1;
    if (leads % 2 != 0 || answer.size() - pos < 4) continue;
    const DomainTag tag = Candidate(answer[pos + 1], answer[pos + 2]);
    if (tag != kNoTag && ExactlyAt(answer, pos, kTagTexts[tag]))
      at_[tag].push_back(static_cast<int>(pos));
  }
}

int TagIndex::Find(DomainTag tag, int start) {
  const int from = std::max(start, 1) - 1;
  const std::vector<int>& at = at_[tag];
  std::size_t& next = next_[tag];
  while (next < at.size() && at[next] < from) ++next;
  return next < at.size() ? at[next] + 1 : -1;
}

// The fields of one item, as they stand in the answer.
struct DomainSpans {
  std::string_view id, name, status, records, groupId;
};

// Reads the items of an answer by plain text search. `p` is where the last
// closing tag was found, `o` where the last opening tag was. The next item is
// looked for from the later of the two, so no byte of the answer goes into
// two rows.
class DomainScanner {
 public:
  explicit DomainScanner(std::string_view answer) : answer_(answer), tags_(answer) {}

  std::vector<DomainSpans> Scan();

 private:
  enum class Step { kRow, kSkip, kEnd };

  Step ReadItem(DomainSpans& row);
  std::string_view ReadField(DomainTag open);
  std::string_view Between(int opening, DomainTag open, int closing) const;

  std::string_view answer_;
  TagIndex tags_;
  int p_ = 0;
  int o_ = 0;
};

std::vector<DomainSpans> DomainScanner::Scan() {
  std::vector<DomainSpans> rows;
  p_ = tags_.Find(kCode, 1);
  DomainSpans row;
  while (p_ > 0) {
    const Step step = ReadItem(row);
    if (step == Step::kEnd) break;
    if (step == Step::kRow) rows.push_back(row);
    p_ = tags_.Find(kItem, std::max(o_, p_));
  }
  return rows;
}

DomainScanner::Step DomainScanner::ReadItem(DomainSpans& row) {
  o_ = tags_.Find(kIdOpen, p_);
  if (o_ <= 0) return Step::kEnd;
  const int close = tags_.Find(kIdClose, o_);
  if (close <= 0) return Step::kSkip;
  p_ = close;
  row.id = Between(o_, kIdOpen, p_);
  row.name = ReadField(kNameOpen);
  row.status = ReadField(kStatusOpen);
  row.records = ReadField(kRecordsOpen);
  row.groupId = ReadField(kGroupOpen);
  return Step::kRow;
}

// A pair of tags that the rest of the answer lacks gives an empty field and
// leaves both positions where they were, so the domain is still listed.
std::string_view DomainScanner::ReadField(DomainTag open) {
  const int opening = tags_.Find(open, p_);
  if (opening <= 0) return {};
  const int closing = tags_.Find(static_cast<DomainTag>(open + 1), opening);
  if (closing <= 0) return {};
  o_ = opening;
  p_ = closing;
  return Between(o_, open, p_);
}

std::string_view DomainScanner::Between(int opening, DomainTag open, int closing) const {
  const int from = opening + static_cast<int>(kTagTexts[open].size());
  return from < closing ? answer_.substr(static_cast<std::size_t>(from) - 1,
                                         static_cast<std::size_t>(closing - from))
                        : std::string_view();
}

DomainRow RowOf(const DomainSpans& d) {
  return {Text(d.id), Text(d.name), Text(d.status), Text(d.groupId), Text(d.records)};
}

}  // namespace

std::vector<DomainRow> ReadDomainRows(const Text& answer) {
  const std::vector<DomainSpans> domains = DomainScanner(answer).Scan();
  std::vector<DomainRow> rows;
  rows.reserve(domains.size());
  for (const DomainSpans& d : domains) rows.push_back(RowOf(d));
  return rows;
}

std::vector<ListRow> DomainListRows(const Text& answer) {
  const std::vector<DomainSpans> domains = DomainScanner(answer).Scan();
  std::vector<ListRow> rows;
  rows.reserve(domains.size());
  for (const DomainSpans& d : domains) rows.push_back(DomainCells(RowOf(d)));
  return rows;
}

bool RefreshDomainList(ListTarget& list) {
  const std::uint64_t ticket = list.StartFill();
  ProcessPendingEvents();
  AppState& state = State();
  const Text answer = PostForm(kDomainList, BuildRequestForm(state));
  if (answer.empty()) {
    ClearCredentials(state);
    RecordCause(CauseLayer::kApi, "/Domain.List: credentials cleared after no answer");
    return false;
  }
  FillIfLatest(list, ticket, DomainListRows(answer));
  return true;
}

}  // namespace zonivo
