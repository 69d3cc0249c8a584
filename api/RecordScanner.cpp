#include "api/RecordScanner.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "api/AnswerText.h"

namespace zonivo {
namespace {

// How the record expression reads, and how this scanner follows it:
//
//   <id>(\S*)</id>\s*<name>(\S*)</name>\s* ... <value>(V)</value>\s* ...
//   <enabled>(\S*)</enabled>
//
// A field "<t>(\S*)</t>" whose content starts at c ends at some "</t>" in
// the run of characters other than white space that holds c; PCRE2 tries the
// last such "</t>" first and gives back to earlier ones only when the rest of
// the expression fails after it. Whether the rest matches after a "</t>"
// depends on that place alone, so for each field and run the last "</t>"
// after which the rest matches is one answer, found once (LastGoodClose);
// every content start in the run takes it when it lies after the start, and
// none otherwise. Each field only asks about later places and later fields,
// so the questions end, and each run is read a bounded number of times.
//
// The value tries "\S*" that way first and then its second alternative, a
// possessive run of items that ends at one place (ValueEnd): characters
// other than "<" and white space, blanks and tabs, a CDATA section, and a
// "<" that is not followed by a letter or "/".

constexpr std::size_t kNone = std::string_view::npos;
constexpr int kFields = 8;
constexpr int kValue = 5;
constexpr std::array<std::string_view, kFields> kNames = {"id",  "name",  "line", "type",
                                                          "ttl", "value", "mx",   "enabled"};
constexpr std::string_view kCdataOpen = "<![cdata[";
constexpr std::string_view kCdataClose = "]]>";

// "<name>" after `opening` ("<" or "</").
Piece TagPiece(std::string_view opening, std::string_view name) {
  std::string tag(opening);
  tag.append(name).push_back('>');
  return Piece(tag);
}

// The tags of the eight elements, and the opening of a CDATA section, each
// made ready once for the many comparisons.
struct Tags {
  template <std::size_t... F>
  explicit Tags(std::index_sequence<F...>)
      : open{TagPiece("<", kNames[F])...}, close{TagPiece("</", kNames[F])...} {}
  Tags() : Tags(std::make_index_sequence<kFields>()) {}

  std::array<Piece, kFields> open;
  std::array<Piece, kFields> close;
  Piece cdataOpen{kCdataOpen};
};

const Tags& ElementTags() {
  static const Tags tags;
  return tags;
}

// Whether "[a-z/]", letter case ignored, takes the character at `pos`: an
// ASCII letter, "/", or one of the two signs that fold to "k" and "s"
// (U+212A, U+017F).
bool LetterOrSlashAt(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return false;
  const char c = s[pos];
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/') return true;
  return s.substr(pos, 3) == "\xE2\x84\xAA" || s.substr(pos, 2) == "\xC5\xBF";
}

// Whether an opening or closing tag of one of the eight elements stands at `pos`.
bool ElementTagAt(std::string_view s, std::size_t pos) {
  if (pos >= s.size() || s[pos] != '<') return false;
  const std::size_t name = pos + (pos + 1 < s.size() && s[pos + 1] == '/' ? 2 : 1);
  for (const std::string_view n : kNames)
    if (StandsAt(s, name, n) && StandsAt(s, name + n.size(), ">")) return true;
  return false;
}

// The answers of LastGoodClose for one field, by the end of their run. Runs
// are asked about roughly in the order of the text, so a sorted vector takes
// new answers at or near its end, and those before the next match's start
// are dropped from its front.
class KnownCloses {
 public:
  const std::size_t* Find(std::size_t runEnd) const {
    const auto it = LowerBound(runEnd);
    return it != entries_.end() && it->first == runEnd ? &it->second : nullptr;
  }
  void Add(std::size_t runEnd, std::size_t close) {
    entries_.insert(LowerBound(runEnd), {runEnd, close});
  }
  void Forget(std::size_t before) {
    while (first_ < entries_.size() && entries_[first_].first < before) ++first_;
    if (first_ > 1024 && first_ * 2 > entries_.size()) {
      entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(first_));
      first_ = 0;
    }
  }

