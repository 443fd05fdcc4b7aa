// The JBIG2Decode filter, checked pixel for pixel against Debian's jbig2dec: on the JBIG2 files
// of the shared test data and on streams of the test encoder (Jbig2Writer.h), each of which
// jbig2dec first proves by giving back its source bitmap.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Jbig2Writer.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/StreamHelpers.h"
#include "pdfengine/ffs/TiffStrip.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/imagebuf.h"
#include "pdfengine/jbig2/ffsjbig2.h"
#include "pdfengine/jbig2/jb2bmp.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;
using jbig2test::Bitmap;
using jbig2test::Segment;

const std::string kData = OXU_FIXTURES "/../../../shared/data/jbig2";

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every page a PBM file holds (jbig2dec writes the pages one after the other).
std::vector<Bitmap> ReadPbmPages(const std::string& bytes) {
  std::vector<Bitmap> pages;
  size_t at = 0;
  // The next number of a header, after white space.
  auto number = [&]() -> long {
    while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
    long value = -1;
    for (; at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])); ++at) {
      value = (value < 0 ? 0 : value * 10) + (bytes[at] - '0');
    }
    return value;
  };
  while (bytes.compare(at, 2, "P4") == 0) {
    at += 2;
    const long w = number(), h = number();
    ++at;  // the one white-space byte before the rows
    const size_t size = static_cast<size_t>((w + 7) / 8) * static_cast<size_t>(h);
    if (w < 0 || h < 0 || at + size > bytes.size()) break;
    pages.push_back(Bitmap::FromPacked(reinterpret_cast<const uint8_t*>(bytes.data() + at), static_cast<int>(w),
                                       static_cast<int>(h), false));
    at += size;
  }
  return pages;
}

// The pages jbig2dec decodes from an embedded stream (and its globals).
std::vector<Bitmap> Jbig2dec(const std::string& stream, const std::string& globals = "") {
  testsupport::ScratchFolder folder;
  std::ofstream(folder.Native("page.jb2"), std::ios::binary) << stream;
  std::string command = "jbig2dec -q -e -t pbm -o " + folder.Native("out.pbm") + " ";
  if (!globals.empty()) {
    std::ofstream(folder.Native("globals.jb2"), std::ios::binary) << globals;
    command += folder.Native("globals.jb2") + " ";
  }
  if (!ffstest::Run(command + folder.Native("page.jb2"))) return {};
  return ReadPbmPages(ReadBytes(folder.Native("out.pbm")));
}

class Jbig2Test : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    if (!ffstest::HaveTool("jbig2dec")) GTEST_SKIP() << "jbig2dec is missing";
  }

  // Every page the filter decodes, turned back to 1 for black.
  static std::vector<Bitmap> Decode(const std::string& stream, const std::string* globals = nullptr) {
    FFsBuf* source = FFsBuf::New(stream.data(), static_cast<int32_t>(stream.size()));
    FFs* g = globals ? FFsBuf::New(globals->data(), static_cast<int32_t>(globals->size())) : nullptr;
    std::vector<Bitmap> pages;
    FFsJBig2* filter = nullptr;
    try {
      filter = FFsJBig2::New(source, g);
      do {
        int32_t w = 0, h = 0;
        const uint8_t* rows = filter->GetImage(&w, &h);
        if (rows) pages.push_back(Bitmap::FromPacked(rows, w, h, true));
      } while (filter->NextPage());
    } catch (...) {
      gco_Release(filter);
      source->Release();
      throw;
    }
    filter->Release();
    source->Release();
    return pages;
  }

  // The error the decoding raises: "Name: message", or "" when it decodes.
  static std::string ErrorOf(const std::string& stream) {
    try {
      Decode(stream);
    } catch (const EngineException& e) {
      return std::string(e.Name()) + ": " + (e.Message() ? e.Message() : "");
    }
    return "";
  }
};

