// The starts read off search expressions, and searches that skip to them finding exactly what
// the engine finds alone: an inline option the reader does not follow turns skipping off
// without changing what the expression matches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "displaylist/document/RegexMatchStarts.h"
#include "displaylist/document/ZODTextSearchDocument.h"

namespace OXU {
namespace {

std::string Utf8(const char16_t* text) { return DLString(text).ToMultiByte(false, DLString::EncUTF8, false); }

std::string StartsOf(const char16_t* expression, bool matchCase) {
  const std::optional<MatchStarts> starts = ReadMatchStarts(expression, matchCase);
  if (!starts) return "none";
  std::string ascii;
  for (int c = 0; c < 128; ++c)
    if (starts->ascii[c]) ascii += static_cast<char>(c);
  return ascii + (starts->nonAscii ? "+" : "");
}

TEST(RegexMatchStartsTest, StartsOfExpressions) {
  const struct {
    const char16_t* expression;
    bool matchCase;
    const char* starts;
  } cases[] = {
      {u"[[:digit:]]{3}-[[:digit:]]{2}", true, "0123456789+"},
      {u"q(\\s*-\\s*)?u\\s*f", true, "q"},
      {u"q(\\s*-\\s*)?u", false, "Qq+"},
      {u"(\\`|(?<=[^[:alpha:]]))x*?y", true, "xy"},
      {u"\\b(?:ab|c+d)|e{2,}", true, "ace"},
      {u"(?=z)\\<x(?#note)", true, "x"},
      {u"\\x41|\\-|\\.", true, "-.A+"},
      {u"é", true, "+"},
      {u"a?", true, "none"},                 // matches empty text
      {u"a|", true, "none"},                 // an empty alternative
      {u"[[:alpha:]]+", true, "none"},       // too many starts to pay
      {u"(a)\\1", true, "none"},             // forms not followed
      {u"\\1a", true, "none"},
      {u"(?i)a", true, "none"},
      {u"\\Ga", true, "none"},
      {u"a{x}", true, "none"},
      {u"(ab", true, "none"},                // what the engine refuses
      {u"[ab", true, "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(StartsOf(c.expression, c.matchCase), c.starts) << Utf8(c.expression);
}

// The character every match holds at a fixed offset: only where nothing before it can vary in
// width, and only a character that matches nothing but itself.
TEST(RegexMatchStartsTest, FixedCharOfExpressions) {
  const struct {
    const char16_t* expression;
    bool matchCase;
    const char* fixed;  // "offset char", or "none"
  } cases[] = {
      {u"[[:digit:]]{3}-[[:digit:]]{2}-[[:digit:]]{4}", false, "3 -"},
      {u"\\b(?<=[^[:alpha:]])\\d\\.x", false, "1 ."},    // zero-width pieces take no room
      {u"(ab|cd){2}:", false, "4 :"},                       // after groups of one width
      {u"(a-)+x", false, "1 -"},                            // within the first repetition
      {u"x{0}-", true, "0 -"},
      {u"k-", false, "1 -"},                                // a letter only with case
      {u"q(\\s*-\\s*)?u", true, "0 q"},
      {u"\\d+-", true, "none"},                            // after a piece of varying width
      {u"(a|bc)-", true, "none"},
      {u"(ab|c){2}:", true, "none"},
      {u"x?-", false, "none"},
      {u"[[.hyphen.]]-", true, "none"},                   // a collating element may be longer
      {u"(-)?x", true, "none"},                             // may be left out
      {u"-|x", true, "none"},                               // in one alternative only
      {u"(?i)-", true, "none"},                             // forms not followed
      {u"\\Qa-\\E", true, "none"},
      {u"\\x2d", true, "none"},
      {u"é-", true, "1 -"},
  };
  for (const auto& c : cases) {
    const std::optional<FixedChar> fixed = ReadFixedChar(c.expression, c.matchCase);
    const std::string read =
        fixed ? std::to_string(fixed->offset) + " " + static_cast<char>(fixed->unit) : std::string("none");
    EXPECT_EQ(read, c.fixed) << Utf8(c.expression) << " case " << c.matchCase;
  }
}

// The block scan must agree with asking character by character, for starts in every place of
// a block and for units whose halves look like starts (0x130 holds '0' in its low half, 0x8030
// is negative as a 16-bit number).
TEST(RegexMatchStartsTest, FindAgreesWithCharacterByCharacter) {
  const struct {
    const char16_t* expression;
    bool matchCase;
  } cases[] = {{u"[[:digit:]]{3}", true}, {u"q(\\s*-\\s*)?u", false}, {u"\\x00|\\x7F|z", true}, {u"é|a", true}};
  const char16_t fillers[] = {u' ', u'b', 0x130, 0x8030, 0xD835, 0x7F - 1, 0x80};
  const char16_t probes[] = {u'0', u'9', u'q', u'Q', u'u', 0, 0x7F, u'z', 0xE9, u'a', 0x130, 0x8030};
  for (const auto& c : cases) {
    const std::optional<MatchStarts> starts = ReadMatchStarts(c.expression, c.matchCase);
    ASSERT_TRUE(starts.has_value()) << Utf8(c.expression);
    for (const char16_t filler : fillers) {
      for (const char16_t probe : probes) {
        for (size_t at : {size_t{0}, size_t{7}, size_t{15}, size_t{16}, size_t{31}, size_t{38}}) {
          std::u16string text(40, filler);
          text[at] = probe;
          size_t expected = 3;
          while (expected < text.size() && !starts->CanStartWith(text[expected])) ++expected;
          EXPECT_EQ(starts->Find(text.data(), 3, text.size()), expected)
              << Utf8(c.expression) << " filler " << int(filler) << " probe " << int(probe) << " at " << at;
        }
      }
    }
  }
}

// The same over UTF-8 bytes, 32 at a time: a byte beyond ASCII counts exactly when a match can
// start beyond ASCII, and never by the halves of its value (0xB0 holds '0' in its low half).
TEST(RegexMatchStartsTest, ByteFindAgreesWithByteByByte) {
  const struct {
    const char16_t* expression;
    bool matchCase;
  } cases[] = {{u"[[:digit:]]{3}", true}, {u"q(\\s*-\\s*)?u", false}, {u"\\x00|\\x7F|z", true}, {u"\u00E9|a", true}};
  const char fillers[] = {' ', 'b', '\xB0', '\xC3', '\xFF', 0x7E};
  const char probes[] = {'0', '9', 'q', 'Q', 'u', 0, 0x7F, 'z', 'a', '\xB0', '\xE9', '\x80'};
  for (const auto& c : cases) {
    const std::optional<MatchStarts> starts = ReadMatchStarts(c.expression, c.matchCase);
    ASSERT_TRUE(starts.has_value()) << Utf8(c.expression);
    for (const char filler : fillers) {
      for (const char probe : probes) {
        for (size_t at : {size_t{0}, size_t{5}, size_t{31}, size_t{32}, size_t{63}, size_t{70}}) {
          std::string bytes(72, filler);
          bytes[at] = probe;
          size_t expected = 3;
          while (expected < bytes.size() && !starts->CanStartWith(static_cast<unsigned char>(bytes[expected])))
            ++expected;
          EXPECT_EQ(starts->Find(bytes.data(), 3, bytes.size()), expected)
              << Utf8(c.expression) << " filler " << int(filler) << " probe " << int(probe) << " at " << at;
        }
      }
    }
  }
}

std::vector<std::u16string> Hits(ZODTextSearchDocument& search, const TextSearchQuery& query) {
  std::vector<HitRecord> records;
  search.FindText(query, records);
  std::vector<std::u16string> hits;
  for (const HitRecord& hit : records) {
    DLString text;
    search.GetTextIndex().GetText(hit.page, hit.start, hit.end + 1, text);
    hits.push_back(std::u16string(1, static_cast<char16_t>(u'0' + hit.page)) + u":" +
                   std::u16string(text.GetData(), static_cast<size_t>(text.GetLength())));
  }
  return hits;
}

// Expressions are compiled once and the outcome kept: checking again, and then searching, gives
// the same answer, the engine's reason included.
TEST(RegexMatchStartsTest, ExpressionsCheckedAgainGiveTheSameAnswer) {
  for (int round = 0; round < 2; ++round) {
    DLString error;
    EXPECT_FALSE(ZODTextSearchDocument::CheckExpression(u"[a-", true, error)) << round;
    EXPECT_GT(error.GetLength(), 0) << round;
    EXPECT_TRUE(ZODTextSearchDocument::CheckExpression(u"ab", false, error)) << round;
    EXPECT_EQ(error.GetLength(), 0) << round;
  }
  ZODTextSearchDocument search;
  search.GetTextIndex().SetPageText(0, u"AB ab");
  for (const bool matchCase : {false, true, false}) {
    TextSearchQuery query;
    query.expressions = {u"ab"};
    query.matchCase = matchCase;
    query.findAll = true;
    EXPECT_EQ(Hits(search, query).size(), matchCase ? 1u : 2u) << matchCase;
  }
}

TEST(RegexMatchStartsTest, SkippingFindsWhatTheEngineFinds) {
  ZODTextSearchDocument search;
  ZODTextIndex& index = search.GetTextIndex();
  index.SetPageText(0, u"xab 123-45-6789 ab-c A\U0001D400b quick  fox qu-ick\nfox Über über 1234-56-7890");
  index.SetPageText(1, u"ck fox at the start. a\U0001D400 123 45 6789 1-2-3 Ab ab");
  // Starts so common that skipping gives way to the engine's own scan part of the way in.
  std::u16string common;
  for (int i = 0; i < 100; ++i) common += u"ax \U0001D400a xb 1 ";
  common += u"ab 123-45-6789 xab \U0001D400b";
  index.SetPageText(2, DLString(common.data(), static_cast<int>(common.size())));
  const char16_t* expressions[] = {
      u"[[:digit:]]{3}-[[:digit:]]{2}-[[:digit:]]{4}",
      u"\\bab\\b",
      u"(?<=[^[:alpha:]])ab",
      u"(\\`|(?<=[^[:alpha:]]))[[:alpha:]][[:alpha:]]*?b",
      u"^ck",
      u"q(\\s*-\\s*)?u(\\s*-\\s*)?i(\\s*-\\s*)?c(\\s*-\\s*)?k\\s*f(\\s*-\\s*)?o(\\s*-\\s*)?x",
      u"\\<ü",
      u"\U0001D400b|x",
      u"\\d+(?= )",
      u"x?ab",
  };
  for (const bool matchCase : {true, false}) {
    for (const char16_t* expression : expressions) {
      for (const bool spanPieces : {false, true}) {
        TextSearchQuery skipping;
        skipping.expressions = {expression};
        skipping.matchCase = matchCase;
        skipping.spanPieces = spanPieces;
        skipping.findAll = true;
        TextSearchQuery engineAlone = skipping;
        const std::u16string unread = (matchCase ? u"(?-i)" : u"(?i)") + std::u16string(expression);
        engineAlone.expressions = {DLString(unread.data(), static_cast<int>(unread.size()))};
        EXPECT_EQ(Hits(search, skipping), Hits(search, engineAlone))
            << "case " << matchCase << " span " << spanPieces << " expression " << Utf8(expression);
        // One hit at a time, forward and back, from inside the first page.
        for (const bool forward : {true, false}) {
          skipping.findAll = engineAlone.findAll = false;
          skipping.forward = engineAlone.forward = forward;
          skipping.startPosition = engineAlone.startPosition = 9;
          EXPECT_EQ(Hits(search, skipping), Hits(search, engineAlone)) << Utf8(expression);
        }
      }
    }
  }
}

}  // namespace
}  // namespace OXU
