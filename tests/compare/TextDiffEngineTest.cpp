// The difference engine on the cases a caller relies on: the shapes of the raw script, the
// cancelled bisection, and what each clean-up folds, shifts and extracts.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "compare/CTextDiffEngine.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"

namespace OXU {

// Must stand in OXU itself and not in the unnamed namespace: gtest finds it by argument lookup,
// which searches the namespace of TextDiff.
void PrintTo(const TextDiff& diff, std::ostream* out) { *out << Describe(diff); }

namespace {

constexpr TextDiffOp D = TextDiffOp::kDelete;
constexpr TextDiffOp I = TextDiffOp::kInsert;
constexpr TextDiffOp E = TextDiffOp::kEqual;

using Script = std::vector<TextDiff>;

Script AsVector(const TextDiffScript& script) { return Script(script.begin(), script.end()); }
TextDiffScript AsList(const Script& script) { return TextDiffScript(script.begin(), script.end()); }

// Answers a fixed value and remembers every question.
class RecordingSink : public CDLUIDoNothingCallback {
 public:
  explicit RecordingSink(bool answer) : answer_(answer) {}
  bool ReportTextComparePageProgress(int page, int pageCount, bool first, bool comparing, intptr_t step,
                                     intptr_t steps) override {
    calls.push_back({page, pageCount, first, comparing, step, steps});
    return answer_;
  }
  struct Call {
    int page, pageCount;
    bool first, comparing;
    intptr_t step, steps;
  };
  std::vector<Call> calls;