// A drawing with lines, a disc, speckle and repeated rows, for the coders to work on.
Bitmap Drawing(int w, int h, int seed) {
  Bitmap b(w, h);
  uint32_t r = static_cast<uint32_t>(seed) * 2654435761u + 1;
  for (int y = 0; y < h; ++y) {
    if (y % 9 == 4 && y > 0) {  // a row repeating the one above: typical prediction's case
      for (int x = 0; x < w; ++x) b.Set(x, y, b.Get(x, y - 1));
      continue;
    }
    for (int x = 0; x < w; ++x) {
      const int dx = x - w / 2, dy = y - h / 2;
      r = r * 1103515245u + 12345u;
      const bool disc = dx * dx + dy * dy < (h / 3) * (h / 3);
      const bool line = (x + 2 * y) % 23 < 2 || x == 5 || y == h - 3;
      b.Set(x, y, disc != line || (r >> 24) < 6);
    }
  }
  return b;
}

std::string Page(const Bitmap& region, const std::string& regionData, bool endOfPage) {
  std::string s = Segment(0, 48, jbig2test::PageInfo(region.width, region.height)) + Segment(1, 38, regionData);
  if (endOfPage) s += Segment(2, 49, "");
  return s;
}

TEST_F(Jbig2Test, SharedFilesDecodeAsJbig2decDoesOnEveryPage) {
  const char* files[] = {"002", "003", "005", "006", "20123110001", "20123110002", "20123110003", "20123110004",
                         "20123110005", "20123110006", "20123110007", "20123110008", "20123110009", "20123110010"};
  int checked = 0;
  for (const char* name : files) {
    const std::string file = ReadBytes(kData + "/" + name + ".jb2");
    if (file.empty()) continue;
    // The file header (identifier, flags, page count) goes; the segments are those of PDF.
    ASSERT_EQ(file.substr(0, 8), std::string("\x97JB2\r\n\x1A\n", 8)) << name;
    const std::string stream = file.substr(file[8] & 2 ? 9 : 13);
    const std::vector<Bitmap> expected = Jbig2dec(stream);
    ASSERT_FALSE(expected.empty()) << name;
    const std::vector<Bitmap> pages = Decode(stream);
    ASSERT_EQ(pages.size(), expected.size()) << name;
    for (size_t i = 0; i < pages.size(); ++i) EXPECT_TRUE(pages[i] == expected[i]) << name << " page " << i + 1;
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "the shared JBIG2 files are missing";
}

TEST_F(Jbig2Test, DamagedSharedFilesRaiseErrors) {
  for (const char* name : {"001", "21"}) {
    const std::string file = ReadBytes(kData + "/" + name + ".jb2");
    if (file.empty()) GTEST_SKIP() << "the shared JBIG2 files are missing";
    EXPECT_NE(ErrorOf(file), "") << name;
  }
}

TEST_F(Jbig2Test, GenericRegionsOfEveryTemplateWithAndWithoutTypicalPrediction) {
  const Bitmap source = Drawing(83, 57, 3);
  for (int t = 0; t < 4; ++t) {
    for (bool tpgdon : {false, true}) {
      SCOPED_TRACE("template " + std::to_string(t) + (tpgdon ? " TPGDON" : ""));
      // Without an end-of-page segment the page decoded so far is the page.
      const std::string stream = Page(source, jbig2test::GenericRegion(source, t, tpgdon), tpgdon);
      const std::vector<Bitmap> proof = Jbig2dec(stream);
      ASSERT_EQ(proof.size(), 1u);
      ASSERT_TRUE(proof[0] == source) << "the test encoder's stream";
      const std::vector<Bitmap> pages = Decode(stream);
      ASSERT_EQ(pages.size(), 1u);
      EXPECT_TRUE(pages[0] == source);
    }
  }
}

TEST_F(Jbig2Test, FilterBytesAreRowsWithZeroForBlack) {
  Bitmap source(10, 2);
  source.Set(0, 0);
  source.Set(9, 1);
  const std::string stream = Page(source, jbig2test::GenericRegion(source, 0, false), true);
  FFsBuf* in = FFsBuf::New(stream.data(), static_cast<int32_t>(stream.size()));
  FFsJBig2* filter = FFsJBig2::New(in, nullptr);
  in->Release();
  EXPECT_EQ(ffstest::Hex(ffstest::Drain(filter)), "7F FF FF BF");
  ImageBuffer* page = filter->GetPageImage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Info.Width, 10);
  EXPECT_EQ(page->Info.BitsPerComponent, 1);
  EXPECT_EQ(page->Row(1)[1], 0xBF);
  page->Release();
  filter->Release();
}