 private:
  using Entries = std::vector<std::pair<std::size_t, std::size_t>>;
  Entries::const_iterator LowerBound(std::size_t runEnd) const {
    const auto begin = entries_.begin() + static_cast<std::ptrdiff_t>(first_);
    if (begin == entries_.end() || entries_.back().first < runEnd) return entries_.end();
    return std::lower_bound(begin, entries_.end(), runEnd,
                            [](const auto& entry, std::size_t end) { return entry.first < end; });
  }

  Entries entries_;
  std::size_t first_ = 0;
};

class Scanner {
 public:
  explicit Scanner(std::string_view s) : s_(s), tags_(ElementTags()) {}

  std::vector<RecordGroups> Scan();

 private:
  struct Run {
    std::size_t start = 1;
    std::size_t end = 0;
  };

  // The match at `start` when every field ends at the last closing tag of its
  // run and the next field's opening tag follows: PCRE2's first choice at
  // every step, so when it holds it is the match. Nothing otherwise. It is
  // not tried again below where a failed try has read to, so it reads each
  // byte at most twice.
  std::optional<std::size_t> Direct(std::size_t start, RecordGroups& groups);
  // Whether the expression matches from field `field` on, its opening tag at `pos`.
  bool Rest(int field, std::size_t pos);
  // Where the content of `field` that starts at `content` ends in the match
  // PCRE2 finds; kNone when the rest cannot match.
  std::size_t End(int field, std::size_t content);
  std::size_t LastGoodClose(int field, std::size_t runEnd);
  std::size_t ValueEnd(std::size_t content);
  std::size_t CdataEnd(std::size_t inside);
  // Where the next field's opening tag must stand after `field` ends at `end`.
  std::size_t After(int field, std::size_t end) const;
  std::size_t RunEndOf(std::size_t pos);
  void Forget(std::size_t before);

