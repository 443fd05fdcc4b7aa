/*
 * Builds filter chains by PDF filter name and checks what comes out of them, or that they raise a
 * syntax error. A small in-memory dictionary stands in for the decode parameters and for the
 * stream dictionary, the two sources FFs_AddFilter is given. Chain stacks reading filters over a
 * buffer, and RaisesSyntaxError does the same in either direction, expecting failure.
 * FFs_AddFilter takes over the caller's reference to the stream below, so a finished chain is
 * released once, through its outermost filter.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/ffsccitt.h"
#include "pdfengine/ffs/ffschain.h"
#include "pdfengine/ffs/ffsflate.h"
#include "pdfengine/ffs/ffsjpeg.h"
#include "pdfengine/ffs/ffspred.h"
#include "pdfengine/gco/errmgr.h"
#include "support/pdfengine/EngineFixture.h"
#include "StreamHelpers.h"

namespace pdfengine {
namespace {

using ChainTest = testsupport::EngineFixture;
using ffstest::DecodeWith;
using ffstest::EncodeWith;

// A dictionary of integers, booleans and names.
class Dict : public FFsFilterParams {
 public:
  Dict() = default;
  Dict(std::initializer_list<std::pair<const std::string, std::string>> entries) : fEntries(entries) {}
  // A name or a boolean counts as no integer, so a wrongly typed entry looks the same as an absent
  // one, and *out keeps what it held.
  bool Integer(const char* key, int32_t* out) const override {
    auto it = fEntries.find(key);
    if (it == fEntries.end() || it->second.empty() || it->second[0] == '/' || it->second == "true" || it->second == "false") {
      return false;
    }
    *out = std::stoi(it->second);
    return true;
  }
  bool Boolean(const char* key, bool* out) const override {
    auto it = fEntries.find(key);
    if (it == fEntries.end() || (it->second != "true" && it->second != "false")) return false;
    *out = it->second == "true";
    return true;
  }
  // The pointer leads past the slash into the map's own string, so it is good only while the
  // dictionary lives: "/DeviceRGB" gives "DeviceRGB".
  const char* Name(const char* key) const override {
    auto it = fEntries.find(key);
    return it == fEntries.end() || it->second[0] != '/' ? nullptr : it->second.c_str() + 1;
  }

 private:
  // Values stay text and their spelling gives the type: "12" is an integer, "true" a boolean,
  // "/DeviceRGB" a name.
  std::map<std::string, std::string> fEntries;
};

// The chain of the names over a reader of the bytes, read where they are (they outlive the
// chain); the caller releases it.
FFs* Chain(std::string_view bytes, std::initializer_list<const char*> names, const Dict* parms, const Dict& dict = Dict()) {
  FFs* chain = FFsBuf::New(bytes.data(), static_cast<int32_t>(bytes.size()));
  for (const char* name : names) chain = FFs_AddFilter(chain, name, parms, dict, FFS_READ);
  return chain;
}

bool RaisesSyntaxError(std::initializer_list<const char*> names, const Dict* parms, const Dict& dict = Dict(),
                       uint32_t mode = FFS_READ) {
  FFs* chain = mode == FFS_READ ? static_cast<FFs*>(ffstest::Reader("")) : FFsBuf::NewOwnedWriter();
  try {
    for (const char* name : names) chain = FFs_AddFilter(chain, name, parms, dict, mode);
  } catch (const EngineException& error) {
    // An engine error of another name gives false, so a test cannot pass on an unrelated failure.
    return error.Name() == ErrorCode<PdfException>(PdfException::SyntaxError);
  }
  chain->Release();
  return false;
}

TEST_F(ChainTest, NamesAndAbbreviations) {
  ASSERT_NE(FFs_FilterNamed("/FlateDecode"), nullptr);
  // Equal pointers show that the abbreviation and the full name lead to one and the same entry.
  EXPECT_EQ(FFs_FilterNamed("Fl"), FFs_FilterNamed("FlateDecode"));
  EXPECT_EQ(FFs_FilterNamed("/AHx")->kind, FFsFilterKind::AsciiHex);
  EXPECT_EQ(FFs_FilterNamed("flatedecode"), nullptr) << "names are exact";
  EXPECT_TRUE(RaisesSyntaxError({"/Crypt"}, nullptr));
  EXPECT_TRUE(RaisesSyntaxError({"/Unknown"}, nullptr));
  FFs* chain = Chain("414243>", {"/AHx"}, nullptr);
  EXPECT_EQ(ffstest::Drain(chain), "ABC");
  chain->Release();
}

TEST_F(ChainTest, PredictorsFollowTheirParameters) {
  const Dict parms{{"Predictor", "12"}, {"Columns", "5"}};
  FFs* chain = Chain("", {"/FlateDecode"}, &parms);
  auto* predictor = gco_Cast<FFsPngPre>(chain);
  ASSERT_NE(predictor, nullptr) << "Flate, then the PNG predictor";
  // The size is 5 * 1 * 8 / 8 = 5 bytes, so the filter-type byte in front of a PNG row is not
  // counted in it.
  EXPECT_EQ(predictor->BufferSize, 5) << "5 columns, 1 colour, 8 bits";
  EXPECT_NE(gco_Cast<FFsFlate>(predictor->Base()), nullptr);
  chain->Release();
  chain = Chain("", {"/FlateDecode"}, nullptr);
  EXPECT_NE(gco_Cast<FFsFlate>(chain), nullptr) << "no parameters, no predictor";
  chain->Release();
  const Dict tiff{{"Predictor", "2"}, {"Colors", "3"}, {"Columns", "4"}};
  chain = Chain("", {"/LZWDecode"}, &tiff);
  EXPECT_NE(gco_Cast<FFsTiffP2>(chain), nullptr);
  chain->Release();
  // 5 lies between TIFF prediction (2) and the PNG predictors (10 to 15), so it stands for
  // neither.
  const Dict between{{"Predictor", "5"}}, negative{{"Predictor", "12"}, {"Colors", "-1"}};
  EXPECT_TRUE(RaisesSyntaxError({"/FlateDecode"}, &between));
  EXPECT_TRUE(RaisesSyntaxError({"/LZWDecode"}, &negative));
  EXPECT_TRUE(RaisesSyntaxError({"/FlateDecode"}, &tiff, Dict(), FFS_WRITE)) << "TIFF prediction only reads";
}

TEST_F(ChainTest, ChainsRunInTheirOrderBothWays) {
  const std::string text(5000, 'q');
  const Dict parms{{"Predictor", "15"}, {"Columns", "50"}};
  const std::string coded = EncodeWith(text, [&](FFs* sink) {
    // FFs_AddFilter consumes a reference, while EncodeWith goes on using the sink; without this
    // one the chain's release would take away EncodeWith's own.
    sink->AddRef();
    FFs* chain = FFs_AddFilter(sink, "/ASCII85Decode", &parms, Dict(), FFS_WRITE);
    // Flate is added last and so is outermost: written text passes the predictor and Flate before
    // ASCII85. The reader below names the filters in the same order and undoes ASCII85 first.
    return FFs_AddFilter(chain, "/FlateDecode", &parms, Dict(), FFS_WRITE);
  });
  EXPECT_EQ(coded.substr(coded.size() - 2), "~>") << "the first filter's encoding is what is stored";
  FFs* chain = Chain(coded, {"/A85", "/Fl"}, &parms);
  EXPECT_EQ(ffstest::Drain(chain), text);
  chain->Release();
}

TEST_F(ChainTest, ImageFiltersTakeTheStreamDictionary) {
  // The dictionary is a temporary that is gone after this statement, so the filter must hold its
  // own values. Width is 8, yet Columns stays at its default of 1728: only the height is taken
  // over.
  FFs* chain = Chain("", {"/CCITTFaxDecode"}, nullptr, Dict{{"Height", "33"}, {"Width", "8"}});
  auto* ccitt = gco_Cast<FFsCcitt>(chain);
  ASSERT_NE(ccitt, nullptr);
  EXPECT_EQ(ccitt->GetParams().Rows, 33) << "rows from the image's height";
  EXPECT_EQ(ccitt->GetParams().Columns, 1728);
  EXPECT_EQ(ccitt->GetParams().EndOfBlock, 1);
  chain->Release();
  const Dict rgb{{"Width", "4"}, {"Height", "2"}, {"ColorSpace", "/DeviceRGB"}};
  // 4 by 2 pixels of three colours make the 24 bytes.
  const std::string jpeg = EncodeWith(std::string(24, 'x'), [&](FFs* sink) {
    sink->AddRef();
    return FFs_AddFilter(sink, "/DCTDecode", nullptr, rgb, FFS_WRITE);
  });
  EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
  EXPECT_TRUE(RaisesSyntaxError({"/DCTDecode"}, nullptr, Dict{{"ColorSpace", "/Indexed"}}, FFS_WRITE));
  EXPECT_TRUE(RaisesSyntaxError({"/JPXDecode"}, nullptr, Dict(), FFS_WRITE)) << "JPX only reads";
  // Flate, then DCT: the JPEG data inside Flate data.
  const std::string flated = EncodeWith(jpeg, [](FFs* sink) { return FFsFlate::New(sink, FFS_WRITE); });
  chain = Chain(flated, {"/FlateDecode", "/DCTDecode"}, nullptr);
  // Only the length is compared, as JPEG does not keep the samples exactly; the picture's size
  // comes from the JPEG data, since no dictionary is given.
  EXPECT_EQ(ffstest::Drain(chain).size(), 24u);
  chain->Release();
}

}  // namespace
}  // namespace pdfengine
