// The named content tests of source-format recognition: each looks at the head of a file (or
// at bytes held in memory) and decides whether it has the shape of one format.
#pragma once

#include <cstdint>
#include <ctime>
#include <istream>
#include <string_view>

namespace OXU::AutoRec {

enum TestCode : int {
  CT_NONE = 0,
  CT_INSO = 1,
  CT_BMP = 3,
  CT_CGM = 4,
  CT_CIT = 5,
  CT_DG = 6,
  CT_DGN = 7,
  CT_DIF = 8,
  CT_DWG = 9,
  CT_DX = 10,
  CT_EDM = 11,
  CT_FTK = 12,
  CT_GIF = 13,
  CT_GTX = 14,
  CT_HPGL = 15,
  CT_ISO = 16,
  CT_JPG = 17,
  CT_MCS = 18,
  CT_ME10 = 19,
  CT_MOT = 20,
  CT_PCX = 21,
  CT_PRT = 22,
  CT_PS = 23,
  CT_RLC = 24,
  CT_RLE = 25,
  CT_SGI = 26,
  CT_TEXT = 27,
  CT_STL = 29,
  CT_IGES = 30,
  CT_ACIS = 31,
  CT_VRML = 32,
  CT_AXP = 33,
  CT_DXF = 34,
  CT_XML = 35,
  CT_ISF = 36,
  CT_CGMCT = 37,
  CT_HTML = 38,
  CT_SVG = 39,
  CT_DEFAULT_EXT = 40,
};

// The code of a test name as the test list writes it ("CT_DXF"); CT_NONE for any other name.
TestCode TestCodeFromName(std::string_view upperCaseName);

// What a content test may look at. In file mode `bytes` is the head read from the file and
// `file` the open file itself (some tests read beyond the head); in memory mode `bytes` are
// the caller's bytes and `file` is null.
struct ContentSource {
  const uint8_t* bytes = nullptr;
  size_t count = 0;
  std::istream* file = nullptr;
  uint64_t fileSize = 0;
  // The day against which expiry dates are judged: (years since 1900) x 1000 + day of year + 1.
  long today = 0;
};

// The local calendar day in the form ContentSource::today uses.
long TodayForExpiry(std::time_t now);

bool RunContentTest(TestCode code, const ContentSource& source);

// Case-insensitive search of an ASCII text anywhere in the first `count` bytes.
bool HeadContains(const uint8_t* bytes, size_t count, std::string_view text);

// The HP-GL command-stream scanner (test CT_HPGL).
bool LooksLikeHpgl(const uint8_t* bytes, size_t count);

}  // namespace OXU::AutoRec