  std::string_view s_;
  const Tags& tags_;
  std::array<KnownCloses, kFields> lastGood_;
  std::array<Run, 4> runs_;
  std::size_t nextRun_ = 0;
  std::size_t cdataFrom_ = 1;
  std::size_t cdataStop_ = 0;
  std::size_t directReach_ = 0;
  std::size_t valueFrom_ = kNone;
  std::size_t valueEnd_ = kNone;
};

std::vector<RecordGroups> Scanner::Scan() {
  std::vector<RecordGroups> matches;
  for (std::size_t from = 0;;) {
    const std::size_t start = FindTag(s_, from, tags_.open[0]);
    if (start == kNone) break;
    RecordGroups groups;
    if (const std::optional<std::size_t> end = Direct(start, groups)) {
      matches.push_back(groups);
      from = *end;
      continue;
    }
    Forget(start);
    if (!Rest(0, start)) {
      from = start + 1;
      continue;
    }
    std::size_t pos = start;
    for (int f = 0; f < kFields; ++f) {
      const std::size_t content = pos + tags_.open[f].size();
      const std::size_t end = End(f, content);
      groups[f] = s_.substr(content, end - content);
      pos = f + 1 < kFields ? After(f, end) : end + tags_.close[f].size();
    }
    matches.push_back(groups);
    from = pos;
  }
  return matches;
}

std::optional<std::size_t> Scanner::Direct(std::size_t start, RecordGroups& groups) {
  if (start < directReach_) return std::nullopt;
  std::size_t pos = start;
  std::size_t runEnd = start;
  for (int f = 0; f < kFields; ++f) {
    const Piece& close = tags_.close[f];
    const std::size_t content = pos + tags_.open[f].size();
    // A field that starts inside the run of the one before shares its end.
    if (content >= runEnd) runEnd = RunEnd(s_, content);
    directReach_ = runEnd;
    if (runEnd < content + close.size()) return std::nullopt;
    // Mostly the run ends with the closing tag, the last one it can hold.
    const std::size_t last = runEnd - close.size();
    const std::size_t end =
        StandsAt(s_, last, close) ? last : FindLastTag(s_, content, last, close);
    if (end == kNone) return std::nullopt;
    groups[f] = s_.substr(content, end - content);
    if (f + 1 == kFields) return end + close.size();
    pos = After(f, end);
    if (!StandsAt(s_, pos, tags_.open[f + 1])) return std::nullopt;
  }
  return std::nullopt;
}

bool Scanner::Rest(int field, std::size_t pos) {
  if (field == kFields) return true;
  const Piece& open = tags_.open[field];
  return StandsAt(s_, pos, open) && End(field, pos + open.size()) != kNone;
}

std::size_t Scanner::End(int field, std::size_t content) {
  const std::size_t good = LastGoodClose(field, RunEndOf(content));
  if (good != kNone && good >= content) return good;
  if (field != kValue) return kNone;
  if (valueFrom_ != content) {
    valueFrom_ = content;
    valueEnd_ = ValueEnd(content);
    if (!StandsAt(s_, valueEnd_, tags_.close[kValue]) ||
        !Rest(kValue + 1, After(kValue, valueEnd_)))
      valueEnd_ = kNone;
  }
  return valueEnd_;
}

std::size_t Scanner::LastGoodClose(int field, std::size_t runEnd) {
  KnownCloses& known = lastGood_[field];
  if (const std::size_t* close = known.Find(runEnd)) return *close;
  const Piece& close = tags_.close[field];
  std::size_t runStart = runEnd;
  while (runStart > 0 && !IsBlank(s_[runStart - 1])) --runStart;
  std::size_t good = kNone;
  for (std::size_t to = runEnd; to >= runStart + close.size();) {
    const std::size_t at = FindLastTag(s_, runStart, to - close.size(), close);
    if (at == kNone) break;
    if (Rest(field + 1, After(field, at))) {
      good = at;
      break;
    }
    to = at + close.size() - 1;
  }
  known.Add(runEnd, good);
  return good;
}

std::size_t Scanner::ValueEnd(std::size_t content) {
  std::size_t pos = content;
  while (pos < s_.size()) {
    const char c = s_[pos];
    if (c == '<') {
      if (StandsAt(s_, pos, tags_.cdataOpen)) {
        const std::size_t after = CdataEnd(pos + kCdataOpen.size());
        if (after != kNone) {
          pos = after;
          continue;
        }
      }
      if (LetterOrSlashAt(s_, pos + 1)) break;
    } else if (IsBlank(c) && c != ' ' && c != '\t') {
      break;
    }
    ++pos;
  }
  return pos;
}

// A section's inner part runs to the first "]]>" or the first tag of the
// eight elements, whichever comes first; only "]]>" closes the section. The
// last answer holds for every later start up to where it stopped, which
// keeps sections that are opened again and again linear.
std::size_t Scanner::CdataEnd(std::size_t inside) {
  if (inside < cdataFrom_ || inside > cdataStop_) {
    std::size_t pos = inside;
    while (pos < s_.size() && !StandsAt(s_, pos, kCdataClose) && !ElementTagAt(s_, pos)) ++pos;
    cdataFrom_ = inside;
    cdataStop_ = pos;
  }
  return StandsAt(s_, cdataStop_, kCdataClose) ? cdataStop_ + kCdataClose.size() : kNone;
}

std::size_t Scanner::After(int field, std::size_t end) const {
  std::size_t pos = end + tags_.close[field].size();
  while (pos < s_.size() && IsBlank(s_[pos])) ++pos;
  return pos;
}

// The last runs asked about are kept: a field's closing tags lie in one run,
// and only the last of them, or a value's second alternative, leads on into
// later runs, so a run is read again a bounded number of times.
std::size_t Scanner::RunEndOf(std::size_t pos) {
  for (const Run& run : runs_)
    if (pos >= run.start && pos <= run.end) return run.end;
  std::size_t start = pos;
  while (start > 0 && !IsBlank(s_[start - 1])) --start;
  Run& slot = runs_[nextRun_];
  slot = {start, RunEnd(s_, pos)};
  nextRun_ = (nextRun_ + 1) % runs_.size();
  return slot.end;
}

// Nothing before the next match's start is asked about again.
void Scanner::Forget(std::size_t before) {
  for (KnownCloses& known : lastGood_) known.Forget(before);
}

}  // namespace

std::vector<RecordGroups> ScanRecords(std::string_view utf8) { return Scanner(utf8).Scan(); }

}  // namespace zonivo
