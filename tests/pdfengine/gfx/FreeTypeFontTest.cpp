/*
 * Checks how font names are resolved to files and what the FreeType-backed font makes of those
 * files, using the installed Liberation and URW fonts and altered copies written by
 * python3-fonttools. The fixture points the registry, the system root and the font folder into a
 * scratch folder before a test runs, so map entries come from what the test puts there and from
 * the engine's defaults. A test finds a font by name or opens it by path or from memory, sets a
 * matrix where it needs outlines or bitmaps, and releases what it got. Outlines and glyph records
 * go back to the font that made them before that font is released.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pdfengine/gco/mthread.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/fntft.h"
#include "pdfengine/gfx/fntftfiles.h"
#include "pdfengine/gfx/stdfonts.h"
#include "platform/com/registry/RegistryApi.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

// Results are compared with these paths as whole strings, so the tests need the fonts in exactly
// this folder.
constexpr const char* kLiberation = "/usr/share/fonts/truetype/liberation2/";
const std::string kSans = std::string(kLiberation) + "LiberationSans-Regular.ttf";

// Every test has a registry and font folder of its own: the engine never reads or fills the
// user's registry here.
class FreeTypeFontTest : public testsupport::EngineFixture {
 protected:
  // The environment is changed before the engine starts, so that nothing can read the user's
  // values first; the option is set once the engine is running.
  void SetUp() override {
    setenv("OXU_REGISTRY_DIR", folder_.Native("registry").c_str(), 1);
    setenv("SystemRoot", folder_.path().c_str(), 1);
    std::filesystem::create_directories(folder_.path() / "FONTS");
    EngineFixture::SetUp();
    rt_Options::SetString("FontDir", folder_.Native("FONTS").c_str());
  }
  // Undone in reverse: the option while the engine still runs, the variables after it has stopped,
  // because later tests share this process.
  void TearDown() override {
    rt_Options::SetString("FontDir", "");
    EngineFixture::TearDown();
    unsetenv("SystemRoot");
    unsetenv("OXU_REGISTRY_DIR");
  }

  // Runs a python3-fonttools script; "{out}" stands for the path of the file it writes.
  std::string FontTools(const std::string& script, const std::string& leaf) {
    const std::string out = folder_.Native("FONTS/" + leaf);
    std::string text = "from fontTools.ttLib import TTFont\n" + script;
    // The loop ends because the path put in does not contain "{out}" itself.
    for (size_t at; (at = text.find("{out}")) != std::string::npos;) text.replace(at, 5, out);
    std::ofstream(folder_.Native("script.py")) << text;
    const std::string printed = testsupport::CommandOutput("/usr/bin/python3 " + folder_.Native("script.py") + " 2>&1");
    // With an empty leaf the script's printed output is the result, error messages included.
    // Otherwise it is the path, even if the script failed, so the caller learns of a failure on
    // opening the file.
    return leaf.empty() ? printed : out;
  }

  // A copy of Liberation Sans with another family name.
  std::string Renamed(const std::string& family) {
    // Name IDs 1, 4 and 16 are the family, the full name and the typographic family; all are
    // replaced so that a reader of any one of them sees the new family.
    return FontTools("f = TTFont('" + kSans + "')\nfor r in f['name'].names:\n  if r.nameID in (1, 4, 16):\n    r.string = '" +
                         family + "'\nf.save('{out}')\n",
                     family + ".ttf");
  }

  void WriteRegistryFont(const char16_t* name, const char16_t* data) {
    HKEY key = nullptr;
    // A failing ASSERT_EQ leaves only this helper, not the test that called it.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The registry counts bytes and includes the terminating null: "cambria.ttc" has 11 units, so
    // (11 + 1) * 2 = 24 bytes.
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data),
                   static_cast<DWORD>((std::char_traits<char16_t>::length(data) + 1) * 2));
    RegCloseKey(key);
  }

  testsupport::ScratchFolder folder_;
};

// A font of the registry with WinAnsiEncoding applied.
FntFT* WinAnsiFont(const char* name) {
  // The reference made here is given back whether or not a font is found; the font, or null, goes
  // to the caller.
  CharEnc* encoding = CharEnc::New(CharEnc::kWinAnsi);
  FntFT* font = FntFiles::FindEx(name, encoding);
  encoding->Release();
  return font;
}

// Takes over the caller's reference. The path is copied before the release because its characters
// belong to the font; a null font and a font without a path both give an empty string.
std::string PathOf(FntFT* font) {
  std::string path = font && font->GetPath() ? font->GetPath() : "";
  if (font) font->Release();
  return path;
}

TEST_F(FreeTypeFontTest, StandardNamesReachTheMetricCompatibleFaces) {
  EXPECT_EQ(PathOf(FntFiles::Find("Times-Bold")), std::string(kLiberation) + "LiberationSerif-Bold.ttf");
  EXPECT_EQ(PathOf(FntFiles::Find("/Helvetica,BoldItalic")), std::string(kLiberation) + "LiberationSans-BoldItalic.ttf");
  EXPECT_STREQ(FntFiles::Lookup("TimesNewRomanPS-BoldMT"), FntFiles::Lookup("TimesNewRomanBold"));
  // EXPECT_STREQ also accepts two nulls, so the line above proves an alias only together with this
  // check.
  EXPECT_NE(FntFiles::Lookup("TimesNewRomanBold"), nullptr);
  EXPECT_EQ(PathOf(FntFiles::Find("Symbol")), "/usr/share/fonts/opentype/urw-base35/StandardSymbolsPS.otf");
  EXPECT_EQ(FntFiles::Find("NoSuchFontAnywhere"), nullptr);
}

TEST_F(FreeTypeFontTest, MapValuesChooseAlternativesStylesAndNeverLoop) {
  std::filesystem::copy_file(kSans, folder_.path() / "FONTS/b.ttf");
  const std::string b = folder_.Native("FONTS/b.ttf");
  // a.ttf is never created, so the search has to move on to the second path after the comma.
  // "+BOLD" is not part of that path but sets the flag on the font.
  FntFiles::Add("Pair", (folder_.Native("FONTS/a.ttf") + "," + b + "+BOLD").c_str());
  FntFT* pair = FntFiles::Find("Pair");
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(std::string(pair->GetPath()), b);
  EXPECT_TRUE(pair->HasFlags(kFntBold));
  EXPECT_GT(pair->GetWidth(0), 0.0);
  pair->Release();

  // A value starting with a slash refers to another name. An entry that leads back to itself,
  // directly or by way of a second one, must end in null and not in endless recursion.
  FntFiles::Add("Loop", "/Loop");
  EXPECT_EQ(FntFiles::Find("Loop"), nullptr);
  FntFiles::Add("Ping", "/Pong");
  FntFiles::AddAndResolve("Pong", "/Ping");
  EXPECT_EQ(FntFiles::Find("Ping"), nullptr);

  // Paths from the environment stay in the font folders.
  FntFiles::Add("Outside", "%SystemRoot%\\..\\etc\\passwd");
  // The entry exists but its value is empty, unlike an unknown name, which gives null.
  EXPECT_STREQ(FntFiles::Lookup("Outside"), "");
  FntFiles::Add("Inside", "%SystemRoot%\\FONTS\\b.ttf");
  EXPECT_EQ(std::string(FntFiles::Lookup("Inside")), b);
}

TEST_F(FreeTypeFontTest, InstalledFontsOfTheRegistryEnterEveryFaceOfACollection) {
  // One value names two faces, joined by "&". The first gets the plain file and the second the
  // file with "[1]", its zero-based index in the collection; spaces and the part in parentheses
  // are dropped. No cambria.ttc exists here, so a lookup must not depend on opening it.
  WriteRegistryFont(u"Cambria & Cambria Math (TrueType)", u"cambria.ttc");
  const std::string file = folder_.path().string() + "/FONTS/cambria.ttc";
  EXPECT_EQ(std::string(FntFiles::Lookup("Cambria")), file);
  EXPECT_EQ(std::string(FntFiles::Lookup("CambriaMath")), file + "[1]");
}

TEST_F(FreeTypeFontTest, AMapFileChangesOnlyWhatItNames) {
  const std::string mono = std::string(kLiberation) + "LiberationMono-Regular.ttf";
  // Mixes what the parser has to accept: a comment, both kinds of line ending, a blank line, and a
  // name without a value, which must leave no entry.
  std::ofstream(folder_.Native("FONTS/fonts.win")) << "% a comment\r\nArial = " << mono << "\r\n\nempty\n";
  EXPECT_EQ(PathOf(FntFiles::Find("Arial")), mono);
  EXPECT_EQ(PathOf(FntFiles::Find("Helvetica")), kSans);
  EXPECT_EQ(FntFiles::Lookup("empty"), nullptr);
}

TEST_F(FreeTypeFontTest, AMapFileRedefiningHelveticaChangesIt) {
  const std::string mono = std::string(kLiberation) + "LiberationMono-Regular.ttf";
  // Here a space alone separates name and value, without the equals sign used in fonts.win above.
  std::ofstream(folder_.Native("FONTS/fonts.dat")) << "Helvetica " << mono << "\n";
  EXPECT_EQ(PathOf(FntFiles::Find("Helvetica")), mono);
}

TEST_F(FreeTypeFontTest, FacesAreNamedAndFlaggedFromTheirFamily) {
  FntFT* regular = FntFT::Open(kSans.c_str());
  ASSERT_NE(regular, nullptr);
  EXPECT_STREQ(regular->GetName(), "Liberation Sans");
  EXPECT_EQ(regular->GetKind(), 2);
  regular->Release();
  FntFT* bold = FntFT::Open((std::string(kLiberation) + "LiberationSans-Bold.ttf").c_str());
  EXPECT_STREQ(bold->GetName(), "Liberation Sans Bold");
  EXPECT_TRUE(bold->HasFlags(kFntBold));
  bold->Release();
  // Both files have the same glyphs and differ only in their names, so the serif flag can only
  // come from the family name.
  for (auto [family, serif] : {std::pair{"Arial", false}, std::pair{"Tahoma", true}}) {
    FntFT* font = FntFT::Open(Renamed(family).c_str());
    ASSERT_NE(font, nullptr) << family;
    EXPECT_EQ(font->HasFlags(kFntSerif), serif) << family;
    font->Release();
  }
  // A missing file and a null path are ordinary outcomes that give null, not engine errors.
  EXPECT_EQ(FntFT::Open(folder_.Native("FONTS/missing.ttf").c_str()), nullptr);
  EXPECT_EQ(FntFT::Open(nullptr), nullptr);
  EXPECT_TRUE(FntFT::NameNeedsHinting("/MingLiU"));
  EXPECT_FALSE(FntFT::NameNeedsHinting("Arial"));
}

TEST_F(FreeTypeFontTest, TheRenderingMatrixGivesPixelSizeAndTransform) {
  struct Case {
    double m[6];
    int32_t pixels;
    int32_t transform[4];
  };
  // The matrix is split into a whole pixel size and a 16.16 transform, where 65536 is 1. The first
  // case, a quarter turn at size 12, gives 12 and entries in the order a, c, b, d: 0, -12/12,
  // 12/12, 0. Sizes are held between 1 and 65535 without moving the lost scale into the transform,
  // and the translation of 5, 5 has no effect.
  const Case cases[] = {
      {{0, 12, -12, 0, 0, 0}, 12, {0, -65536, 65536, 0}},
      {{0.3, 0, 0, 0.3, 0, 0}, 1, {65536, 0, 0, 65536}},
      {{24, 0, 0, -24, 5, 5}, 24, {65536, 0, 0, -65536}},
      {{1e6, 0, 0, 1e6, 0, 0}, 65535, {65536, 0, 0, 65536}},
  };
  for (const Case& c : cases) {
    int32_t pixels = 0;
    int32_t t[4] = {};
    FntFT::SizeFromMatrix(c.m, &pixels, t);
    EXPECT_EQ(pixels, c.pixels) << c.m[0];
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t[i], c.transform[i]) << c.m[0] << " " << i;
  }
}

TEST_F(FreeTypeFontTest, OutlinesAreClosedCubicContours) {
  FntFT* font = WinAnsiFont("Helvetica");
  ASSERT_NE(font, nullptr);
  const double m[6] = {100, 0, 0, 100, 0, 0};
  font->SetMatrix(m);
  FntOutline* o = font->GetGlyphOutline('o');
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(o->contourCount, 2);
  ASSERT_NE(o->flags, nullptr);
  int first = 0;
  // Points are x, y pairs of all contours in one array, so a contour starts at twice the number of
  // points before it. Its last point repeats the first. A contour of four curves has 1 + 4 * 3 + 1
  // = 14 points, and (14 - 2) % 3 is 0.
  for (int c = 0; c < 2; ++c) {
    const int n = o->pointCounts[c];
    EXPECT_EQ(o->points[2 * first], o->points[2 * (first + n - 1)]);
    EXPECT_EQ(o->points[2 * first + 1], o->points[2 * (first + n - 1) + 1]);
    EXPECT_EQ((n - 2) % 3, 0) << "start, cubic segments of three points, closing point";
    first += n;
  }
  font->FreeOutline(o);
  FntOutline* straight = font->GetGlyphOutline('I');
  ASSERT_NE(straight, nullptr);
  EXPECT_EQ(straight->contourCount, 1);
  // An outline made of straight lines alone carries no flags array, so code reading the flags has
  // to allow for null.
  EXPECT_EQ(straight->flags, nullptr);
  font->FreeOutline(straight);
  FntOutline* space = font->GetGlyphOutline(' ');
  ASSERT_NE(space, nullptr);
  // A glyph with nothing to draw gives an outline without contours, not null.
  EXPECT_EQ(space->contourCount, 0);
  font->FreeOutline(space);
  font->Release();
}

TEST_F(FreeTypeFontTest, GlyphBitmapsOfBothDepths) {
  FntFT* font = WinAnsiFont("Helvetica");
  ASSERT_NE(font, nullptr);
  const double m[6] = {20, 0, 0, 20, 0, 0};
  font->SetMatrix(m);
  FntGlyphBitmap* grey = font->RenderGlyph('H', 8);
  FntGlyphBitmap* mono = font->RenderGlyph('H', 1);
  ASSERT_NE(grey, nullptr);
  ASSERT_NE(mono, nullptr);
  EXPECT_EQ(grey->depth, 8);
  EXPECT_EQ(mono->depth, 1);
  // Rows may be padded, so only a lower bound holds: one byte per pixel at depth 8, eight pixels
  // per byte at depth 1.
  EXPECT_GE(grey->rowBytes, grey->width);
  EXPECT_GE(mono->rowBytes * 8, mono->width);
  EXPECT_NEAR(grey->top, 14, 1);  // cap height 0.69 em at 20 pixels
  EXPECT_GT(grey->advanceX, 0);
  FntGlyphBitmap* bold = font->RenderGlyphBold('H', 8);
  // Emboldening widens the advance too, not just the strokes.
  EXPECT_GT(bold->advanceX, grey->advanceX);
  for (FntGlyphBitmap* record : {grey, mono, bold}) font->FreeGlyphRecord(record);
  // Depths other than those two are not rounded to a near one: 4 ends in a fatal error.
  EXPECT_NE(FatalOf([&] { font->RenderGlyph('H', 4); }), "");
  font->Release();
}

TEST_F(FreeTypeFontTest, ASymbolMapAtF000ServesOneByteCodes) {
  // Replaces the character map with a single symbol map (platform 3, encoding 0) whose keys lie
  // 0xF000 higher, so code 0x41 is found at 0xF041. The glyphs keep their order, which lets the
  // unchanged file serve as the reference below.
  const std::string path = FontTools(
      "from fontTools.ttLib.tables._c_m_a_p import cmap_format_4\n"
      "f = TTFont('" + kSans + "')\n"
      "best = f.getBestCmap()\n"
      "t = cmap_format_4(4); t.platformID = 3; t.platEncID = 0; t.language = 0\n"
      "t.cmap = {0xF000 + c: best[c] for c in range(0x20, 0x7F) if c in best}\n"
      "f['cmap'].tables = [t]\n"
      "f.save('{out}')\n",
      "symbolic.ttf");
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // This is where a failed script shows up, since FontTools returns the path in any case.
  ASSERT_FALSE(bytes.empty());
  // The copy comes from the engine's allocator and is not freed here: the first true hands it to
  // the font. The test of damaged programs passes false, because its vectors keep their bytes.
  auto* data = static_cast<uint8_t*>(rt_memdup(bytes.data(), static_cast<int32_t>(bytes.size())));
  FntFT* font = FntFT::OpenMemory(data, static_cast<int32_t>(bytes.size()), true, true, kFntSymbolic);
  ASSERT_NE(font, nullptr);
  font->GetEncoding();  // loads the glyph names, and with them the offset
  FntFT* plain = FntFT::Open(kSans.c_str());
  // Glyph 0 is the missing glyph; without this check two failed lookups would compare as equal.
  EXPECT_GT(font->GlyphIndex(0x41), 0);
  EXPECT_EQ(font->GlyphIndex(0x41), plain->GlyphIndex(0x41));
  plain->Release();
  font->Release();
}

TEST_F(FreeTypeFontTest, CopiesShareTheFaceOfTheirOpener) {
  FntFT* opener = FntFT::Open(kSans.c_str());
  auto* copy = static_cast<FntFT*>(opener->Clone());
  auto* copyOfCopy = static_cast<FntFT*>(copy->Clone());
  // Compares the pointers, not the text: the copies hand out the opener's own string.
  EXPECT_EQ(copy->GetPath(), opener->GetPath());
  EXPECT_EQ(copyOfCopy->GetPath(), opener->GetPath());
  // The opener's own reference and one for each copy. The copy of the copy holds the opener and
  // not the first copy, so the first copy can go before it.
  EXPECT_EQ(opener->RefCount(), 3);
  // Released before its copies on purpose: the face has to stay open until the last of them is
  // gone.
  opener->Release();
  copy->Release();
  EXPECT_GT(copyOfCopy->GetWidth('A'), 0.5);
  copyOfCopy->Release();  // the face closes here, once (the sanitizers watch)
}

TEST_F(FreeTypeFontTest, DamagedProgramsInMemoryGiveNoFont) {
  std::ifstream in(kSans, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The first program stops right after the 12-byte header, before the table directory, and the
  // second is all zeros.
  std::vector<std::vector<uint8_t>> damaged = {std::vector<uint8_t>(bytes.begin(), bytes.begin() + 12),
                                                std::vector<uint8_t>(4096, 0)};
  std::vector<uint8_t> noise(4096);
  // Computed noise is the same on each run, so a failure can be repeated: for i = 1, 7919 >> 3 is
  // 989, whose low byte is 221.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 7919u >> 3);
  damaged.push_back(noise);
  for (auto& program : damaged) {
    EXPECT_EQ(FntFT::OpenMemory(program.data(), static_cast<int32_t>(program.size()), false, true, 0), nullptr);
  }
}

TEST_F(FreeTypeFontTest, TwoThreadsDrawWithFacesOfTheirOwn) {
  auto draw = [](std::vector<int32_t>* sums) {
    for (int round = 0; round < 20; ++round) {
      FntFT* font = FntFiles::FindEx("Times-Roman", nullptr);
      const double m[6] = {30, 0, 0, 30, 0, 0};
      font->SetMatrix(m);
      FntGlyphBitmap* bitmap = font->RenderGlyph('W', 8);
      // The sum of the grey values stands for the whole bitmap. A null bitmap leaves it at 0,
      // which the last check of the test would notice.
      int32_t sum = 0;
      for (int32_t i = 0; bitmap && i < bitmap->rowBytes * bitmap->height; ++i) sum += bitmap->buffer[i];
      sums->push_back(sum);
      font->FreeGlyphRecord(bitmap);
      font->Release();
    }
    // Has to run on the thread whose values it destroys, after that thread's last use of a font.
    ThreadVar::DestroyThreadValues();
  };
  std::vector<int32_t> a, b;
  // Called before the threads start, so that neither of them is the first to use the class.
  FntFiles::Class();
  std::thread first(draw, &a), second(draw, &b);
  first.join();
  second.join();
  ASSERT_EQ(a.size(), 20u);
  // Equal lists also mean that the second thread finished its 20 rounds.
  EXPECT_EQ(a, b);
  EXPECT_GT(a.front(), 0);
}

// Advance widths and glyph names against python3-fonttools reading the same files.
TEST_F(FreeTypeFontTest, WidthsAndNamesAgreeWithFontTools) {
  const char* names[] = {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic",
                         "Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
                         "Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"};
  for (const char* name : names) {
    FntFT* font = WinAnsiFont(name);
    ASSERT_NE(font, nullptr) << name;
    // Prints code, width as a fraction of the em, and glyph name, leaving out codes that cp1252
    // does not define and characters the font lacks. repr writes enough digits to read back the
    // same double, which the comparison of widths relies on.
    const std::string script =
        "f = TTFont('" + std::string(font->GetPath()) + "')\n"
        "best = f.getBestCmap(); em = f['head'].unitsPerEm; order = f.getGlyphOrder()\n"
        "for c in range(32, 256):\n"
        "  try: u = ord(bytes([c]).decode('cp1252'))\n"
        "  except UnicodeDecodeError: continue\n"
        "  g = best.get(u)\n"
        "  if g: print(c, repr(f['hmtx'][g][0] / em), g)\n";
    std::istringstream lines(FontTools(script, ""));
    int checked = 0;
    int code;
    std::string width, glyph;
    while (lines >> code >> width >> glyph) {
      EXPECT_DOUBLE_EQ(font->GetWidth(code), std::stod(width)) << name << " code " << code;
      // Names are compared below code 127 only; from there on the reference stands in for the
      // font's own name, and just the width is tested.
      const char* own = code < 127 ? font->GetEncoding()->GetNames()[code] : glyph.c_str();
      EXPECT_EQ(std::string(own ? own : ""), glyph) << name << " code " << code;
      ++checked;
    }
    // If the script fails, the loop above ends early without a failed check. Of the 224 codes from
    // 32 to 255 cp1252 defines 219, so more than 200 shows that the comparison really took place.
    EXPECT_GT(checked, 200) << name;
    font->Release();
  }
}

}  // namespace
}  // namespace pdfengine
