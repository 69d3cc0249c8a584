/*
 * Tests for PatternMatcher, which compiles a pattern with Create, runs it over a subject with
 * Execute, and keeps the matches for SubMatchText, MatchText and SubMatchCount to read by 1-based
 * index. Create with only a pattern ignores letter case and collects every match. Its second
 * argument makes it case-sensitive, and its third, when false, keeps only the first match. The
 * stored matches outlive a new Create. A refused pattern, a run with no match, a run stopped by
 * the engine's limit and a refused ReplaceAll all clear them. WithoutJit flips a static switch of
 * RegexEngine for as long as it lives.
 */
#include <gtest/gtest.h>

#include "net/PatternMatcher.h"
#include "net/RegexEngine.h"

namespace zonivo {
namespace {

// The group takes a run of bytes without white space, so "<code>1</code>" gives "1".
const Text kCodePattern = "<code>(\\S*)</code>";

TEST(PatternMatcherTest, EverythingIsEmptyBeforeCreate) {
  // With no pattern, each query gives 0, false or "", and ReplaceAll returns the subject
  // unchanged.
  PatternMatcher m;
  EXPECT_EQ(m.Execute("<code>1</code>"), 0);
  EXPECT_FALSE(m.Test("<code>1</code>"));
  EXPECT_EQ(m.SubMatchText(1, 1), "");
  EXPECT_EQ(m.MatchText(1), "");
  EXPECT_EQ(m.SubMatchCount(1), 0);
  Text subject = "abc";
  EXPECT_EQ(m.ReplaceAll(subject, "x"), "abc");
}

TEST(PatternMatcherTest, ReadsTheCodeInAnyLetterCase) {
  for (const Text& answer :
       {Text("<code>1</code>"), Text("<CODE>1</CODE>"), Text("<Code>1</cOdE>")}) {
    PatternMatcher m;
    EXPECT_TRUE(m.Create(kCodePattern));
    EXPECT_EQ(m.Execute(answer), 1) << answer;
    EXPECT_EQ(m.SubMatchText(1, 1), "1") << answer;
    // Match 1 spans the whole answer here, so its text is the answer itself.
    EXPECT_EQ(m.MatchText(1), answer);
    EXPECT_TRUE(m.Test(answer));
  }
}

TEST(PatternMatcherTest, CaseSensitiveCreateRejectsOtherCase) {
  PatternMatcher m;
  m.Create(kCodePattern, true);
  EXPECT_EQ(m.Execute("<CODE>1</CODE>"), 0);
}

TEST(PatternMatcherTest, IndexesOutsideTheRangeGiveEmptyResults) {
  PatternMatcher m;
  m.Create(kCodePattern);
  // Indexes are 1-based for matches and groups; 0 or any index past the count gives "".
  ASSERT_EQ(m.Execute("x <code>7</code> y"), 1);
  EXPECT_EQ(m.SubMatchText(2, 1), "");
  EXPECT_EQ(m.SubMatchText(1, 2), "");
  EXPECT_EQ(m.SubMatchText(1, 0), "");
  EXPECT_EQ(m.SubMatchText(0, 1), "");
  EXPECT_EQ(m.MatchText(0), "");
  EXPECT_EQ(m.MatchText(2), "");
  // Counts the groups of a match: 1 for this pattern, and 0 for a match that does not exist.
  EXPECT_EQ(m.SubMatchCount(1), 1);
  EXPECT_EQ(m.SubMatchCount(2), 0);
}

TEST(PatternMatcherTest, NonMatchingExecuteDropsEarlierMatches) {
  PatternMatcher m;
  m.Create(kCodePattern);
  ASSERT_EQ(m.Execute("<code>1</code>"), 1);
  EXPECT_EQ(m.Execute("nothing here"), 0);
  EXPECT_EQ(m.SubMatchText(1, 1), "");
}

TEST(PatternMatcherTest, GlobalCollectsAllAndNonGlobalTheFirst) {
  const Text answer = "<code>1</code>\n<code>2</code>";
  PatternMatcher all;
  all.Create(kCodePattern);
  EXPECT_EQ(all.Execute(answer), 2);
  EXPECT_EQ(all.SubMatchText(2, 1), "2");
  PatternMatcher first;
  // With the third argument false, only "1" is kept, though "2" would also match.
  first.Create(kCodePattern, false, false);
  EXPECT_EQ(first.Execute(answer), 1);
  EXPECT_EQ(first.SubMatchText(1, 1), "1");
}

TEST(PatternMatcherTest, CreateLeavesTheLastMatchesReadable) {
  PatternMatcher m;
  m.Create(kCodePattern);
  ASSERT_EQ(m.Execute("<code>5</code>"), 1);
  // Create swaps the pattern but leaves the stored match "5" readable.
  m.Create("other(x)");
  EXPECT_EQ(m.SubMatchText(1, 1), "5");
}

TEST(PatternMatcherTest, RefusedPatternGivesEmptyResults) {
  PatternMatcher m;
  m.Create(kCodePattern);
  ASSERT_EQ(m.Execute("<code>5</code>"), 1);
  // A refused pattern also clears the earlier match, and leaves no pattern for Execute to run.
  EXPECT_FALSE(m.Create("(unclosed"));
  EXPECT_EQ(m.Execute("<code>5</code>"), 0);
  EXPECT_EQ(m.SubMatchText(1, 1), "");
  EXPECT_FALSE(m.Test("(unclosed"));
  // A single code unit, which can run without bound, is never allowed.
  EXPECT_FALSE(m.Create("(a|(\\C)b*)*c"));
  EXPECT_EQ(m.Execute("aabc"), 0);
}

TEST(PatternMatcherTest, HitLimitGivesEmptyResults) {
  PatternMatcher m;
  m.Create("(a+)+$");
  ASSERT_EQ(m.Execute("aaa"), 1);
  // The nested "+" backtracks on 5,000 "a" and a "b" until the engine's limit stops it: no match
  // and no groups, where "aaa" matched.
  EXPECT_EQ(m.Execute(Text(5000, 'a') + "b"), 0);
  EXPECT_EQ(m.SubMatchText(1, 1), "");
}

TEST(PatternMatcherTest, EmptyMatchesAdvanceOneCharacter) {
  PatternMatcher m;
  // "x*" matches empty at each place it finds no "x". Each empty match moves on one character, and
  // "\xD5\xFD" counts as one, so there are 4 matches, not 5.
  m.Create("x*");
  EXPECT_EQ(m.Execute("a\xD5\xFDx"), 4);  // before a, before the character, "x", end
  EXPECT_EQ(m.MatchText(3), "x");
}

TEST(PatternMatcherTest, GroupsAndMatchesCarryDoubleByteText) {
  PatternMatcher m;
  m.Create("<line>(\\S*)</line>");
  ASSERT_EQ(m.Execute("<line>\xC4\xAC\xC8\xCF</line>"), 1);
  EXPECT_EQ(m.SubMatchText(1, 1), "\xC4\xAC\xC8\xCF");
}

TEST(PatternMatcherTest, UnsetGroupIsEmpty) {
  PatternMatcher m;
  // The group "(b)?" takes part in nothing yet still counts, so SubMatchCount is 2.
  m.Create("a(b)?(c)");
  ASSERT_EQ(m.Execute("ac"), 1);
  EXPECT_EQ(m.SubMatchText(1, 1), "");
  EXPECT_EQ(m.SubMatchText(1, 2), "c");
  EXPECT_EQ(m.SubMatchCount(1), 2);
}

TEST(PatternMatcherTest, ReplaceAllReplacesEveryOccurrenceOfEachMatch) {
  PatternMatcher m;
  m.Create("ab");
  Text subject = "ab-AB-aB";
  // False ignores letter case while replacing. The subject is changed in place and also returned.
  EXPECT_EQ(m.ReplaceAll(subject, "_", false), "_-_-_");
  EXPECT_EQ(subject, "_-_-_");

  m.Create("ab", true);
  subject = "ab-AB";
  EXPECT_EQ(m.ReplaceAll(subject, "_"), "_-AB");
  // Only "ab" matches the case-sensitive expression; the replacement itself
  // ignores case and so also takes "AB".
  subject = "ab-AB";
  EXPECT_EQ(m.ReplaceAll(subject, "_", false), "_-_");
}

// The interpreter in place of the JIT, for the lifetime of the object, as on
// a system whose PCRE2 has no JIT or may not make executable memory.
class WithoutJit {
 public:
  // The destructor turns the JIT back on, so later tests get it again. Copies are deleted, so only
  // one object restores it.
  WithoutJit() { RegexEngine::AllowJitForTesting(false); }
  ~WithoutJit() { RegexEngine::AllowJitForTesting(true); }
  WithoutJit(const WithoutJit&) = delete;
  WithoutJit& operator=(const WithoutJit&) = delete;
};

TEST(PatternMatcherTest, WithoutTheJitAHostileSubjectIsRefusedInBoundedTime) {
  const WithoutJit interpreter;
  PatternMatcher m;
  ASSERT_TRUE(m.Create(kCodePattern));
  Text subject;
  // 43,690 times six bytes is 262,140 bytes. The 0 shows the subject refused, and the next run
  // shows the matcher still works.
  for (int i = 0; i < 43690; ++i) subject += "<code>";  // 256 KB without white space
  EXPECT_EQ(m.Execute(subject), 0);
  EXPECT_EQ(m.Execute("<code>1</code>"), 1);
  EXPECT_EQ(m.SubMatchText(1, 1), "1");
}

TEST(PatternMatcherTest, WithoutTheJitFiftyThousandRecordsAreRead) {
  const WithoutJit interpreter;
  Text answer = "<code>1</code>\n";
  for (int i = 0; i < 50000; ++i)
    answer += "<item>\n<id>" + std::to_string(i) +
              "</id>\n<name>www</name>\n<line><![CDATA[x]]></line>\n<type>A</type>\n"
              "<ttl>600</ttl>\n<value><![CDATA[10.0.0.1]]></value>\n<mx>0</mx>\n"
              "<enabled>1</enabled>\n</item>\n";
  PatternMatcher m;
  ASSERT_TRUE(m.Create(
      "<id>(\\S*)</id>\\s*<name>(\\S*)</name>\\s*<line>(\\S*)</line>\\s*<type>(\\S*)</type>"
      "\\s*<ttl>(\\S*)</ttl>\\s*<value>(\\S*)</value>\\s*<mx>(\\S*)</mx>\\s*"
      "<enabled>(\\S*)</enabled>"));
  // Each record gives one match with eight groups; the last id is 49999.
  EXPECT_EQ(m.Execute(answer), 50000);
  EXPECT_EQ(m.SubMatchText(50000, 1), "49999");
}

TEST(PatternMatcherTest, ReplaceAllRefusesAResultPastTheAnswerCap) {
  PatternMatcher m;
  m.Create("a");
  // "a" becomes "aa" at every one of 4,096 passes: the subject would double
  // each time.
  const Text original(4096, 'a');
  Text subject = original;
  // The refused result leaves both the return value and the subject at the original 4,096 bytes.
  EXPECT_EQ(m.ReplaceAll(subject, "aa"), original);
  EXPECT_EQ(subject, original);
  EXPECT_EQ(m.SubMatchText(1, 0), "");
  EXPECT_EQ(m.MatchText(1), "");  // refused as the engine refuses: no matches
}

TEST(PatternMatcherTest, ReplaceAllTakesASubjectOverTheCapThatShrinksUnderIt) {
  PatternMatcher m;
  m.Create("q+");
  // The subject is 9 bytes over the cap. The default replacement drops the 14 "q", so the result,
  // 5 bytes under the cap, is taken.
  Text subject(kAnswerCapBytes - 5, 'a');
  subject += Text(14, 'q');
  EXPECT_EQ(m.ReplaceAll(subject).size(), kAnswerCapBytes - 5);
  EXPECT_EQ(subject.size(), kAnswerCapBytes - 5);
}

TEST(PatternMatcherTest, ReplaceAllOnDoubleByteText) {
  PatternMatcher m;
  m.Create("A");
  // The second byte of "\xD5\x41" is not a character of its own.
  Text subject =
      "\xD5\x41"
      "A\xD5\xFD"
      "a";
  // With case ignored, the lone "A" and the last "a" become "-".
  EXPECT_EQ(m.ReplaceAll(subject, "-", false), "\xD5\x41-\xD5\xFD-");
}

TEST(PatternMatcherTest, CopySharesAndDestroyOfCopyLeavesTheOriginal) {
  PatternMatcher m;
  m.Create(kCodePattern);
  ASSERT_EQ(m.Execute("<code>1</code>"), 1);
  // The copy reads the same match, and Destroy empties only the copy.
  PatternMatcher copy = m.Copy();
  EXPECT_EQ(copy.SubMatchText(1, 1), "1");
  copy.Destroy();
  EXPECT_EQ(copy.SubMatchText(1, 1), "");
  EXPECT_EQ(copy.Execute("<code>1</code>"), 0);
  EXPECT_EQ(m.SubMatchText(1, 1), "1");
  EXPECT_EQ(m.Execute("<code>2</code>"), 1);
  EXPECT_EQ(m.SubMatchText(1, 1), "2");
}

TEST(PatternMatcherTest, CopyOfEmptyMatcherIsEmpty) {
  PatternMatcher m;
  PatternMatcher copy = m.Copy();
  // Copying a matcher that has no pattern gives one that matches nothing.
  EXPECT_EQ(copy.Execute("x"), 0);
}

}  // namespace
}  // namespace zonivo
