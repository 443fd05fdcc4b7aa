/*
 * Asks the font link service which code pages hold a character and which font can stand in for one
 * that lacks it. The pages found for a character are passed to MapFont together with the device
 * context, whose selected font is the one to replace. The expected face comes from the fontconfig
 * tools, so the test follows the fonts installed on the machine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/mlang/MLang.h"
#include "support/CommandOutput.h"

namespace {

using testsupport::CommandOutput;

// Owns one reference to the service and releases it at the end of the test.
struct Service {
  Service() { CreateMultiLanguageFontLink(&link); }
  ~Service() { link->Release(); }
  IMLangFontLink2* link = nullptr;
};

TEST(FontLink, CodePagesOfCharacters) {
  Service s;
  struct Case {
    char16_t c;
    DWORD has;
    DWORD lacks;
  } cases[] = {
      {u'A', FS_LATIN1 | FS_CYRILLIC | FS_JISJAPAN, 0},
      {u'\u00E9', FS_LATIN1, FS_CYRILLIC | FS_HEBREW},
      {u'\u0416', FS_CYRILLIC, FS_LATIN1 | FS_GREEK},
      {u'\u05D0', FS_HEBREW, FS_LATIN1 | FS_ARABIC},
      {u'\u4E2D', FS_JISJAPAN | FS_CHINESESIMP | FS_CHINESETRAD, FS_LATIN1 | FS_HEBREW},
      {u'\uAC00', FS_WANSUNG, FS_LATIN1 | FS_JISJAPAN},
  };
  for (const Case& c : cases) {
    DWORD pages = 0;
    ASSERT_EQ(s.link->GetCharCodePages(c.c, &pages), S_OK);
    // All bits of has must be set and none of lacks; bits in neither are left open.
    EXPECT_EQ(pages & c.has, c.has) << std::hex << int(c.c);
    EXPECT_EQ(pages & c.lacks, 0u) << std::hex << int(c.c);
  }
}

TEST(FontLink, ACjkCharacterFallsBackToTheFaceFontconfigNames) {
  std::string expected = CommandOutput("fc-match -f '%{family}' 'Arial:charset=4e2d'");
  // A face can have several family names, divided by commas; the first is kept.
  expected = expected.substr(0, expected.find(','));
  if (CommandOutput("fc-list ':charset=4e2d' family").empty()) GTEST_SKIP() << "no face with Chinese characters";
  Service s;
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTW lf{};
  // A negative height asks for an em of 24 rather than a line height, which is why internal
  // leading is subtracted below.
  lf.lfHeight = -24;
  std::u16string arial = u"Arial";
  std::copy(arial.begin(), arial.end(), lf.lfFaceName);
  HFONT base = CreateFontIndirectW(&lf);
  HGDIOBJ previous = SelectObject(dc, base);

  const char16_t character = u'\u4E2D';
  DWORD pages = 0;
  s.link->GetCharCodePages(character, &pages);
  HFONT substitute = nullptr;
  ASSERT_EQ(s.link->MapFont(dc, pages, 0, &substitute), S_OK);
  SelectObject(dc, substitute);
  char16_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  std::u16string expectedWide(expected.begin(), expected.end());
  EXPECT_EQ(std::u16string(face), expectedWide);
  WORD glyph = 0;
  GetGlyphIndicesW(dc, &character, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
  // The flag makes a missing character come back as 0xFFFF, so another value means the face really
  // has it.
  EXPECT_NE(glyph, 0xFFFF);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 24);  // the same em as the font it stands in for

  // The substitute leaves the device context before it is released. A second release is refused,
  // as the service no longer holds that font.
  SelectObject(dc, previous);
  EXPECT_EQ(s.link->ReleaseFont(substitute), S_OK);
  EXPECT_EQ(s.link->ReleaseFont(substitute), E_INVALIDARG);
  DeleteObject(base);
  DeleteDC(dc);
}

}  // namespace