 private:
  bool answer_;
};

struct DiffCase {
  const char16_t* text1;
  const char16_t* text2;
  Script expected;
};

TEST(TextDiffEngine, RawScripts) {
  // Within one edit the deletion comes before the insertion, as in "cat" against "map", where the
  // common "a" parts two such pairs.
  const DiffCase cases[] = {
      {u"", u"", {}},
      {u"same text", u"same text", {{E, u"same text"}}},
      {u"abc", u"", {{D, u"abc"}}},
      {u"", u"abc", {{I, u"abc"}}},
      {u"abcdef", u"cd", {{D, u"ab"}, {E, u"cd"}, {D, u"ef"}}},
      {u"cd", u"abcdef", {{I, u"ab"}, {E, u"cd"}, {I, u"ef"}}},
      {u"a", u"b", {{D, u"a"}, {I, u"b"}}},
      {u"x", u"abc", {{D, u"x"}, {I, u"abc"}}},
      {u"cat", u"map", {{D, u"c"}, {I, u"m"}, {E, u"a"}, {D, u"t"}, {I, u"p"}}},
      // Surrogate pairs are two code units; the common high half is an equality of its own.
      {u"\U0001F600", u"\U0001F601", {{E, u"\xD83D"}, {D, u"\xDE00"}, {I, u"\xDE01"}}},
  };
  for (const DiffCase& c : cases) {
    EXPECT_EQ(AsVector(CTextDiffEngine::Diff({}, c.text1, c.text2)), c.expected)
        << std::string(c.text1, c.text1 + std::char_traits<char16_t>::length(c.text1));
  }
}

TEST(TextDiffEngine, SinkAnsweringFalseLeavesOneDeleteAndOneInsertBetweenTheCommonEnds) {
  RecordingSink sink(false);
  TextDiffSettings settings;
  settings.progress = &sink;
  EXPECT_EQ(AsVector(CTextDiffEngine::Diff(settings, u"xabcy", u"xdefgy")),
            (Script{{E, u"x"}, {D, u"abc"}, {I, u"defg"}, {E, u"y"}}));
  // The common x and y are cut off first, so 3 and 4 units reach the search. The first false ends
  // it at step 0, hence a single call.
  ASSERT_EQ(sink.calls.size(), 1u);
  const RecordingSink::Call& call = sink.calls[0];
  // The engine knows no pages, so both page fields are -1; comparing tells a sink to read step and
  // steps instead.
  EXPECT_EQ(call.page, -1);
  EXPECT_EQ(call.pageCount, -1);
  EXPECT_TRUE(call.first);
  EXPECT_TRUE(call.comparing);
  EXPECT_EQ(call.step, 0);
  EXPECT_EQ(call.steps, 4);  // (3 + 4 + 1) / 2
}

TEST(TextDiffEngine, SinkIsAskedAtEveryStep) {
  RecordingSink sink(true);
  TextDiffSettings settings;
  settings.progress = &sink;
  // Behind the common "a" the second text is the first one reversed, so no common end shortens the
  // rest and the search has to run.
  const Script script = AsVector(CTextDiffEngine::Diff(settings, u"abcdefgh", u"ahgfedcb"));
  ASSERT_FALSE(sink.calls.empty());
  // Every bisection asks from step 0 upwards, one question per step.
  for (size_t i = 1; i < sink.calls.size(); ++i) {
    // A step of 0 starts another search and may follow whatever came before; other steps must be
    // one more than the call before them.
    if (sink.calls[i].step != 0) {
      EXPECT_EQ(sink.calls[i].step, sink.calls[i - 1].step + 1);
    }
  }
  // The script itself is not pinned, since several shortest ones can exist. Instead, equal and
  // deleted parts must join to the first text, equal and inserted parts to the second.
  std::u16string first, second;
  for (const TextDiff& d : script) {
    if (d.op != I) first += d.text;
    if (d.op != D) second += d.text;
  }
  EXPECT_EQ(first, u"abcdefgh");
  EXPECT_EQ(second, u"ahgfedcb");
}

struct CleanupCase {
  const char* name;
  Script input;
  Script expected;
};

TEST(TextDiffEngine, SemanticCleanupExtractsEveryOverlap) {
  // An overlap counts when the deletion's end equals the insertion's start; "xab" and "cdx" match
  // the other way round and stay. A folded equality goes into both sides: "ab", "cd", "e", "f"
  // make the deletion "abcdef", and "cd", "f", "g" the insertion "cdfg".
  const CleanupCase cases[] = {
      {"three characters", {{D, u"abcxxx"}, {I, u"xxxdef"}}, {{D, u"abc"}, {E, u"xxx"}, {I, u"def"}}},
      {"one character", {{D, u"abx"}, {I, u"xcd"}}, {{D, u"ab"}, {E, u"x"}, {I, u"cd"}}},
      {"no reverse overlap", {{D, u"xab"}, {I, u"cdx"}}, {{D, u"xab"}, {I, u"cdx"}}},
      {"short equality folded",
       {{D, u"ab"}, {E, u"cd"}, {D, u"e"}, {E, u"f"}, {I, u"g"}},
       {{D, u"abcdef"}, {I, u"cdfg"}}},
      {"aligned to a word", {{E, u"The c"}, {I, u"ow and the c"}, {E, u"at."}},
       {{E, u"The "}, {I, u"cow and the "}, {E, u"cat."}}},
  };
  for (const CleanupCase& c : cases) {
    TextDiffScript script = AsList(c.input);
    CTextDiffEngine::CleanupSemantic(script);
    EXPECT_EQ(AsVector(script), c.expected) << c.name;
  }
}

TEST(TextDiffEngine, EfficiencyCleanupAtCostFour) {
  // The flags are the deletion and the insertion before an equality and the same two after it.
  // With four flags an equality of three units is folded; with three flags, one unit is folded but
  // three are not. In the chain "xy" has three flags at first. Folding "z" puts a deletion behind
  // "xy" as well, and with four flags it is folded too.
  const CleanupCase cases[] = {
      {"one character, three flags", {{D, u"ab"}, {I, u"12"}, {E, u"x"}, {I, u"34"}},
       {{D, u"abx"}, {I, u"12x34"}}},
      {"three characters, four flags", {{D, u"ab"}, {I, u"12"}, {E, u"xyz"}, {D, u"cd"}, {I, u"34"}},
       {{D, u"abxyzcd"}, {I, u"12xyz34"}}},
      {"three characters, three flags", {{D, u"ab"}, {I, u"12"}, {E, u"xyz"}, {I, u"34"}},
       {{D, u"ab"}, {I, u"12"}, {E, u"xyz"}, {I, u"34"}}},
      {"four characters never", {{D, u"ab"}, {I, u"12"}, {E, u"wxyz"}, {D, u"cd"}, {I, u"34"}},
       {{D, u"ab"}, {I, u"12"}, {E, u"wxyz"}, {D, u"cd"}, {I, u"34"}}},
      {"backwards chain", {{D, u"ab"}, {I, u"12"}, {E, u"xy"}, {I, u"34"}, {E, u"z"}, {D, u"cd"}, {I, u"56"}},
       {{D, u"abxyzcd"}, {I, u"12xy34z56"}}},
  };
  for (const CleanupCase& c : cases) {
    TextDiffScript script = AsList(c.input);
    // The empty braces are the default settings, so these results depend on the default edit cost.
    CTextDiffEngine::CleanupEfficiency({}, script);
    EXPECT_EQ(AsVector(script), c.expected) << c.name;
  }
}

TEST(TextDiffEngine, MergeJoinsRunsAndFactorsCommonEnds) {
  // In the prefix and suffix case the deletions join to "adc" against "abc"; the common a and c
  // move out and leave "d" and "b". A slide moves an edit across a whole neighbouring equality, so
  // that one equality disappears: "a", "ba", "c" becomes "ab", "ac".
  const CleanupCase cases[] = {
      {"equalities joined", {{E, u"a"}, {E, u"b"}, {E, u"c"}}, {{E, u"abc"}}},
      {"edits joined", {{E, u"a"}, {D, u"b"}, {I, u"c"}, {D, u"d"}, {I, u"e"}, {E, u"f"}},
       {{E, u"a"}, {D, u"bd"}, {I, u"ce"}, {E, u"f"}}},
      {"common prefix and suffix", {{D, u"a"}, {I, u"abc"}, {D, u"dc"}}, {{E, u"a"}, {D, u"d"}, {I, u"b"}, {E, u"c"}}},
      {"slide left", {{E, u"a"}, {I, u"ba"}, {E, u"c"}}, {{I, u"ab"}, {E, u"ac"}}},
      {"slide right", {{E, u"c"}, {I, u"ab"}, {E, u"a"}}, {{E, u"ca"}, {I, u"ba"}}},
      {"empty entries dropped", {{E, u""}, {D, u"a"}, {E, u""}}, {{D, u"a"}}},
  };
  for (const CleanupCase& c : cases) {
    TextDiffScript script = AsList(c.input);
    CTextDiffEngine::CleanupMerge(script);
    EXPECT_EQ(AsVector(script), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace OXU