// T.6 data of a bitmap, coded by libtiff.
std::string G4Of(const Bitmap& b, testsupport::ScratchFolder& folder) {
  ffstest::TiffImage image;
  image.width = b.width;
  image.height = b.height;
  image.photometric = 0;  // 1 is black, as in JBIG2
  image.data = b.Packed();
  std::ofstream(folder.Native("plain.tif"), std::ios::binary) << ffstest::WriteTiff(image);
  if (!ffstest::Run("tiffcp -c g4 " + folder.Native("plain.tif") + " " + folder.Native("g4.tif"))) return "";
  return ffstest::ReadTiff(ReadBytes(folder.Native("g4.tif"))).data;
}

TEST_F(Jbig2Test, MmrGenericRegionsOfKnownAndUnknownLength) {
  if (!ffstest::HaveTool("tiffcp")) GTEST_SKIP() << "tiffcp is missing";
  testsupport::ScratchFolder folder;
  const Bitmap source = Drawing(131, 45, 5);
  const std::string g4 = G4Of(source, folder);
  ASSERT_FALSE(g4.empty());
  const std::string head = jbig2test::RegionInfo(source.width, source.height, 0, 0, 0) + '\x01';
  const std::string known = Page(source, head + g4, true);
  const std::vector<Bitmap> proof = Jbig2dec(known);
  ASSERT_EQ(proof.size(), 1u);
  ASSERT_TRUE(proof[0] == source);
  EXPECT_TRUE(Decode(known).at(0) == source);
  // An unknown length runs to the end of block; the data ends with 0x00 0x00 and the rows.
  std::string rows;
  jbig2test::Put32(rows, static_cast<uint32_t>(source.height));
  const std::string unknown = Segment(0, 48, jbig2test::PageInfo(source.width, source.height)) +
                              Segment(1, 38, head + g4 + std::string(2, '\0') + rows, {}, false, 0xFFFFFFFF) +
                              Segment(2, 49, "");
  EXPECT_TRUE(Decode(unknown).at(0) == source);
}

// Glyph-like symbols of a few sizes.
std::vector<Bitmap> Glyphs() {
  std::vector<Bitmap> glyphs;
  const int sizes[][2] = {{7, 9}, {5, 9}, {9, 12}, {3, 4}, {8, 9}, {6, 12}};
  for (int i = 0; i < 6; ++i) {
    Bitmap g = Drawing(sizes[i][0], sizes[i][1], 11 + i);
    g.Set(0, 0);
    glyphs.push_back(g);
  }
  return glyphs;
}

// The page a text region makes: the symbols ORed at their places.
Bitmap Composed(int w, int h, const std::vector<Bitmap>& symbols, const std::vector<jbig2test::Instance>& at) {
  Bitmap page(w, h);
  for (const auto& in : at) {
    const Bitmap& s = symbols[in.id];
    for (int y = 0; y < s.height; ++y) {
      for (int x = 0; x < s.width; ++x) {
        if (s.Get(x, y)) page.Set(in.x + x, in.y + y);
      }
    }
  }
  return page;
}

struct TextCase {
  const char* name;
  uint32_t dictionary, region;  // segment numbers: 300 and 70000 widen the referred-to numbers
  bool longForm;
  bool split;  // the symbols in two dictionaries, the region referring to both
};

