// The pieces a burn took out of a page's text, and those pieces taken out of the other texts a
// document keeps (names of pages and bookmarks, the index's texts).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "displaylist/document/BurntWords.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {
namespace {

std::u16string Erased(std::u16string text, int first, int last) {
  return text.replace(first, last - first + 1, last - first + 1, kErasedCharacter);
}

std::vector<std::u16string> Pieces(const std::u16string& before, const std::u16string& after) {
  std::vector<std::u16string> pieces;
  for (const DLString& piece : BurntPieces(DLString(before.c_str()), DLString(after.c_str())))
    pieces.emplace_back(piece.GetData(), piece.GetLength());
  return pieces;
}

TEST(BurntWords, PiecesAreTheErasedRunsSplitAtWhiteSpace) {
  const std::u16string text = u"Ground floor plan\nCall 123-45-6789 now";
  EXPECT_EQ(Pieces(text, Erased(text, 7, 11)), std::vector<std::u16string>{u"floor"});
  EXPECT_EQ(Pieces(text, Erased(Erased(text, 7, 16), 23, 33)),
            (std::vector<std::u16string>{u"floor", u"plan", u"123-45-6789"}));
  // Characters erased before are not burnt again; texts that do not line up give nothing.
  EXPECT_EQ(Pieces(Erased(text, 7, 11), Erased(text, 7, 11)), std::vector<std::u16string>{});
  EXPECT_EQ(Pieces(text, u"Ground"), std::vector<std::u16string>{});
}

TEST(BurntWords, NamesLoseEveryPieceAsAWordWhateverItsCase) {
  BurntWordSet pieces;
  pieces.Add({DLString(u"floor"), DLString(u"123-45-6789"), DLString(u"plan")});
  const struct {
    const char16_t* name;
    const char16_t* burnt;
    bool changed;
  } cases[] = {
      {u"Floor planning", u"planning", true},
      {u"FLOOR", u"", true},
      {u"Floors and floor", u"Floors and", true},
      {u"Record 123-45-6789", u"Record", true},
      {u"Record 123-45-67890", u"Record 123-45-67890", false},
      {u"Typefaces", u"Typefaces", false},
      // A burnt word never takes the letters of a longer word that holds it.
      {u"Planet plan", u"Planet", true},
      {u"Planetary explanation", u"Planetary explanation", false},
      {u"airplane meta", u"airplane meta", false},
      {u"http://example.org/planets", u"http://example.org/planets", false},
      {u"http://example.org/plan/list", u"http://example.org//list", true},
      {u"Plante", u"Plante", false},
      {u"PLAN_B plan-b", u"PLAN_B -b", true},
  };
  for (const auto& c : cases) {
    DLString name(c.name);
    EXPECT_EQ(pieces.RemoveFrom(name), c.changed) << kernel::ToUtf8(c.name);
    EXPECT_EQ(name.Compare(c.burnt), 0) << kernel::ToUtf8(c.name) << " became "
                                        << kernel::ToUtf8(std::u16string(name.GetData(), name.GetLength()));
  }
}

// Many pieces, each asked for at the places a text's words start: the longest that stands there
// goes; pieces that differ only in case are one; a piece may begin with a sign.
TEST(BurntWords, TheLongestPieceStandingAtAPlaceGoesInOnePass) {
  BurntWordSet words;
  EXPECT_TRUE(words.Add(DLString(u"Thornbury")));
  EXPECT_FALSE(words.Add(DLString(u"THORNBURY")));
  words.Add({DLString(u"418-22-7391"), DLString(u"418"), DLString(u"(secret)"), DLString(u"Ann")});
  EXPECT_EQ(words.Count(), 5u);
  const struct {
    const char16_t* text;
    const char16_t* burnt;
  } cases[] = {
      {u"Ask thornbury about 418-22-7391 now", u"Ask  about  now"},
      {u"Room 418, not 4180", u"Room , not 4180"},
      {u"a (secret) plan", u"a  plan"},
      {u"Anne and Ann", u"Anne and"},
      {u"http://example.org/Thornbury/418-22-7391/x", u"http://example.org///x"},
  };
  for (const auto& c : cases) {
    DLString text(c.text);
    words.RemoveFrom(text);
    EXPECT_EQ(text.Compare(c.burnt), 0) << kernel::ToUtf8(c.text) << " became "
                                        << kernel::ToUtf8(std::u16string(text.GetData(), text.GetLength()));
  }
}

}  // namespace
}  // namespace OXU
