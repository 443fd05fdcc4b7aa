// Resources: lookups through enclosing resources, XObject handles, fonts, patterns and shadings
// made once per dictionary, and the colour-space factory with its errors.
#include <gtest/gtest.h>

#include <filesystem>

#include <map>
#include <string>
#include <vector>

#include "PdfFiles.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/gfx/clrsep.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/pdfdoc/pdflex.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdfpattern.h"
#include "pdfengine/gfx/encoding.h"
#include "pdfengine/pdfdoc/fntpt1.h"
#include "pdfengine/pdfdoc/fntpt3.h"
#include "pdfengine/pdfdoc/pdfres.h"
#include "pdfengine/pdfdoc/pdfshade.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdfxobject.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;
using pdftest::PdfFile;

// The length is counted from the body alone; the line breaks around it are outside, so a body of
// "x" gives /Length 1. The dict text is spliced into the same dictionary and so comes without its
// own brackets.
std::string Stream(const std::string& data, const std::string& dict) {
  return "<< /Length " + std::to_string(data.size()) + " " + dict + " >>\nstream\n" + data + "\nendstream";
}

// A type 2 function from one tint to n outputs.
std::string Tint(int n) {
  // /C1 gets n ones, while /C0 gets a single zero for n of 1 and three zeros otherwise, so n has
  // to be 1 or 3 for the arrays to agree. Tint(3) runs from 0 0 0 to 1 1 1.
  std::string ones;
  for (int i = 0; i < n; ++i) ones += "1 ";
  return "<< /FunctionType 2 /Domain [0 1] /C0 [" + std::string(n == 1 ? "0" : "0 0 0") + "] /C1 [" + ones + "] /N 1 >>";
}