TEST_F(Jbig2Test, SymbolDictionaryAndTextRegion) {
  const std::vector<Bitmap> glyphs = Glyphs();
  const TextCase cases[] = {{"short form", 1, 2, false, false},
                            {"two-byte numbers", 299, 300, false, false},
                            {"four-byte numbers", 69999, 70000, false, false},
                            {"long-form count", 1, 2, true, false},
                            {"two dictionaries", 3, 70000, false, true}};
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The dictionaries export their symbols by height; the region numbers them in that order,
    // the first dictionary's first.
    std::vector<Bitmap> symbols;
    std::string dictionaries;
    std::vector<uint32_t> referred;
    const size_t half = c.split ? 3 : glyphs.size();
    for (size_t from = 0, k = 0; from < glyphs.size(); from += half, ++k) {
      const std::vector<Bitmap> part(glyphs.begin() + from, glyphs.begin() + std::min(glyphs.size(), from + half));
      std::vector<int> order;
      const uint32_t number = c.dictionary + static_cast<uint32_t>(k);
      dictionaries += Segment(number, 0, jbig2test::SymbolDictionary(part, &order));
      for (int i : order) symbols.push_back(part[i]);
      referred.push_back(number);
    }
    // Seven referred-to segments (the page's among them), where jbig2dec, which takes
    // floor((count + 1) / 8) retention bytes, agrees with the standard's ceiling.
    if (c.longForm) referred.resize(7, 0);
    std::vector<jbig2test::Instance> instances;
    for (int i = 0; i < 23; ++i) {
      instances.push_back({(i * 7) % 6, 3 + (i % 8) * 12 + (i % 3), 2 + (i / 8) * 15});
    }
    const Bitmap expected = Composed(110, 50, symbols, instances);
    const std::string stream = Segment(0, 48, jbig2test::PageInfo(110, 50)) + dictionaries +
                               Segment(c.region, 6, jbig2test::TextRegion(110, 50, symbols, instances), referred,
                                       c.longForm) +
                               Segment(c.region + 1, 49, "");
    const std::vector<Bitmap> proof = Jbig2dec(stream);
    ASSERT_EQ(proof.size(), 1u);
    ASSERT_TRUE(proof[0] == expected) << "the test encoder's stream";
    EXPECT_TRUE(Decode(stream).at(0) == expected);
  }
}

TEST_F(Jbig2Test, GlobalsHoldTheDictionary) {
  const std::vector<Bitmap> glyphs = Glyphs();
  std::vector<int> order;
  const std::string globals = Segment(1, 0, jbig2test::SymbolDictionary(glyphs, &order));
  std::vector<Bitmap> symbols;
  for (int i : order) symbols.push_back(glyphs[i]);
  const std::vector<jbig2test::Instance> instances = {{0, 1, 1}, {5, 20, 3}, {2, 9, 20}};
  const std::string stream = Segment(2, 48, jbig2test::PageInfo(40, 40)) +
                             Segment(3, 6, jbig2test::TextRegion(40, 40, symbols, instances), {1});
  const Bitmap expected = Composed(40, 40, symbols, instances);
  const std::vector<Bitmap> proof = Jbig2dec(stream, globals);
  ASSERT_EQ(proof.size(), 1u);
  ASSERT_TRUE(proof[0] == expected);
  EXPECT_TRUE(Decode(stream, &globals).at(0) == expected);
}

TEST_F(Jbig2Test, PageEdgeCases) {
  const Bitmap source = Drawing(20, 10, 1);
  const std::string region = Segment(1, 38, jbig2test::GenericRegion(source, 1, false));
  // A page of unknown height has no rows.
  std::vector<Bitmap> pages = Decode(Segment(0, 48, jbig2test::PageInfo(20, 0xFFFFFFFF)) + region);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].width, 20);
  EXPECT_EQ(pages[0].height, 0);
  // An end of file before any page: no page, no data.
  const std::string eof = Segment(0, 51, "") + Segment(1, 48, jbig2test::PageInfo(20, 10)) + region;
  EXPECT_TRUE(Decode(eof).empty());
  FFsBuf* in = FFsBuf::New(eof.data(), static_cast<int32_t>(eof.size()));
  FFsJBig2* filter = FFsJBig2::New(in, nullptr);
  in->Release();
  EXPECT_EQ(ffstest::Drain(filter), "");
  filter->Release();
  // An extension segment is skipped.
  pages = Decode(Segment(0, 48, jbig2test::PageInfo(20, 10)) + Segment(5, 62, std::string(10, '\x55')) + region);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0] == source);
}

