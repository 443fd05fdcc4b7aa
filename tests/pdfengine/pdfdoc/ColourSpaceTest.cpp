/*
 * Converts colours through the spaces a PDF file can define and checks them against transicc,
 * Ghostscript or values worked out by hand. The fixture turns PDF source into an object of a fresh
 * document, from which ICC, Lab, CalRGB and CalGray spaces and tint functions are made.
 * Separations are then built from a tint function and an alternate space, and the DeviceN and
 * joined spaces from those. A colour is set on a space first and then read as RGB, or as values of
 * its base space.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PdfFiles.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/clrcmmi.h"
#include "pdfengine/gfx/clrcms.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/gfx/clrsep.h"
#include "pdfengine/pdfdoc/clricc.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdffunc.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "support/CommandOutput.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;
using pdftest::PdfFile;

const std::string kIcc = "/usr/share/color/icc/";

// A file that is missing or cannot be read gives an empty string.
std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string Stream(const std::string& data, const std::string& dict) {
  return "<< /Length " + std::to_string(data.size()) + " " + dict + " >>\nstream\n" + data + "\nendstream";
}

// transicc's float answer (RGB 0-255) for a colour given in its float form.
std::vector<double> Transicc(const std::string& options, const std::string& colour) {
  // Errors of the tool are dropped, so a missing transicc or profile gives an empty list, which
  // callers catch by checking the count.
  std::istringstream out(testsupport::CommandOutput("printf '" + colour + "\\n' | transicc -n " + options + " 2>/dev/null"));
  std::vector<double> values;
  for (double v; out >> v;) values.push_back(v);
  return values;
}

class ColourSpaceTest : public testsupport::EngineFixture {
 protected:
  void TearDown() override {
    gco_Release(doc_);
    // Drops the current colour manager, so a test does not go on with one that an earlier test
    // used.
    ColorMgr_ReleaseCurrent();
    EngineFixture::TearDown();
  }
  // Each call replaces the document of the call before. What a test made from an earlier object,
  // such as a tint function, is used on after that; the plain item is not.
  PdfItem* Object(const std::map<int, std::string>& objects, int number = 3) {
    PdfFile f;
    pdftest::AddPages(f, "<< /Type /Pages /Kids [] /Count 0 >>");
    for (const auto& [n, body] : objects) f.objects[n] = body;
    gco_Release(doc_);
    doc_ = pdftest::OpenBytes(folder_, f.Build());
    return doc_->Get(number);
  }
  // Wraps an installed profile in a stream whose /N is `n`, right or wrong. The result is null
  // when the space is refused.
  Clr* Icc(const std::string& profile, int n) {
    return ClrIcc_New(Object({{3, Stream(FileBytes(kIcc + profile), "/N " + std::to_string(n))}})->AsStream());
  }
  PdfDoc* doc_ = nullptr;
  testsupport::ScratchFolder folder_;
};

TEST_F(ColourSpaceTest, IccBasedColoursConvertLikeTransicc) {
  Clr* cmyk = Icc("ghostscript/ps_cmyk.icc", 4);
  ASSERT_NE(cmyk, nullptr);
  EXPECT_EQ(cmyk->Family(), kClrIccBased);
  EXPECT_EQ(cmyk->NComponents(), 4);
  // Components run from 0 to 1 here, while transicc takes CMYK in percent and answers RGB from 0
  // to 255, hence "10 70 20 30" and the factor of 255 below.
  double values[4] = {0.1, 0.7, 0.2, 0.3}, rgb[3];
  cmyk->SetValues(4, values);
  cmyk->GetRgb(rgb);
  // The output is the manager's sRGB profile, written out for transicc to read.
  ColorProfile* srgb = ColorMgr_Current()->LoadProfile("sRGB");
  const std::string output = folder_.Native("srgb.icc");
  ASSERT_TRUE(srgb->Save(output.c_str()));
  srgb->Release();
  std::vector<double> expected = Transicc("-t 0 -i " + kIcc + "ghostscript/ps_cmyk.icc -o " + output, "10 70 20 30");
  ASSERT_EQ(expected.size(), 3u);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(rgb[c] * 255, expected[c], 1.0) << c;
  // The number of values has to match the space; three for a space of four components raises an
  // exception.
  EXPECT_THROW(cmyk->SetValues(3, values), EngineException);
  cmyk->Release();
}

TEST_F(ColourSpaceTest, ACountOtherThanTheProfilesIsRefused) {
  // A stream that cannot serve as a profile is answered with null and not with an exception, so a
  // caller has to check the result. That holds for a count too low, a count far too high and data
  // that is no profile.
  EXPECT_EQ(Icc("ghostscript/ps_cmyk.icc", 3), nullptr);
  EXPECT_EQ(Icc("ghostscript/ps_cmyk.icc", 40), nullptr);
  EXPECT_EQ(ClrIcc_New(Object({{3, Stream("not a profile at all, but long enough to have a header of some sort "
                                          "and then more bytes of nothing in particular to read as tags",
                                          "/N 3")}})->AsStream()),
            nullptr);
}

TEST_F(ColourSpaceTest, LabProfileMakesALabSpace) {
  Clr* lab = Icc("ghostscript/lab.icc", 3);
  ASSERT_NE(lab, nullptr);
  // The family comes from what the profile holds, so a Lab profile in an ICCBased stream does not
  // report kClrIccBased.
  EXPECT_EQ(lab->Family(), kClrLab);
  double ranges[6];
  EXPECT_TRUE(lab->GetRanges(ranges));
  // Pairs of least and greatest value, for L*, a* and b* in turn.
  EXPECT_EQ(std::vector<double>(ranges, ranges + 6), (std::vector<double>{0, 100, -128, 127, -128, 127}));
  double white[3] = {100, 0, 0}, stored[3], rgb[3];
  // Values are set and read back in L*a*b* units, not scaled to 0 to 1.
  lab->SetValues(3, white);
  lab->GetValues(stored);
  EXPECT_EQ(std::vector<double>(stored, stored + 3), std::vector<double>(white, white + 3));
  lab->GetRgb(rgb);
  for (double c : rgb) EXPECT_GT(c, 0.97);
  lab->Release();

  Clr* calLab = ClrIccLab_New(Object({{3, "<< /WhitePoint [0.9642 1 0.8249] >>"}})->AsDictionary());
  ASSERT_NE(calLab, nullptr);
  double red[3] = {53.24, 80.09, 67.2};  // sRGB red in L*a*b* (D50 adapted values differ little)
  calLab->SetValues(3, red);
  calLab->GetRgb(rgb);
  // The bounds are loose because the red given is only close to sRGB red under this white point.
  EXPECT_GT(rgb[0], 0.9);
  EXPECT_LT(rgb[1], 0.25);
  calLab->Release();
}

TEST_F(ColourSpaceTest, CalRgbWithoutMatrixOrGammaIsTheIdentity) {
  std::string white = "/WhitePoint [0.9642 1 0.8249] ";
  // `bare` leaves out both entries, `spelled` writes out their defaults and `other` changes only
  // the gamma. The first two have to give the same numbers exactly. Each is converted after the
  // fixture has moved on to another document.
  Clr* bare = ClrIccRgb_New(Object({{3, "<< " + white + ">>"}})->AsDictionary());
  Clr* spelled = ClrIccRgb_New(Object({{3, "<< " + white + "/Matrix [1 0 0 0 1 0 0 0 1] /Gamma [1 1 1] >>"}})->AsDictionary());
  Clr* other = ClrIccRgb_New(Object({{3, "<< " + white + "/Gamma [2.2 2.2 2.2] >>"}})->AsDictionary());
  ASSERT_TRUE(bare && spelled && other);
  EXPECT_EQ(bare->Family(), kClrCalRgb);
  double values[3] = {0.3, 0.4, 0.2}, a[3], b[3], c[3];
  for (auto [space, out] : {std::pair{bare, a}, std::pair{spelled, b}, std::pair{other, c}}) {
    space->SetValues(3, values);
    space->GetRgb(out);
  }
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(a[i], b[i]);
  EXPECT_GT(std::fabs(a[1] - c[1]), 0.05) << "a gamma of 2.2 is not the default";
  for (Clr* space : {bare, spelled, other}) space->Release();
  Clr* gray = ClrIccGray_New(Object({{3, "<< /WhitePoint [0.9642 1 0.8249] /Gamma 2.2 >>"}})->AsDictionary());
  ASSERT_NE(gray, nullptr);
  EXPECT_EQ(gray->Family(), kClrCalGray);
  gray->Release();
}

TEST_F(ColourSpaceTest, CloneConvertsAfterItsOriginIsReleased) {
  Clr* origin = Icc("colord/AdobeRGB1998.icc", 3);
  ASSERT_NE(origin, nullptr);
  double values[3] = {0.9, 0.1, 0.4}, before[3], after[3];
  origin->SetValues(3, values);
  origin->GetRgb(before);
  // The clone is taken before the origin goes, and from then on it has to keep alive whatever the
  // conversion needs.
  auto* clone = static_cast<ClrCms*>(origin->Clone());
  origin->Release();
  // Changing the mode must not change the colour: stroke gives the same RGB as the origin's
  // starting mode.
  clone->SetMode(kClrStroke);
  clone->SetValues(3, values);
  clone->GetRgb(after);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(after[c], before[c], 1e-9);
  // The same colour in bytes: 0.9, 0.1 and 0.4 times 255 are 229.5, 25.5 and 102. The rounding of
  // the first two is why the row may be off by 1.
  uint8_t row[3] = {230, 25, 102}, out[3];
  clone->ConvertRow8(row, out, 1);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(out[c], before[c] * 255, 1.0);
  clone->Release();
}

TEST_F(ColourSpaceTest, BlockedImagesUseTheDevicePath) {
  // The option is on only while the space is made. The image row further down is converted after
  // it is off again and still skips the profile, so the space keeps what it read at the start.
  // Turning it off before the assertion also keeps it from reaching other tests.
  rt_Options::SetBool("PdfBlockICC[All][Image]", true);
  auto* space = static_cast<ClrCms*>(Icc("colord/AdobeRGB1998.icc", 3));
  rt_Options::SetBool("PdfBlockICC[All][Image]", false);
  ASSERT_NE(space, nullptr);
  uint8_t row[3] = {30, 200, 90}, fill[3], image[3];
  // The mode has not been set yet, so this row goes through the profile.
  space->ConvertRow8(row, fill, 1);
  space->SetMode(kClrImage);
  space->ConvertRow8(row, image, 1);
  EXPECT_EQ(std::vector<int>(image, image + 3), std::vector<int>(row, row + 3)) << "plain DeviceRGB";
  EXPECT_NE(std::vector<int>(fill, fill + 3), std::vector<int>(row, row + 3)) << "through the profile";
  double values[3] = {0.2, 0.5, 0.9}, rgb[3];
  space->SetValues(3, values);
  space->GetRgb(rgb);
  // In image mode single colours skip the profile too, and come back within one step of 16 bits.
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(rgb[c], values[c], 1.0 / 65535);
  space->Release();
}

// A type 2 function from tint to the colour given (full strength at tint 1).
std::string Tint(const std::string& full, int count) {
  // An exponent of 1 makes the function linear from all zeros, so "0 1 0.5 0" at tint 0.5 gives 0
  // 0.5 0.25 0. `count` has to equal the number of values in `full`, as C0 and C1 need the same
  // length.
  std::string zeros;
  for (int i = 0; i < count; ++i) zeros += "0 ";
  return "<< /FunctionType 2 /Domain [0 1] /C0 [" + zeros + "] /C1 [" + full + "] /N 1 >>";
}

TEST_F(ColourSpaceTest, SeparationSamplesItsTintOnce) {
  Clr* cmyk = Clr_DeviceSpace(4);
  Function* tint = PdfFunc_Get(Object({{3, Tint("0 1 0.5 0", 4)}}));
  // The name None is recognised in lower case as well.
  Clr* none = Clr_NewSeparation("/none", cmyk, tint);
  EXPECT_TRUE(none->IsNone());
  none->Release();
  Clr* spot = Clr_NewSeparation("/Spot", cmyk, tint);
  EXPECT_EQ(spot->Family(), kClrSeparation);
  const char* name = nullptr;
  EXPECT_EQ(spot->GetColorantNames(&name, 1), 1);
  // The name comes back without its slash.
  EXPECT_STREQ(name, "Spot");
  double half = 0.5, values[4];
  spot->SetValues(1, &half);
  spot->BaseColor()->GetValues(values);
  // The tint function is sampled into a table of 256 entries. 0.5 * 255 is 127.5, which picks
  // entry 128, so the answer is 128/255 and not 0.5.
  EXPECT_DOUBLE_EQ(values[1], 128 / 255.0) << "entry 128";
  // The table holds whole bytes, so the expected value is cut to one in the same way.
  EXPECT_DOUBLE_EQ(values[2], static_cast<int>(255 * (128 / 255.0 * 0.5)) / 255.0);
  // One pixel of one 16-bit component goes in and four come out, two bytes each. Bytes 2 and 3 are
  // the second component, magenta, at full strength.
  uint8_t row16[2] = {0xff, 0xff}, out16[8];
  static_cast<ClrIndirect*>(spot)->ConvertRow16(row16, out16, 1);
  EXPECT_EQ(out16[2], 255);
  EXPECT_EQ(out16[3], 255);
  spot->Release();
  tint->Release();
  cmyk->Release();
}

// In CMYK the inks are added: half of cyan and all of magenta give 0.5 1 0 0. In RGB it is the
// distance from white that adds up: two inks with red at 0.5 each take away 0.5, which leaves 0,
// where multiplying would leave 0.25.
TEST_F(ColourSpaceTest, DeviceNMixesItsColorantsInks) {
  struct Case {
    int alternate;
    const char* first;
    const char* second;
    std::vector<double> tints;
    std::vector<double> expected;
  } cases[] = {
      {4, "1 0 0 0", "0 1 0 0", {0.5, 1}, {0.5, 1, 0, 0}},
      {3, "0.5 1 1", "0.5 1 1", {1, 1}, {0, 1, 1}},
  };
  for (const Case& c : cases) {
    Clr* alternate = Clr_DeviceSpace(c.alternate);
    // The second Object call releases the document of the first, and the first function is still
    // used afterwards.
    Function* tints[2] = {PdfFunc_Get(Object({{3, Tint(c.first, c.alternate)}})),
                          PdfFunc_Get(Object({{3, Tint(c.second, c.alternate)}}))};
    Clr* seps[2] = {Clr_NewSeparation("/A", alternate, tints[0]), Clr_NewSeparation("/B", alternate, tints[1])};
    const char* names[2] = {"/A", "/B"};
    ClrDevSeps* dev = ClrDevSeps::New(ClrDevSeps::Class(), names, seps, 2, alternate);
    dev->SetValues(2, c.tints.data());
    std::vector<double> values(static_cast<size_t>(c.alternate));
    dev->BaseColor()->GetValues(values.data());
    // One step of a byte is allowed since tints go through 8-bit tables: 0.5 comes back as
    // 128/255, about 0.502.
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], c.expected[i], 1.0 / 255) << i;
    dev->Release();
    for (Clr* s : seps) s->Release();
    // Every object made above is released by the test itself, since handing it to a separation or
    // to the DeviceN space does not give up the test's reference.
    for (Function* f : tints) f->Release();
    alternate->Release();
  }
}

// The tint procedure, run by Ghostscript, gives the CMYK of the ink mixing.
TEST_F(ColourSpaceTest, TintProcedureAgreesWithGhostscript) {
  if (testsupport::CommandOutput("command -v gs").empty()) GTEST_SKIP() << "gs (ghostscript) is missing";
  Clr* cmyk = Clr_DeviceSpace(4);
  Function* tints[3] = {PdfFunc_Get(Object({{3, Tint("1 0 0 0", 4)}})), PdfFunc_Get(Object({{3, Tint("0 0.6 0.2 0", 4)}})),
                        PdfFunc_Get(Object({{3, Tint("0 0 0 0.5", 4)}}))};
  Clr* seps[3] = {Clr_NewSeparation("/A", cmyk, tints[0]), Clr_NewSeparation("/B", cmyk, tints[1]),
                  Clr_NewSeparation("/C", cmyk, tints[2])};
  const char* names[3] = {"/A", "/B", "/C"};
  ClrDevSeps* dev = ClrDevSeps::New(ClrDevSeps::Class(), names, seps, 3, cmyk);
  FFsBuf* buffer = FFsBuf::NewWriter();
  dev->WritePostScript(buffer);
  int32_t size = 0;
  // The bytes become the caller's and are freed with rt_free. They are copied by their size, with
  // no reliance on a closing zero.
  uint8_t* bytes = buffer->GetBuffer(&size, nullptr);
  std::string procedure(reinterpret_cast<char*>(bytes), static_cast<size_t>(size));
  rt_free(bytes);
  buffer->Release();
  for (std::vector<double> t : {std::vector<double>{0.5, 0.25, 1}, std::vector<double>{1, 1, 0.2}}) {
    // The procedure is text in braces, so it is pushed and then run with exec. The first set of
    // tints, 0.5 0.25 1, should print 0.5, 0.15, 0.05 and 0.5.
    std::string program = std::to_string(t[0]) + " " + std::to_string(t[1]) + " " + std::to_string(t[2]) + " " + procedure +
                          " exec 4 array astore { = } forall";
    std::istringstream out(testsupport::CommandOutput("gs -q -dNODISPLAY -dBATCH -dNOPAUSE -c '" + program + "' 2>&1"));
    std::vector<double> gs;
    for (double v; out >> v;) gs.push_back(v);
    dev->SetValues(3, t.data());
    double mixed[4];
    dev->BaseColor()->GetValues(mixed);
    ASSERT_EQ(gs.size(), 4u) << program;
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(gs[c], std::min(1.0, mixed[c]), 0.005) << c;
  }
  dev->Release();
  for (Clr* s : seps) s->Release();
  for (Function* f : tints) f->Release();
  Clr* rgb = Clr_DeviceSpace(3);
  Clr* none = ClrNone::New();
  const char* one[1] = {"/None"};
  // &none serves as an array of one space.
  ClrDevSeps* overRgb = ClrDevSeps::New(ClrDevSeps::Class(), one, &none, 1, rgb);
  FFsBuf* sink = FFsBuf::NewWriter();
  EXPECT_THROW(overRgb->WritePostScript(sink), EngineException) << "only a CMYK alternate has a procedure";
  int32_t ignored = 0;
  // The buffer is still emptied and its bytes freed after the exception.
  rt_free(sink->GetBuffer(&ignored, nullptr));
  sink->Release();
  overRgb->Release();
  none->Release();
  rgb->Release();
  cmyk->Release();
}

TEST_F(ColourSpaceTest, JoinedSpacesCarryProcessComponents) {
  Clr* cmyk = Clr_DeviceSpace(4);
  Function* tint = PdfFunc_Get(Object({{3, Tint("0 1 0 0", 4)}}));
  Clr* spot = Clr_NewSeparation("/Spot", cmyk, tint);
  const char* names[1] = {"/Spot"};
  ClrDevSeps* dev = ClrDevSeps::New(ClrDevSeps::Class(), names, &spot, 1, cmyk);
  // One byte an entry for the spot palette, falling from 255, and four for the process palette,
  // where only black rises. Entry 10 is thus spot 245 and black 10.
  std::vector<uint8_t> tints(256), process(256 * 4);
  for (int i = 0; i < 256; ++i) {
    tints[i] = static_cast<uint8_t>(255 - i);
    process[4 * i + 3] = static_cast<uint8_t>(i);
  }
  ClrIndex* indexed = ClrIndex::New(ClrIndex::Class(), dev, 256, tints.data(), 0);
  ClrIndex* other = ClrIndex::New(ClrIndex::Class(), cmyk, 256, process.data(), 0);
  // Join takes over the references it is given: the test never releases the two palettes and adds
  // a reference to cmyk to keep its own. The same is done below for the call that raises.
  gco_AddRef(cmyk);
  Clr* joined = ClrDevJoin::Join(indexed, other, cmyk);
  ASSERT_NE(joined, nullptr);
  auto* palette = static_cast<ClrIndex*>(joined);
  uint8_t entry[5];
  // A joined entry is the spot tint followed by the four process components.
  ASSERT_EQ(palette->GetEntry(10, entry), 5);
  EXPECT_EQ(entry[0], 245);
  EXPECT_EQ(entry[1] + entry[2] + entry[3], 0);
  EXPECT_NEAR(entry[4], 10, 1);
  auto* join = static_cast<ClrDevJoin*>(palette->BaseColor());
  FFsBuf* out = FFsBuf::NewWriter();
  join->WritePostScript(out);
  int32_t size = 0;
  uint8_t* bytes = out->GetBuffer(&size, nullptr);
  // The stack holds the tint and then C, M, Y and K. The roll of five by -1 brings the tint to the
  // top and pop removes it, leaving the four process values in order.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), static_cast<size_t>(size)), "{\n5 -1 roll\npop\n}\n");
  rt_free(bytes);
  out->Release();
  // The process components pass through the dropper; the spot tint is dropped.
  double values[5] = {1, 0.2, 0.4, 0.6, 0.8}, base[4];
  join->SetValues(5, values);
  join->BaseColor()->GetValues(base);
  EXPECT_EQ(std::vector<double>(base, base + 4), (std::vector<double>{0.2, 0.4, 0.6, 0.8}));
  // The palette and the join space were borrowed from this object, so this one release covers
  // them.
  joined->Release();

  ClrIndex* small = ClrIndex::New(ClrIndex::Class(), dev, 16, tints.data(), 0);
  ClrIndex* other2 = ClrIndex::New(ClrIndex::Class(), cmyk, 256, process.data(), 0);
  gco_AddRef(cmyk);
  EXPECT_THROW(ClrDevJoin::Join(small, other2, cmyk), EngineException) << "a palette of fewer than 256 entries";
  dev->Release();
  spot->Release();
  tint->Release();
  cmyk->Release();
}

TEST_F(ColourSpaceTest, ProfileNamesAreNotLookedUpInTheCurrentFolder) {
  const std::string here = folder_.Native("");
  // The file is a real profile under a name the lookup could match, so a null answer means that it
  // was not searched for here and not that it could not be read.
  const std::string profile = FileBytes(kIcc + "ghostscript/ps_rgb.icc");
  testsupport::WriteBytes(folder_.Native("nearby.icc"), profile);
  // getcwd allocates the string itself when given no buffer, so it is freed below with free.
  char* previous = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(here.c_str()), 0);
  ColorProfile* found = ColorMgr_Current()->LoadProfile("nearby");
  // The working folder belongs to the whole process, so it is put back before the result is
  // checked.
  ASSERT_EQ(chdir(previous), 0);
  free(previous);
  EXPECT_EQ(found, nullptr);
  gco_Release(found);
}

}  // namespace