// Holds one document and the resources of its only page. A test calls Open before anything else;
// the spaces, fonts, patterns and shadings it then gets are its own references, to be released
// before it ends.
class ResourcesTest : public testsupport::EngineFixture {
 protected:
  // Resources go before the document they were made from, and the base class comes last because it
  // checks that no object is left. A test that skips before Open arrives here with both pointers
  // null.
  void TearDown() override {
    gco_Release(res_);
    gco_Release(doc_);
    ColorMgr_ReleaseCurrent();
    EngineFixture::TearDown();
  }
  // A page whose resources are object 4; other objects from 5 on.
  void Open(const std::string& resources, const std::map<int, std::string>& objects = {}) {
    // The test's objects are written after the page and its resources, so an entry numbered 3 or 4
    // would replace them. That is why the tests number theirs from 5.
    PdfFile f;
    pdftest::AddPages(f, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    f.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Rotate 90 /Resources 4 0 R >>";
    f.objects[4] = resources;
    for (const auto& [n, body] : objects) f.objects[n] = body;
    // Both pointers are overwritten without a release, so Open is called once in a test.
    doc_ = pdftest::OpenBytes(folder_, f.Build());
    res_ = PdfRes::ForPage(doc_->GetPage(0));
  }
  // The colour space of an array written out as text (parsed in the document).
  Clr* Space(const std::string& text) {
    // The parsed item belongs to this function and is released on both ways out. The error is
    // passed on after that, so that Raised can still name it and no item is left for the fixture
    // to find.
    PdfItem* item = PdfItem_ParseText(doc_, text.c_str());
    Clr* space = nullptr;
    try {
      space = PdfRes::GetColorSpace(res_, item);
    } catch (...) {
      item->Release();
      throw;
    }
    item->Release();
    return space;
  }
  // The colour space of a document object (arrays that refer to other objects).
  Clr* SpaceOf(int number) { return PdfRes::GetColorSpace(res_, doc_->Get(number)); }
  PdfDoc* doc_ = nullptr;
  PdfRes* res_ = nullptr;
  testsupport::ScratchFolder folder_;
};

TEST_F(ResourcesTest, FormResourcesShadowThePages) {
  // /F1 is in both dictionaries and /F2 only in the page's, which tells shadowing from falling
  // back.
  Open("<< /Font << /F1 5 0 R /F2 6 0 R >> >>",
       {{5, "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>"},
        {6, "<< /Type /Font /Subtype /TrueType /BaseFont /Arial >>"},
        {7, "<< /Font << /F1 8 0 R >> /BBox [0 0 10 20] >>"},
        {8, "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>"}});
  double box[4];
  EXPECT_EQ(res_->GetBox(box), 1);
  EXPECT_EQ(std::vector<double>(box, box + 4), (std::vector<double>{0, 0, 200, 100}));
  EXPECT_EQ(res_->GetRotate(), 90);
  // The form is given as its whole dictionary, so that /Font and /BBox are both found in it, with
  // the page's resources as the enclosing ones.
  PdfRes* form = PdfRes::New(doc_->Get(7)->AsDictionary(), res_);
  EXPECT_EQ(form->LookupDict("/Font", "/F1"), doc_->Get(8)) << "the form's own";
  EXPECT_EQ(form->LookupDict("/Font", "/F2"), doc_->Get(6)) << "the page's";
  // A name found in neither dictionary gives null and raises nothing.
  EXPECT_EQ(form->Lookup("/Font", "/F3"), nullptr);
  EXPECT_EQ(form->GetBox(box), 1);
  // The top edge is the form's own 20 from /BBox; the page's box would give 100.
  EXPECT_EQ(box[3], 20);
  form->Release();
}

TEST_F(ResourcesTest, XObjectKinds) {
  // Objects 5, 6 and 10 share this valid image dictionary, so only their /Type can make a
  // difference between them.
  const std::string image = "/Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8";
  Open("<< /XObject << /Lower 5 0 R /Untyped 6 0 R /PS 7 0 R /Form 8 0 R /Other 9 0 R /Bad 10 0 R /None 11 0 R "
       "/Dict 12 0 R >> >>",
       {{5, Stream("x", "/Type /xobject " + image)},
        {6, Stream("x", image)},
        {7, Stream("x", "/Type /XObject /Subtype /PS")},
        {8, Stream("", "/Type /XObject /Subtype /Form /BBox [0 0 1 1]")},
        {9, Stream("x", "/Type /XObject /Subtype /Sound")},
        {10, Stream("x", "/Type /Font " + image)},
        {11, Stream("x", "/Type /XObject")},
        {12, "<< /Type /XObject /Subtype /Image >>"}});
  // The /Type of this stream is written in lower case and is accepted all the same. The handles
  // from GetXObject are borrowed: unlike the fonts and patterns below, they are not released here.
  PdfXObject* lower = res_->GetXObject("/Lower");
  ASSERT_NE(lower, nullptr);
  EXPECT_NE(lower->AsImage(), nullptr);
  EXPECT_EQ(res_->GetXObject("/Lower"), lower) << "the stream keeps its handle";
  EXPECT_NE(res_->GetXObject("/Untyped"), nullptr);
  // A PostScript XObject is passed over with null, whereas a subtype that is not known raises.
  EXPECT_EQ(res_->GetXObject("/PS"), nullptr);
  EXPECT_NE(res_->GetXObject("/Form")->AsForm(), nullptr);
  EXPECT_EQ(res_->GetXObject("/Missing"), nullptr);
  EXPECT_EQ(res_->GetXObject("/Dict"), nullptr) << "a dictionary is no XObject stream";
  // Three ways to be refused: the subtype /Sound, a /Type of /Font on a good image, and no
  // /Subtype at all.
  for (const char* name : {"/Other", "/Bad", "/None"}) {
    EXPECT_EQ(Raised([&] { res_->GetXObject(name); }), "SyntaxError") << name;
  }
  // This step comes last because it ends the life of the cached handle; from here on the old
  // pointer serves only as an address to compare with.
  EXPECT_EQ(res_->SetUseCache(0), 1);
  EXPECT_NE(res_->GetXObject("/Lower"), lower) << "without the cache a new handle replaces the old";
}

TEST_F(ResourcesTest, FontsAreMadeOncePerDictionary) {
  Open("<< /Font << /F1 5 0 R /Bad 6 0 R /Odd 7 0 R /Empty 8 0 R /T3 9 0 R >> >>",
       {{5, "<< /Type /Font /Subtype /TrueType /BaseFont /Arial >>"},
        {6, "<< /Type /Font /BaseFont /Arial >>"},
        {7, "<< /Type /Font /Subtype /Type42 /BaseFont /Arial >>"},
        {8, "<< /Type /Font /Subtype / /BaseFont (Named-By-String) >>"},
        {9, "<< /Type /Font /Subtype /Type3 /FontMatrix [0.001 0 0 0.001 0 0] /FirstChar 65 /LastChar 66 /Widths [500] >>"}});
  // Every call hands out a reference of its own, even when the font is the same, so both pointers
  // are released at the end.
  Fnt* first = res_->GetFont("/F1");
  Fnt* again = res_->GetFont("/F1");
  EXPECT_EQ(first, again);
  EXPECT_STREQ(first->GetName(), "Arial");
  Fnt* empty = res_->GetFont("/Empty");
  EXPECT_STREQ(empty->GetName(), "Named-By-String") << "an empty subtype builds as Type 1";
  Fnt* type3 = res_->GetFont("/T3");
  EXPECT_STREQ(type3->GetName(), "") << "a Type 3 font keeps its empty name";
  EXPECT_EQ(type3->GetKind(), 3);
  // The width is scaled by the font's own matrix: 500 x 0.001 = 0.5.
  EXPECT_DOUBLE_EQ(type3->GetWidth(65), 0.5) << "500 through the font matrix";
  // Code 66 is within /LastChar, but /Widths has one entry, which belongs to code 65. The result
  // is zero, not an error.
  EXPECT_EQ(type3->GetWidth(66), 0) << "beyond /Widths";
  EXPECT_EQ(Raised([&] { static_cast<FntPT3*>(type3)->DrawGlyph(300); }), "LimitCheck") << "a code without a name";
  // /Body is not in the /Font dictionary. Fonts are replaced by a standard one in that case, where
  // patterns and shadings raise.
  Fnt* missing = res_->GetFont("/Body");
  EXPECT_STREQ(missing->GetName(), "Helvetica") << "a font missing from the resources";
  EXPECT_STREQ(missing->GetStdFontName(), "Helvetica");
  // A missing /Subtype and an unknown one are told apart: the first makes the resource invalid,
  // the second is only not implemented.
  EXPECT_EQ(Raised([&] { res_->GetFont("/Bad"); }), "invalidresource");
  EXPECT_EQ(Raised([&] { res_->GetFont("/Odd"); }), "notimplemented");
  // The first two pointers are equal, and the double release matches the two references taken.
  for (Fnt* f : {first, again, empty, type3, missing}) f->Release();
  // The substitute's dictionary goes with the resources; the fixture checks nothing is left.
}

TEST_F(ResourcesTest, TypeZeroFontsOfTheIdentityEncodings) {
  // There is no /W array, so each CID has the default width /DW, 500 / 1000 = 0.5. The three fonts
  // differ in their /Encoding, not in this descendant.
  const std::string descendant = "[<< /Type /Font /Subtype /CIDFontType2 /BaseFont /DejaVuSans "
                                 "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /DW 500 >>]";
  Open("<< /Font << /H 5 0 R /V 6 0 R /C 7 0 R >> >>",
       {{5, "<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-H /DescendantFonts " + descendant + " >>"},
        {6, "<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-V /DescendantFonts " + descendant + " >>"},
        {7, "<< /Type /Font /Subtype /Type0 /BaseFont /Mincho /Encoding /90ms-RKSJ-H /DescendantFonts " + descendant + " >>"}});
  // Without a ToUnicode map the codes are still two bytes; -V writes them vertically.
  Fnt* horizontal = res_->GetFont("/H");
  Fnt* vertical = res_->GetFont("/V");
  EXPECT_EQ(horizontal->GetKind(), 0);
  // The size of the code mode is the same for both fonts and its sign carries the writing
  // direction, so -V gives the negative value.
  EXPECT_EQ(horizontal->GetCodeMode(), 0x4000);
  EXPECT_EQ(vertical->GetCodeMode(), -0x4000);
  EXPECT_DOUBLE_EQ(horizontal->GetWidth(12), 0.5);
  // A CMap that cannot be found takes the codes as CIDs.
  Fnt* other = res_->GetFont("/C");
  EXPECT_EQ(other->GetCodeMode(), 0x4000);
  EXPECT_DOUBLE_EQ(other->GetCIDWidth(12), 0.5);
  for (Fnt* f : {horizontal, vertical, other}) f->Release();
}

// Without a ToUnicode map, a Japan1 font over Identity-V takes its collection's table and charset.
TEST_F(ResourcesTest, TypeZeroFontsTakeTheirCollectionsUnicodeTable) {
  const char* folder = "/usr/share/poppler/cMap/Adobe-Japan1";
  // The skip comes before the option is set and the document opened, so there is nothing to undo.
  if (!std::filesystem::exists(std::string(folder) + "/Adobe-Japan1-UCS2")) GTEST_SKIP() << "poppler-data is needed";
  // The folder has to be known before GetFont, which looks for the collection's table while it
  // builds the font.
  rt_Options::SetString("EncodingDir", folder);
  Open("<< /Font << /V 5 0 R >> >>",
       {{5, "<< /Type /Font /Subtype /Type0 /BaseFont /Mincho /Encoding /Identity-V /DescendantFonts [<< /Type /Font "
            "/Subtype /CIDFontType0 /BaseFont /Mincho /CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) "
            "/Supplement 4 >> >>] >>"}});
  Fnt* vertical = res_->GetFont("/V");
  EXPECT_EQ(vertical->GetToUnicodeKind(), -128);
  EXPECT_NE(vertical->GetToUnicode(), nullptr);
  vertical->Release();
  // The option and the table cache are static and outlive the document. Left as they are, they
  // could let a later test find CMaps that it expects to be missing.
  rt_Options::SetString("EncodingDir", "");
  EncodingTable_ClearCache();
}

TEST_F(ResourcesTest, PatternsAndShadingsAreMadeOnce) {
  // The function has three outputs, one for each component of /DeviceRGB.
  const std::string shading = "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 0] /Function " + Tint(3) + " >>";
  Open("<< /Pattern << /P1 5 0 R /P9 6 0 R /Short 9 0 R >> /Shading << /S1 7 0 R /Broken 8 0 R >> >>",
       {{5, "<< /PatternType 2 /Shading 7 0 R >>"},
        {6, "<< /PatternType 9 >>"},
        {7, shading},
        {8, "<< /ShadingType 12 >>"},
        {9, "<< /PatternType 2 /Shading 7 0 R /Matrix [1 0 0 1 0] >>"}});
  // As with fonts, a second request gives the same object and one more reference.
  PdfPattern* pattern = res_->GetPattern("/P1");
  PdfPattern* same = res_->GetPattern("/P1");
  EXPECT_EQ(pattern, same);
  EXPECT_EQ(pattern->GetKind(), PdfPattern::kShading);
  PdfShade* shade = res_->GetShading("/S1");
  PdfShade* sameShade = res_->GetShading("/S1");
  EXPECT_EQ(sameShade, shade);
  sameShade->Release();
  EXPECT_EQ(shade->GetSpec()->GetColorSpace()->Family(), kClrRgb);
  // An unknown shading type gives null, while an unknown pattern type raises on the next line.
  // Callers of GetShading therefore have to check for null as well as expect errors.
  EXPECT_EQ(res_->GetShading("/Broken"), nullptr);
  EXPECT_EQ(Raised([&] { res_->GetPattern("/P9"); }), "invalidobject");
  // A matrix of five numbers raises, and leaves no pattern behind (a leak under the sanitizers).
  EXPECT_EQ(Raised([&] { res_->GetPattern("/Short"); }), "RangeCheck");
  // A name that is not in the resources raises for patterns and shadings, where GetXObject gives
  // null and GetFont a substitute.
  EXPECT_EQ(Raised([&] { res_->GetPattern("/Nope"); }), "invalidresource");
  EXPECT_EQ(Raised([&] { res_->GetShading("/Nope"); }), "invalidresource");
  // The pattern is released twice for its two references; the second reference to the shading has
  // been given back above.
  for (Generic* g : {static_cast<Generic*>(pattern), static_cast<Generic*>(same), static_cast<Generic*>(shade)}) g->Release();
}

TEST_F(ResourcesTest, IndexedLookupTables) {
  // Indices up to 3 need 4 x 3 = 12 bytes, and the stream has 6, enough for entries 0 and 1.
  Open("<< >>", {{5, Stream(std::string(6, 'A'), "")}, {6, "[/Indexed /DeviceRGB 3 5 0 R]"}});
  const std::string rgb = "[/Indexed /DeviceRGB 255 <";
  // Writes the given number of bytes as hex digits. The first three, which are entry 0 of an RGB
  // table, are 0A and the rest FF, so a misplaced start shows in the entry read back.
  auto hex = [](int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += i < 3 ? "0A" : "FF";
    return out;
  };
  // 256 entries of 3 components take exactly 768 bytes.
  Clr* exact = Space(rgb + hex(768) + ">]");
  ASSERT_EQ(exact->Family(), kClrIndexed);
  EXPECT_EQ(static_cast<ClrIndex*>(exact)->GetSize(), 256);
  exact->Release();
  // The 232 bytes beyond the 768 needed are ignored.
  Clr* longer = Space(rgb + hex(1000) + ">]");
  uint8_t entry[3];
  EXPECT_EQ(static_cast<ClrIndex*>(longer)->GetEntry(0, entry), 3);
  EXPECT_EQ(entry[0], 0x0A);
  longer->Release();
  // A string that is one byte short is refused, in contrast to the short stream below, which is
  // accepted.
  EXPECT_EQ(Raised([&] { Space(rgb + hex(767) + ">]"); }), "LimitCheck");
  // The string has the 257 x 3 = 771 bytes that such a table would need, so the error can only
  // come from the highest index, which may not pass 255.
  EXPECT_EQ(Raised([&] { Space("[/Indexed /DeviceRGB 256 <" + hex(771) + ">]"); }), "SyntaxError");
  EXPECT_EQ(Raised([&] { Space("[/Indexed /DeviceRGB -1 <00>]"); }), "SyntaxError");
  // The table has to be a string or a stream; a number in its place is another error than a bad
  // index.
  EXPECT_EQ(Raised([&] { Space("[/Indexed /DeviceRGB 0 7]"); }), "invalidobject");
  // A short stream leaves the entries it does not reach black.
  Clr* streamed = SpaceOf(6);
  // Entry 1 is made of bytes 3 to 5, the last three of the stream.
  EXPECT_EQ(static_cast<ClrIndex*>(streamed)->GetEntry(1, entry), 3);
  EXPECT_EQ(entry[2], 'A');
  // Entry 2 would begin at byte 6, just past the end.
  static_cast<ClrIndex*>(streamed)->GetEntry(2, entry);
  EXPECT_EQ(entry[0], 0);
  streamed->Release();
}

TEST_F(ResourcesTest, InlineAbbreviationsAndNamedSpaces) {
  // /G is both the short form of /DeviceGray and a name in these resources, so the result shows
  // which meaning was taken.
  Open("<< /ColorSpace << /G [/Indexed /DeviceRGB 1 <000000FFFFFF>] /Loop /Loop >> >>");
  PdfName* g = PdfName::New(doc_, "/G");
  // With no resources given, the name can only be the abbreviation.
  Clr* inlineGray = PdfRes::GetColorSpace(nullptr, g);
  EXPECT_EQ(inlineGray->Family(), kClrGray) << "an inline image's /G";
  Clr* named = PdfRes::ColorSpaceByName(res_, "/G");
  EXPECT_EQ(named->Family(), kClrIndexed) << "in page content /G is a resource name";
  // Inside an array the short forms are understood even when resources are present.
  Clr* abbreviated = Space("[/I /RGB 1 <000000FFFFFF>]");
  EXPECT_EQ(abbreviated->Family(), kClrIndexed);
  // ColorSpaceByName reports an unknown name with null; GetColorSpace raises for the same name.
  EXPECT_EQ(PdfRes::ColorSpaceByName(res_, "/Nothing"), nullptr);
  EXPECT_EQ(Raised([&] { Space("/Nothing"); }), "SyntaxError");
  // Looking up /Loop yields /Loop again, so the lookup has to end in an error instead of going
  // round for ever.
  EXPECT_EQ(Raised([&] { Space("/Loop"); }), "SyntaxError") << "a name that names itself";
  EXPECT_EQ(Raised([&] { Space("7"); }), "SyntaxError");
  // An unknown family in an array is not implemented, while an unknown bare name is a syntax
  // error.
  EXPECT_EQ(Raised([&] { Space("[/Unheard]"); }), "notimplemented");
  for (Generic* o : {static_cast<Generic*>(g), static_cast<Generic*>(inlineGray), static_cast<Generic*>(named),
                     static_cast<Generic*>(abbreviated)}) {
    o->Release();
  }
}

TEST_F(ResourcesTest, PatternSpaces) {
  Open("<< >>");
  Clr* bare = Space("[/Pattern]");
  ASSERT_EQ(bare->Family(), kClrPattern);
  EXPECT_EQ(static_cast<PdfClrPat*>(bare)->GetUnderlying(), nullptr);
  // A pattern space has no components of its own; the count is that of the underlying space, 0
  // without one and 3 over /DeviceRGB.
  EXPECT_EQ(bare->NComponents(), 0);
  Clr* rgb = Space("[/Pattern /DeviceRGB]");
  ASSERT_NE(static_cast<PdfClrPat*>(rgb)->GetUnderlying(), nullptr);
  EXPECT_EQ(rgb->NComponents(), 3);
  bare->Release();
  rgb->Release();
}

TEST_F(ResourcesTest, SeparationAndDeviceN) {
  // Object 6 is well formed. The others each break one part: 7 has no function, 8 a number in its
  // place, and 9 a number for the colorant's name.
  std::map<int, std::string> objects{{5, Tint(3)},
                                     {6, "[/Separation /Gold /DeviceRGB 5 0 R]"},
                                     {7, "[/Separation /Gold /DeviceRGB]"},
                                     {8, "[/Separation /Gold /DeviceRGB 7]"},
                                     {9, "[/Separation 3 /DeviceRGB 5 0 R]"}};
  // The number of colorants serves as the object number too, so SpaceOf(32) asks for the space
  // with 32 of them.
  for (int colorants : {31, 32, 40}) {
    std::string names;
    for (int i = 0; i < colorants; ++i) names += "/C" + std::to_string(i) + " ";
    // The function has a single input whatever the number of colorants. That is enough here, where
    // spaces are made but no colour is converted.
    objects[colorants] = "[/DeviceN [" + names + "] /DeviceRGB 5 0 R]";
  }
  Open("<< >>", objects);
  Clr* spot = SpaceOf(6);
  EXPECT_EQ(spot->Family(), kClrSeparation);
  const char* name = nullptr;
  // The name comes without its slash, and it is read before the space is released.
  spot->GetColorantNames(&name, 1);
  EXPECT_STREQ(name, "Gold");
  spot->Release();
  // 31 colorants are the most that is accepted, and 32 the first number refused.
  Clr* widest = SpaceOf(31);
  EXPECT_EQ(widest->NComponents(), 31);
  widest->Release();
  EXPECT_EQ(Raised([&] { SpaceOf(32); }), "LimitCheck") << "32 colorants are refused, not fatal";
  EXPECT_EQ(Raised([&] { SpaceOf(40); }), "LimitCheck");
  EXPECT_EQ(Raised([&] { SpaceOf(7); }), "SyntaxError") << "no tint transform";
  EXPECT_EQ(Raised([&] { SpaceOf(8); }), "SyntaxError");
  EXPECT_EQ(Raised([&] { SpaceOf(9); }), "SyntaxError");
}

TEST_F(ResourcesTest, NChannelColorantsFromTheirSeparations) {
  Open("<< >>", {{5, Tint(3)},
                 {6, "[/Separation /A /DeviceRGB 5 0 R]"},
                 {7, "[/Separation /B /DeviceRGB 5 0 R]"},
                 {8, "[/DeviceN [/A /B] /DeviceRGB 5 0 R << /Subtype /NChannel /Colorants << /A 6 0 R /B 7 0 R >> >>]"}});
  Clr* plain = SpaceOf(8);
  EXPECT_EQ(gco_Cast<ClrDevSeps>(plain), nullptr) << "the option is off by default";
  plain->Release();
  rt_Options::SetBool("PdfDeviceNColorants", true);
  // With the cache in use, the space made above for the same array could come back, built while
  // the option was off.
  res_->SetUseCache(0);
  Clr* joined = SpaceOf(8);
  rt_Options::SetBool("PdfDeviceNColorants", false);
  EXPECT_NE(gco_Cast<ClrDevSeps>(joined), nullptr);
  joined->Release();
}

TEST_F(ResourcesTest, IccBasedFallbacksAndBlocking) {
  const std::string junk = "not a profile, just bytes of no use to a colour manager at all......";
  // The bytes are the same in all four streams, so the outcome depends on /Alternate and /N alone.
  // The alternate is used even though its four components differ from /N 3.
  Open("<< >>", {{5, Stream(junk, "/N 3 /Alternate /DeviceCMYK")},
                 {6, Stream(junk, "/N 4")},
                 {7, Stream(junk, "/N 2")},
                 {8, Stream(junk, "")},
                 {15, "[/ICCBased 5 0 R]"},
                 {16, "[/ICCBased 6 0 R]"},
                 {17, "[/ICCBased 7 0 R]"},
                 {18, "[/ICCBased 8 0 R]"}});
  Clr* alternate = SpaceOf(15);
  EXPECT_EQ(alternate->DeviceFamily(), kClrCmyk) << "an unusable profile gives its alternate";
  // Without an alternate, /N 4 chooses a device space of four components.
  Clr* byCount = SpaceOf(16);
  EXPECT_EQ(byCount->NComponents(), 4);
  EXPECT_EQ(Raised([&] { SpaceOf(17); }), "SyntaxError") << "no device space of 2 components";
  // With neither /N nor an alternate there is nothing to choose a space by.
  EXPECT_EQ(Raised([&] { SpaceOf(18); }), "SyntaxError");
  alternate->Release();
  byCount->Release();

  gco_Release(res_);
  // The option is on only while the resources are made, and the space asked for afterwards is
  // still blocked. So PdfRes takes the setting over when it is created, and resources made earlier
  // would not see the change.
  rt_Options::SetBool("PdfBlockICC", true);
  res_ = PdfRes::ForPage(doc_->GetPage(0));
  rt_Options::SetBool("PdfBlockICC", false);
  Clr* calRgb = Space("[/CalRGB << /WhitePoint [0.9505 1 1.089] >>]");
  EXPECT_EQ(calRgb->Family(), kClrRgb) << "blocked: a plain RGB space";
  calRgb->Release();
}

TEST_F(ResourcesTest, CachedSpacesAreClones) {
  Open("<< /ColorSpace << /CS 5 0 R >> >>", {{5, "[/Indexed /DeviceGray 1 <00FF>]"}});
  Clr* first = Space("/CS");
  Clr* second = Space("/CS");
  // The cached space hangs on the array object itself, not on the name /CS. This pointer is
  // borrowed from the array and is not released here.
  auto* attached = gco_Cast<Clr>(doc_->Get(5)->AsArray()->GetAttached());
  ASSERT_NE(attached, nullptr);
  // Each caller gets its own copy, distinct from the cached one and from the other caller's, and
  // releases it separately.
  EXPECT_NE(first, second);
  EXPECT_NE(attached, first);
  EXPECT_NE(attached, second);
  EXPECT_EQ(attached->Family(), kClrIndexed);
  first->Release();
  second->Release();
}

}  // namespace