TEST_F(Jbig2Test, HalftoneRegionPlacesPatternsByGreyValue) {
  std::vector<Bitmap> patterns(3, Bitmap(4, 4));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      patterns[1].Set(x, y, (x + y) % 2);
      patterns[2].Set(x, y);
    }
  }
  auto stream = [&](const std::vector<std::vector<int>>& grey) {
    return Segment(0, 48, jbig2test::PageInfo(12, 8)) + Segment(1, 16, jbig2test::PatternDictionary(patterns)) +
           Segment(2, 22, jbig2test::HalftoneRegion(12, 8, grey, 3, 4), {1}) + Segment(3, 49, "");
  };
  auto expected = [&](const std::vector<std::vector<int>>& grey) {
    Bitmap page(12, 8);
    for (int m = 0; m < 2; ++m) {
      for (int n = 0; n < 3; ++n) {
        if (grey[m][n] >= 3) continue;  // a value not below the pattern count places nothing
        for (int y = 0; y < 4; ++y) {
          for (int x = 0; x < 4; ++x) page.Set(4 * n + x, 4 * m + y, patterns[grey[m][n]].Get(x, y));
        }
      }
    }
    return page;
  };
  const std::vector<std::vector<int>> proven = {{0, 1, 2}, {2, 1, 0}};
  const std::vector<Bitmap> proof = Jbig2dec(stream(proven));
  ASSERT_EQ(proof.size(), 1u);
  ASSERT_TRUE(proof[0] == expected(proven)) << "the test encoder's stream";
  EXPECT_TRUE(Decode(stream(proven)).at(0) == expected(proven));
  const std::vector<std::vector<int>> beyond = {{0, 3, 2}, {2, 1, 3}};
  EXPECT_TRUE(Decode(stream(beyond)).at(0) == expected(beyond));
}

TEST_F(Jbig2Test, ReplaceAtNegativeXWritesFromTheFourthColumn) {
  Jb2Bitmap* page = Jb2Bitmap::New(16, 2, 1);
  Jb2Bitmap* source = Jb2Bitmap::New(10, 1, 0);
  for (int x : {3, 4, 9}) source->SetPixel(x, 0);
  page->Compose(source, -3, 1, kJb2Replace);
  EXPECT_EQ(ffstest::Hex(std::string(reinterpret_cast<char*>(page->Row(0)), 4)), "FF FF C3 FF");
  source->Release();
  page->Release();
}

// Every operator, at every bit alignment and clipped on both sides, from a view that starts
// inside a byte: each destination pixel is the operator of it and the source pixel over it.
TEST_F(Jbig2Test, ComposeCombinesEveryPixelUnderTheSource) {
  uint32_t r = 5;
  auto random = [&r](Jb2Bitmap* b) {
    for (int32_t y = 0; y < b->Height(); ++y)
      for (int32_t x = 0; x < b->Width(); ++x)
        if ((r = r * 1103515245u + 12345u) >> 31) b->SetPixel(x, y);
  };
  constexpr int32_t kPage = 100;
  Jb2Bitmap* sheet = Jb2Bitmap::New(90, 3, 0);
  random(sheet);
  const auto combine = [](int op, int d, int s) {
    switch (op) {
      case kJb2Or: return d | s;
      case kJb2And: return d & s;
      case kJb2Xor: return d ^ s;
      case kJb2Xnor: return 1 - (d ^ s);
      default: return s;
    }
  };
  for (int op = kJb2Or; op <= kJb2Replace; ++op) {
    for (int32_t width : {1, 7, 9, 30, 75}) {
      Jb2Bitmap* source = Jb2Bitmap::View(sheet, 3, 1, width, 2);
      for (int64_t x = -12; x <= 40; ++x) {
        Jb2Bitmap* page = Jb2Bitmap::New(kPage, 4, 0);
        random(page);
        std::vector<int> before;
        for (int32_t y = 0; y < 4; ++y)
          for (int32_t px = 0; px < kPage; ++px) before.push_back(page->Pixel(px, y));
        page->Compose(source, x, 1, op);
        for (int32_t y = 0; y < 4; ++y) {
          for (int32_t px = 0; px < kPage; ++px) {
            const int was = before[static_cast<size_t>(y * kPage + px)];
            const bool under = y >= 1 && y < 3 && px >= x && px < x + width;
            const int expected = under ? combine(op, was, source->Pixel(px - x, y - 1)) : was;
            ASSERT_EQ(page->Pixel(px, y), expected) << "op " << op << ", width " << width << ", x " << x << ", pixel " << px << "," << y;
          }
        }
        page->Release();
      }
      source->Release();
    }
  }
  sheet->Release();
}

