// The engine against two independent implementations of the same exact difference, on a table
// of generated pairs: GNU diff --minimal for the edit distance of the raw script (one code unit
// per line), and Debian's diff-match-patch for the script after the merge, lossless semantic
// and efficiency clean-ups. Texts for the latter hold letters, digits and blanks of the BMP only:
// its strings are code points, and its newer boundary scores rank line breaks and sentence ends
// otherwise.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "compare/CTextDiffEngine.h"
#include "support/CommandOutput.h"
#include "compare/UnitsPerLine.h"
#include "support/ScratchFolder.h"

namespace OXU {
namespace {

struct Alphabet {
  const char* name;
  std::vector<std::u16string> units;  // each one character (one or two code units)
  bool bmpOnly;
};

const std::vector<Alphabet>& Alphabets() {
  static const std::vector<Alphabet> alphabets = {
      {"ascii", {u"a", u"b", u"c", u"d", u"e", u" ", u"1"}, true},
      {"accented", {u"\u00E9", u"\u00FC", u"\u00F1", u"a", u"e", u" "}, true},
      {"cjk", {u"\u4E00", u"\u4E8C", u"\u4E09", u"\u56DB", u"\u3042", u" "}, true},
      {"surrogates", {u"\U0001F600", u"\U0001F601", u"\U00020000", u"a", u" ", u"\n"}, false},
  };
  return alphabets;
}

struct Pair {
  std::u16string text1, text2;
  bool bmpOnly;
};

// A random text and a revision of it with random deletions, insertions and replacements.
Pair GeneratedPair(std::mt19937& random, const Alphabet& alphabet, size_t length, unsigned changeRate) {
  auto pick = [&] { return alphabet.units[random() % alphabet.units.size()]; };
  std::vector<std::u16string> base;
  for (size_t i = 0; i < length; ++i) base.push_back(pick());
  std::vector<std::u16string> revised;
  for (const std::u16string& unit : base) {
    const unsigned roll = random() % 100;
    if (roll < changeRate / 3) continue;
    if (roll < 2 * changeRate / 3) revised.push_back(pick());
    else if (roll < changeRate) revised.push_back(pick()), revised.push_back(unit);
    else revised.push_back(unit);
  }
  Pair pair{{}, {}, alphabet.bmpOnly};
  for (const auto& u : base) pair.text1 += u;
  for (const auto& u : revised) pair.text2 += u;
  return pair;
}

std::vector<Pair> GeneratedPairs() {
  std::mt19937 random(84);
  std::vector<Pair> pairs;
  for (const Alphabet& alphabet : Alphabets()) {
    for (int round = 0; round < 12; ++round) {
      const size_t length = 10 + random() % 150;
      pairs.push_back(GeneratedPair(random, alphabet, length, 2 + round * 3));  // percent changed
    }
  }
  // Long pairs take hundreds of searches of every size, one after another on the same arrays.
  for (unsigned changeRate : {3, 30}) pairs.push_back(GeneratedPair(random, Alphabets()[0], 6000, changeRate));
  return pairs;
}

// JSON as Python's json.dumps writes it with ensure_ascii.
std::string Json(const std::u16string& text) {
  std::string out = "\"";
  char escape[8];
  for (char16_t c : text) {
    if (c == u'"' || c == u'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    }
  }
  return out + "\"";
}

std::string Json(const TextDiffScript& script) {
  std::string out = "[";
  for (const TextDiff& d : script) {
    if (out.size() > 1) out += ", ";
    const int op = d.op == TextDiffOp::kDelete ? -1 : d.op == TextDiffOp::kInsert ? 1 : 0;
    out += "[" + std::to_string(op) + ", " + Json(d.text) + "]";
  }
  return out + "]";
}

// Pairs long enough for the search to read their units as bytes (most alphabets), and one whose
// 300 letters are too many for a byte.
std::vector<Pair> LongPairs() {
  std::mt19937 random(85);
  Alphabet many{"300 letters", {}, true};
  for (char16_t c = 0x4E00; c < 0x4E00 + 300; ++c) many.units.push_back(std::u16string(1, c));
  std::vector<Pair> pairs;
  for (const Alphabet* alphabet : std::vector<const Alphabet*>{&Alphabets()[0], &Alphabets()[1], &Alphabets()[3], &many})
    pairs.push_back(GeneratedPair(random, *alphabet, 70000, 2));
  return pairs;
}

TEST(TextDiffOracle, RawEditCountEqualsDiffMinimal) {
  testsupport::ScratchFolder scratch;
  const std::string a = scratch.Native("a"), b = scratch.Native("b");
  std::vector<Pair> pairs = GeneratedPairs();
  for (Pair& pair : LongPairs()) pairs.push_back(std::move(pair));
  for (const Pair& pair : pairs) {
    testsupport::WriteUnitsPerLine(a, pair.text1);
    testsupport::WriteUnitsPerLine(b, pair.text2);
    const std::string counted = testsupport::CommandOutput(testsupport::MinimalDiffCountCommand(a, b));
    ASSERT_FALSE(counted.empty()) << "diff (diffutils) is missing";
    EXPECT_EQ(std::to_string(testsupport::EditCount(CTextDiffEngine::Diff({}, pair.text1, pair.text2))) + "\n", counted)
        << Json(pair.text1) << " against " << Json(pair.text2);
  }
}

TEST(TextDiffOracle, CleanedScriptEqualsDiffMatchPatch) {
  if (testsupport::CommandOutput("/usr/bin/python3 -c 'import diff_match_patch; print(1)'") != "1\n")
    GTEST_SKIP() << "python3-diff-match-patch is not installed";
  testsupport::ScratchFolder scratch;
  std::vector<Pair> pairs;
  for (const Pair& pair : GeneratedPairs())
    if (pair.bmpOnly) pairs.push_back(pair);
  std::string input = "[";
  for (const Pair& pair : pairs) input += (input.size() > 1 ? ", [" : "[") + Json(pair.text1) + ", " + Json(pair.text2) + "]";
  std::ofstream(scratch.Native("pairs.json")) << input << "]";
  std::istringstream lines(
      testsupport::CommandOutput("/usr/bin/python3 '" OXU_DMP_ORACLE "' '" + scratch.Native("pairs.json") + "'"));
  for (const Pair& pair : pairs) {
    std::string expected;
    ASSERT_TRUE(std::getline(lines, expected));
    TextDiffSettings settings;
    TextDiffScript script = CTextDiffEngine::Diff(settings, pair.text1, pair.text2);
    CTextDiffEngine::CleanupSemanticLossless(script);
    CTextDiffEngine::CleanupEfficiency(settings, script);
    EXPECT_EQ(Json(script), expected) << Json(pair.text1) << " against " << Json(pair.text2);
  }
}

}  // namespace
}  // namespace OXU
