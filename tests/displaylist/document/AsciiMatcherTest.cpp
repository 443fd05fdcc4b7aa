// The automaton against the engine itself: at every start of every text, wherever the automaton
// decides, it ends the match where the engine's anchored try ends it (or finds none where the
// engine finds none), for greedy and lazy repeats, alternatives taken in order, classes, case
// and the characters \s takes. Forms it does not run are left to the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include <boost/regex/icu.hpp>

#include "displaylist/document/AsciiMatcher.h"
#include "displaylist/document/RegexMatchStarts.h"
#include "displaylist/document/SearchPattern.h"
#include "foundation/DLString.h"

namespace OXU {
namespace {

// The end of the engine's match anchored at `start`, or AsciiMatcher::kNoMatch.
long EngineEnd(const std::u16string& expression, bool matchCase, const std::u16string& text, size_t start) {
  const boost::u32regex compiled = CompileSearchPattern(expression, matchCase);
  const UChar* begin = reinterpret_cast<const UChar*>(text.data());
  boost::match_results<const UChar*> match;
  const boost::match_flag_type flags =
      (start > 0 ? boost::match_default | boost::match_prev_avail | boost::match_not_bob : boost::match_default) |
      boost::match_continuous;
  if (!boost::u32regex_search(begin + start, begin + text.size(), match, compiled, flags, begin))
    return AsciiMatcher::kNoMatch;
  return static_cast<long>(match[0].second - begin);
}

std::string Utf8(const std::u16string& text) {
  return DLString(text.data(), static_cast<int>(text.size())).ToMultiByte(false, DLString::EncUTF8, false);
}

std::u16string AllAscii() {
  std::u16string text;
  for (char16_t c = 0; c < 128; ++c) text += c;
  return text;
}

// a and b in an order that repeats only after `length`, with a c after every 50th.
std::u16string ABs(size_t length) {
  std::u16string text;
  for (uint32_t bits = 12345; text.size() < length; bits = bits * 1103515245u + 12345u) {
    text += (bits >> 16) & 1 ? u'a' : u'b';
    if (text.size() % 50 == 0) text += u'c';
  }
  return text;
}

TEST(AsciiMatcherTest, EndsEveryMatchWhereTheEngineDoes) {
  const char16_t* expressions[] = {
      u"q(\\s*-\\s*)?u(\\s*-\\s*)?i(\\s*-\\s*)?c(\\s*-\\s*)?k\\s*f(\\s*-\\s*)?o(\\s*-\\s*)?x",
      u"a|ab",
      u"ab|a",
      u"(a|ab)(c|bcd)",
      u"a*?b",
      u"a+?",
      u"a{2,3}",
      u"a{2,3}?",
      u"(?:ab){2,}",
      u"(ab){1,2}?c",
      u"a{0}b",
      u"[[:space:]]+",
      u"\\s",
      u"[^a-c]+x?",
      u"[]a]+",
      u"\\d{3}-\\d{2}-\\d{4}",
      u"\\w+\\s*\\W",
      u".{3}",
      u"\\x41\\x{42}\\.\\-",
      u"K",
      u"\u212A",  // the Kelvin sign, a K when case is ignored
      u"s\u017F",  // the long s
      u"(a|aa)+b",
  };
  const std::u16string texts[] = {
      u"quick fox qui-ck fox quickfox q - u ick  fox quick \t\n fox quickfax",
      u"abcd ab a abab ababc abababc aaab aab b",
      u"Kk kK sS ss s\u017F \u212A",
      u"123-45-6789 12-345-6789 word, more\nlines\r\n. x\t",
      u"a\u00E9b\u00E9\u00E9 caf\u00E9x",
      std::u16string(30, u'a'),
      AllAscii(),
  };
  for (const char16_t* expression : expressions) {
    for (const bool matchCase : {true, false}) {
      const std::optional<AsciiMatcher> matcher = AsciiMatcher::Compile(expression, matchCase);
      ASSERT_TRUE(matcher) << "refused: " << Utf8(expression);
      for (const std::u16string& text : texts) {
        const std::string bytes(text.begin(), text.end());
        const bool ascii = std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 128; });
        for (size_t start = 0; start <= text.size(); ++start) {
          const long wide = matcher->MatchAt(text.data(), start, text.size());
          if (wide == AsciiMatcher::kUndecided) {
            EXPECT_FALSE(ascii);
            continue;
          }
          // A try the engine gives up on is no answer to hold the automaton to.
          long expected = 0;
          try {
            expected = EngineEnd(expression, matchCase, text, start);
          } catch (const std::runtime_error&) {
            continue;
          }
          const std::string where = Utf8(expression) + " case " + std::to_string(matchCase) + " at " +
                                    std::to_string(start) + " of " + Utf8(text);
          EXPECT_EQ(wide, expected) << where;
          if (ascii) {
            EXPECT_EQ(matcher->MatchAt(bytes.data(), start, bytes.size()), expected) << where;
          }
        }
      }
    }
  }
}

// Tries over text that makes more lists of paths alive than the automaton keeps as states (an
// a twelve characters before a c: one list for each arrangement of the a's among them) follow
// the paths once there is no room for another, and still end where the engine does.
TEST(AsciiMatcherTest, TriesPastTheStatesKeptEndWhereTheEngineDoes) {
  const std::u16string expression = u"[ab]*a[ab]{11}c";
  const std::optional<AsciiMatcher> matcher = AsciiMatcher::Compile(expression, true);
  ASSERT_TRUE(matcher);
  const std::u16string text = ABs(6000);
  const std::string bytes(text.begin(), text.end());
  long matches = 0;
  for (size_t start = 0; start <= text.size(); ++start) {
    const long expected = EngineEnd(expression, true, text, start);
    matches += expected != AsciiMatcher::kNoMatch;
    ASSERT_EQ(matcher->MatchAt(bytes.data(), start, bytes.size()), expected) << "at " << start;
  }
  EXPECT_GT(matches, 1000);
}

// Anchors, boundaries, look-arounds, back references, inline options, possessive and atomic
// forms, repeats of what can be empty, collating elements and malformed forms.
TEST(AsciiMatcherTest, LeavesOtherFormsToTheEngine) {
  const char16_t* expressions[] = {u"^a",       u"a$",     u"\\bab",   u"a\\B",    u"\\<a",    u"a(?=b)",
                                   u"(?<!b)a",  u"(a)\\1", u"a*+",     u"(?>a+)b", u"(?i)a",   u"\\Qa\\E",
                                   u"[[.a.]]",  u"[[=a=]]", u"(a*)*",  u"(a|b?)+", u"(a?){2}", u"a**",
                                   u"a{2",      u"a{3,2}", u"a{,2}",   u"()",      u"a|",      u"|a",
                                   u")",        u"(a",     u"[a",      u"\\",      u"a{1001}", u"\\Ga",
                                   u"\\pL",     u"\\Ka",   u"x{2}{3}", u"(?<n>a)", u"(?#c)a",  u"\\`a",
                                   u"[ZZ-[::]?+|\\?]", u"[a[::]b]"};
  for (const char16_t* expression : expressions)
    EXPECT_FALSE(AsciiMatcher::Compile(expression, true)) << Utf8(expression);
}

}  // namespace
}  // namespace OXU