std::string Repeated(const std::string& unit, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += unit;
  return out;
}

TEST_F(Jbig2Test, HostileStreamsRaiseErrors) {
  const Bitmap small = Drawing(8, 8, 2);
  std::vector<int> order;
  std::string dict = jbig2test::SymbolDictionary(Glyphs(), &order);
  dict[13] = 5;  // SDNUMEXSYMS 5 of the 6 the runs export
  const std::string page = Segment(0, 48, jbig2test::PageInfo(64, 64));
  const std::string truncated = page + Segment(1, 38, jbig2test::GenericRegion(small, 0, false));
  const struct {
    const char* name;
    std::string stream;
    const char* error;
  } cases[] = {
      {"wide region", page + Segment(1, 38, jbig2test::RegionInfo(65537, 1, 0, 0, 0) + std::string(9, '\0')),
       "RangeCheck: JBig2 Data Range Error"},
      {"huge page", Segment(0, 48, jbig2test::PageInfo(65536, 65536)), "RangeCheck: JBig2 Data Range Error"},
      // Sides whose product passes 64 bits: refused before they are multiplied.
      {"an MMR region of the widest sides",
       page + Segment(1, 38, jbig2test::RegionInfo(0xFF4FFFFFu, 0xFF2020E1u, 0, 0, 0) + '\x01'),
       "RangeCheck: JBig2 Data Range Error"},
      {"a region past the work budget",
       page + Segment(1, 38, jbig2test::RegionInfo(20000, 20000, 0, 0, 0) + std::string(9, '\0')),
       "RangeCheck: JBig2 Data Range Error"},
      // 2^27 pixels from a few dozen bytes: within the bound for any stream, beyond what these
      // bytes can describe.
      {"a symbol its data cannot describe", Segment(1, 0, jbig2test::UncodedSymbolDictionary(65536, 2048)),
       "RangeCheck: JBig2 Data Range Error"},
      // Identifiers of 31 bits, whose contexts would take 2 GB.
      {"a symbol code of 31 bits", Segment(1, 0, jbig2test::RefinedSymbolDictionary(0x80000000u)),
       "RangeCheck: JBig2 Data Range Error"},
      // 2^23 pixels, within what the bytes may cost, decoded from nothing once the data ends.
      {"a symbol decoded past the end of its data", Segment(1, 0, jbig2test::UncodedSymbolDictionary(4096, 2048)),
       "EOFError: JBig2 data ended early"},
      // The decoder keeps every page: 64 of 32 MB each, a page at a time, end where the
      // stream's budget does.
      {"pages past the stream's budget", Repeated(Segment(0, 48, jbig2test::PageInfo(65536, 4096)) + Segment(1, 49, ""), 64),
       "RangeCheck: JBig2 Data Range Error"},
      // The fixture finds any memory the decoder keeps of a segment without data, or of a
      // bitmap without pixels whose data ends early.
      {"a dictionary segment without data", page + Segment(1, 0, ""), "EOFError: JBig2 data ended early"},
      {"an empty MMR region whose data ends early",
       page + Segment(1, 38, jbig2test::RegionInfo(0, 4, 0, 0, 0) + '\x01', {}, false, 1000),
       "EOFError: JBig2 data ended early"},
      {"more exports than announced", page + Segment(1, 0, dict), "SyntaxError: JBig2 Data Format Error"},
      {"a symbol that is not there", page + Segment(2, 6, jbig2test::TextRegion(64, 64, Glyphs(), {{0, 0, 0}}), {9}),
       "RangeCheck: JBig2 Data Range Error"},
      {"unknown segment type", page + Segment(1, 17, "abc"), "SyntaxError: unrecognized segment type in JBIG2 stream"},
      {"data ending in the region information", truncated.substr(0, page.size() + 11 + 10),
       "EOFError: JBig2 data ended early"},
      {"refinement without page or reference", Segment(1, 42, jbig2test::RegionInfo(4, 4, 0, 0, 0) + '\x01'),
       "SyntaxError: JBig2 Data Format Error"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.stream), c.error) << c.name;
}

}  // namespace
