/*
 * Tests whether the beginning of a source looks like a given format. RunContentTest wraps the
 * bytes in a bounds-checked view and passes them to the check for the requested code. Text formats
 * are mostly judged by counting typical words against a threshold, binary ones by following header
 * fields to values that must agree. The FTK, STL and AXP checks also use the open file, because
 * the head does not hold all they need. That stream is shared between tests, so those that move it
 * put it back to the start.
 */
#include "foundation/AutoRecognizeContent.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

#include "foundation/AutoRecognizeText.h"
#include "foundation/ByteOrder.h"

namespace OXU::AutoRec {

namespace {

// Bounds-checked access to the bytes a test may look at: a position outside them fails the
// test instead of reading beyond the buffer.
struct Bytes {
  const uint8_t* data;
  size_t count;

  // The second comparison subtracts instead of adding, so a huge offset taken from the data cannot
  // wrap around. With 100 bytes, offset 98 and length 4, it compares 4 with 2 and fails.
  bool Has(size_t offset, size_t length) const {
    return offset <= count && length <= count - offset;
  }
  bool Byte(size_t offset, uint8_t& out) const {
    if (!Has(offset, 1)) return false;
    out = data[offset];
    return true;
  }
  bool LE16(size_t offset, uint16_t& out) const {
    if (!Has(offset, 2)) return false;
    out = ReadLE16(data + offset);
    return true;
  }
  bool BE16(size_t offset, uint16_t& out) const {
    if (!Has(offset, 2)) return false;
    out = ReadBE16(data + offset);
    return true;
  }
  bool LE32(size_t offset, uint32_t& out) const {
    if (!Has(offset, 4)) return false;
    out = ReadLE32(data + offset);
    return true;
  }
  bool BE32(size_t offset, uint32_t& out) const {
    if (!Has(offset, 4)) return false;
    out = ReadBE32(data + offset);
    return true;
  }
  // Compares exactly, whereas Contains ignores the case of letters.
  bool StartsWith(std::string_view text, size_t offset = 0) const {
    return Has(offset, text.size()) && std::string_view(reinterpret_cast<const char*>(data) +
                                                            offset, text.size()) == text;
  }
  bool Contains(std::string_view text) const { return HeadContains(data, count, text); }
};

// Sum of the weights of the texts that occur in the head.
int Score(const Bytes& head, std::initializer_list<std::pair<std::string_view, int>> weighted) {
  int score = 0;
  // A text counts once, however often it occurs.
  for (const auto& [text, weight] : weighted)
    if (head.Contains(text)) score += weight;
  return score;
}

bool BinaryCgm(const Bytes& head) {
  const int score = Score(head, {{"Unigraphics Metafile", 2},
                                 {"Genigraphics Corporation CGM Generator", 2},
                                 {"Metafile", 1},
                                 {"BegMF", 1},
                                 {"MFVersion", 1},
                                 {"MFElemList", 1},
                                 {"CALS-CGM", 1},
                                 {"Zenographics Inc", 1},
                                 {"PICTURE", 1}});
  // The casts make bytes from 0x80 up negative, so the second byte must be 21 to 127, while the
  // third may be below 20 or at least 0x80. The bytes 00 2A 0C pass.
  const bool beginsLikeCgm = head.Has(0, 3) && head.data[0] == 0 &&
                             static_cast<int8_t>(head.data[1]) > 20 &&
                             static_cast<int8_t>(head.data[2]) < 20;
  if (score < 2 && !beginsLikeCgm) return false;
  // The keywords also occur in the clear-text form, so at least ten bytes above 0x7E are demanded
  // as a sign of binary content.
  size_t highBytes = 0;
  for (size_t i = 0; i < head.count; ++i)
    if (head.data[i] > 0x7E) ++highBytes;
  return highBytes >= 10;
}

bool ClearTextCgm(const Bytes& head) {
  int score = 0;
  for (std::string_view keyword :
       {"Metafile", "BegMF", "vdctype", "linecolr", "scalemode", "linewidthmode", "colrmode",
        "BEGPIC", "MFVersion", "MFElemList", "CALS-CGM", "PICTURE", "ColrPrec", "ColrIndexPrec"})
    if (head.Contains(keyword)) ++score;
  // At least five of the fourteen keywords must be present.
  return score > 4;
}

bool PostScript(const Bytes& head) {
  // The space in " moveto" keeps "rmoveto" from counting twice. "%!PS" with "%%Title:" scores 4
  // and passes; "%!PS" with "showpage" scores 3 and does not.
  return Score(head, {{" moveto", 1},
                      {"rmoveto", 1},
                      {"lineto", 1},
                      {"curveto", 1},
                      {"newpath", 1},
                      {"setfont", 1},
                      {"showpage", 1},
                      {"%!PS", 2},
                      {"%%Creator:", 2},
                      {"%%Title:", 2},
                      {"%%BoundingBox:", 2},
                      {"%%EndComments", 2}}) > 3;
}

// Reads one line ending at "\n" (a "\r" before it is dropped); false at a zero byte, the end
// of the head or a line of 256 characters or more.
bool ReadDxfLine(const Bytes& head, size_t& at, std::string& line) {
  line.clear();
  // The position moves past each line, so successive calls walk through the head. A last line
  // without its newline is not returned, as the head may have cut it short.
  while (at < head.count) {
    const uint8_t c = head.data[at];
    if (c == 0) return false;
    ++at;
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    line += static_cast<char>(c);
    if (line.size() >= 256) return false;
  }
  return false;
}

bool Dxf(const Bytes& head) {
  static constexpr std::pair<int, std::string_view> kScored[] = {
      {2, "ENTITIES"}, {0, "SECTION"}, {9, "$EXTMAX"}, {9, "$EXTMIN"}, {6, "BYLAYER"},
      {0, "3DFACE"},   {0, "3DSOLID"}, {0, "SEQEND"},  {0, "ENDSEC"}};
  int score = 0;
  size_t at = 0;
  std::string codeLine, valueLine;
  // Lines are taken in twos, a number and then its value, so the count depends on starting at the
  // first line. The number may have leading spaces, but the value must match exactly. "0",
  // "SECTION", "2", "ENTITIES" scores 2 and is enough; repeated pairs count again.
  while (ReadDxfLine(head, at, codeLine) && ReadDxfLine(head, at, valueLine)) {
    const int code = std::atoi(codeLine.c_str());
    for (const auto& [scoredCode, value] : kScored)
      if (code == scoredCode && valueLine == value) ++score;
  }
  return score > 1;
}

bool Iges(const Bytes& head) {
  if (head.count <= 72) return false;
  size_t line = 0;
  // Every line must carry one of the letters D, G, P, S or T at index 72. When no newline follows,
  // records of 80 bytes are assumed, so the next positions looked at are 152 and 232.
  while (line + 72 < head.count) {
    const uint8_t section = head.data[line + 72];
    if (section == 0 || std::string_view("DGPST").find(static_cast<char>(section)) ==
                            std::string_view::npos)
      return false;
    size_t next = line;
    while (next < head.count && head.data[next] != '\n') ++next;
    line = next < head.count ? next + 1 : line + 80;
  }
  return true;
}

bool Acis(const Bytes& head) {
  if (head.count == 0) return false;
  const Bytes shorter{head.data, head.count - 1};
  int found = 0;
  // The newline and the space restrict the match to whole words at the start of a line. Two of the
  // three are enough.
  for (std::string_view text : {"\nbody ", "\nlump ", "\nshell "})
    if (shorter.Contains(text)) ++found;
  return found >= 2;
}

bool Stl(const Bytes& head, const ContentSource& source) {
  if (head.count <= 84) return false;
  // The text form is recognised by its words, the binary form by its size.
  if (head.Contains("loop") && head.Contains("normal") && head.Contains("vertex")) return true;
  uint32_t facets = 0;
  // A binary file has 84 bytes before its facets and 50 for each: 12 facets make 684 bytes, and
  // (684 - 84) / 50 gives 12 again. The division drops the remainder, so up to 49 extra bytes are
  // tolerated. Without an open file the size is unknown and this form fails.
  return source.file && source.fileSize >= 84 && head.LE32(80, facets) &&
         (source.fileSize - 84) / 50 == facets;
}

bool CitAt(const Bytes& head, size_t h) {
  uint16_t type = 0;
  if (!head.LE16(h, type) || (type != 0x0908 && type != 0x9008)) return false;
  uint16_t kind = 0, words = 0;
  if (!head.LE16(h + 4, kind)) return false;
  // Any other kind is accepted on the type word alone; 65 needs the further fields below.
  if (kind != 65) return true;
  if (!head.LE16(h + 2, words)) return false;
  // The word count gives the place of the next block: with h 0 and 254 words it starts at 4 + 508
  // = 512.
  const size_t p = h + 4 + 2 * size_t{words};
  static constexpr std::pair<size_t, uint16_t> kExpected[] = {
      {0, 1}, {2, 7}, {8, 1}, {10, 1}, {18, 24}};
  for (const auto& [offset, expected] : kExpected) {
    uint16_t value = 0;
    if (!head.LE16(p + offset, value) || value != expected) return false;
  }
  return true;
}

bool Cit(const Bytes& head) {
  uint16_t type = 0;
  // A valid type word at the start settles where the header is; the position 134 is tried only
  // without one.
  if (head.LE16(0, type) && (type == 0x0908 || type == 0x9008)) return CitAt(head, 0);
  return CitAt(head, 134);
}

bool Dgn(const Bytes& head) {
  uint16_t word = 0;
  // Bits 6 and 7 are free, so 0x0908 and 0x09C8 both pass, while 0x8908 fails on its top bit.
  // Since 0x0908 is also a type word for Cit, the order of the test list decides between the two.
  return head.LE16(0, word) && (word & 0x8000) == 0 && ((word >> 8) & 0x7F) == 9 &&
         (word & 0x3F) == 8;
}

bool Dx(const Bytes& head) {
  if (!head.StartsWith("ARF0")) return false;
  uint32_t offset = 0;
  uint16_t zero = 0, rows = 0, columns = 0, marker = 0;
  if (!head.BE32(8, offset)) return false;
  // The table's place comes from the file. With offset 100, 10 rows and 20 columns, p is 112 and
  // the marker must stand at 112 + 8 + 200 = 320. Widening rows before multiplying avoids integer
  // overflow, and a marker beyond the available bytes fails the test.
  const size_t p = size_t{offset} + 12;
  if (!head.LE16(p, zero) || zero != 0) return false;
  if (!head.BE16(p + 2, rows) || !head.BE16(p + 4, columns)) return false;
  return head.LE16(p + 8 + size_t{rows} * columns, marker) && marker == 0x0100;
}

bool Gtx(const Bytes& head) {
  uint8_t version = 0;
  // The byte at index 3 is not looked at.
  return (head.StartsWith("GTX") || head.StartsWith("NSC")) && head.Byte(4, version) &&
         version <= 2;
}

bool Rlc(const Bytes& head) {
  uint16_t first = 0, columns = 0;
  if (!head.BE16(0, first) || !head.BE16(2, columns) || first == 0 || columns == 0)
    return false;
  // Rows with no runs are skipped, and the first row that has some is checked.
  size_t at = 4;
  uint16_t runs = 0;
  while (head.BE16(at, runs) && runs == 0) at += 2;
  if (runs == 0 || runs > columns) return false;
  at += 2;
  uint16_t previousEnd = 0;
  for (uint16_t i = 0; i < runs; ++i, at += 4) {
    uint16_t a = 0, b = 0;
    if (!head.BE16(at, a) || !head.BE16(at + 2, b)) return false;
    // Runs must lie inside the row and go from left to right; they may touch but not overlap. In
    // 100 columns, 10 to 20 followed by 20 to 35 passes, but 10 to 20 followed by 15 to 30 fails.
    if (a > columns || b > columns || a > b || a < previousEnd) return false;
    previousEnd = b;
  }
  return true;
}

// Reads a big-endian 32-bit value at an offset of the open file.
bool FileBE32(std::istream& file, uint64_t offset, uint32_t& out) {
  uint8_t bytes[4];
  // An earlier read past the end leaves the stream failed, and the seek would then do nothing.
  file.clear();
  file.seekg(static_cast<std::streamoff>(offset));
  if (!file.read(reinterpret_cast<char*>(bytes), 4)) return false;
  out = ReadBE32(bytes);
  return true;
}

bool FtkInFile(std::istream& file) {
  uint32_t o1 = 0, o2 = 0, kind = 0;
  // Follows two offsets stored in the file. If the value at 60 is 200, the next is read at 204; if
  // that is 1000, the kind is at 1004 and the four words start at 1060. The 64-bit sums keep large
  // offsets from wrapping.
  if (!FileBE32(file, 60, o1) || !FileBE32(file, uint64_t{o1} + 4, o2) ||
      !FileBE32(file, uint64_t{o2} + 4, kind) || kind == 1 || kind == 9)
    return false;
  std::array<uint32_t, 4> w{};
  const uint64_t at = uint64_t{o2} + 4 + 56;
  for (size_t i = 0; i < w.size(); ++i)
    if (!FileBE32(file, at + 4 * i, w[i])) return false;
  return w[0] != 0 && w[1] != 0 && w[2] == w[3] && (w[2] == 256 || w[2] == 512);
}

bool Ftk(const ContentSource& source) {
  if (!source.file) return false;
  const bool result = FtkInFile(*source.file);
  // Restores the stream after success and failure alike, for the next test that uses it.
  source.file->clear();
  source.file->seekg(0);
  return result;
}

bool Axp(const Bytes& head, const ContentSource& source) {
  static constexpr uint8_t kSignature[] = {0x2A, 0x00, 0x00, 0x73, 0x73};
  if (!head.Has(193, sizeof kSignature)) return false;
  for (size_t i = 0; i < sizeof kSignature; ++i)
    if (head.data[193 + i] != kSignature[i]) return false;
  constexpr size_t kJfifAt = 18450;
  // In memory the whole buffer is at hand. For a file, position 18450 lies beyond the head, so the
  // four bytes are read from the stream.
  if (!source.file) return source.count >= 18455 && head.StartsWith("JFIF", kJfifAt);
  char jfif[4] = {};
  source.file->clear();
  source.file->seekg(kJfifAt);
  const bool read = static_cast<bool>(source.file->read(jfif, 4));
  source.file->clear();
  source.file->seekg(0);
  return read && std::string_view(jfif, 4) == "JFIF";
}

// One 128-byte header record of a CALS raster file, as text up to its first zero.
std::string_view CalsRecord(const Bytes& head, size_t offset) {
  // A record that does not fit completely comes back empty, and AfterColon then rejects it. The
  // view points into the head and is valid only as long as those bytes are.
  if (!head.Has(offset, 128)) return {};
  std::string_view record(reinterpret_cast<const char*>(head.data) + offset, 128);
  return record.substr(0, record.find('\0'));
}

// The text after the record's ':' with spaces skipped; nothing when there is no ':'.
bool AfterColon(std::string_view record, std::string_view& rest) {
  const size_t colon = record.find(':');
  if (colon == std::string_view::npos) return false;
  rest = record.substr(colon + 1);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  // True even when nothing follows the colon, so callers that need a value must check rest
  // themselves.
  return true;
}

bool ReadCalsNumber(std::string_view& text, long& out) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
    ++digits;
  if (digits == 0) return false;
  out = std::strtol(std::string(text.substr(0, digits)).c_str(), nullptr, 10);
  // Removes the digits it used, so the caller continues at the separator. A sign is not accepted.
  text.remove_prefix(digits);
  return true;
}

bool Iso(const Bytes& head) {
  size_t first = 0;
  std::string_view keyword;
  // The opening words decide where the records to check begin and which keyword the first must
  // have; the following three stand 128 bytes apart. Other files pass only with the text at offset
  // 46.
  if (head.StartsWith("srcdocid")) {
    first = 768;
    keyword = "rtype";
  } else if (head.StartsWith("specversion: MIL")) {
    first = 384;
    keyword = "dtype";
  } else {
    return head.StartsWith("ISO 8613", 46);
  }
  std::string_view rest;
  const std::string_view type = CalsRecord(head, first);
  if (type.substr(0, keyword.size()) != keyword || !AfterColon(type, rest) || rest.empty() ||
      (rest.front() != '1' && rest.front() != '2'))
    return false;
  long orientation = 0, rotation = 0;
  // For a record ending in "90,270" the orientation is 90, the comma is removed, and the rotation
  // is 270.
  if (!AfterColon(CalsRecord(head, first + 128), rest) || !ReadCalsNumber(rest, orientation) ||
      rest.empty() || rest.front() != ',')
    return false;
  rest.remove_prefix(1);
  if (!ReadCalsNumber(rest, rotation)) return false;
  // The orientation is restricted only for a rotation of 270: "45,270" fails, while "45,90" goes
  // on.
  if (rotation == 270 && orientation != 0 && orientation != 90 && orientation != 180 &&
      orientation != 270)
    return false;
  if (!AfterColon(CalsRecord(head, first + 256), rest) ||
      rest.find(',') == std::string_view::npos)
    return false;
  // The last record only needs a colon; its value may be empty.
  return AfterColon(CalsRecord(head, first + 384), rest);
}

bool Mot(const Bytes& head, long today) {
  if (!head.Has(0, 256)) return false;
  const uint8_t* h = head.data;
  if (h[110] != 4 && h[110] != 5) return false;
  if (ReadBE16(h + 164) != 0) return false;
  const long expiry = (long{h[159]} << 24) | (long{h[161]} << 16) | (long{h[162]} << 8) | h[163];
  // Zero passes whatever the day. Otherwise the number is compared with the form TodayForExpiry
  // builds, and the day of expiry itself still passes: with today 124032, 124031 fails.
  return expiry == 0 || expiry >= today;
}

}  // namespace

bool HeadContains(const uint8_t* bytes, size_t count, std::string_view text) {
  // An empty text is never found. Zero bytes do not end the search, so texts are also found within
  // binary data.
  if (text.empty() || count < text.size()) return false;
  for (size_t at = 0; at + text.size() <= count; ++at) {
    size_t i = 0;
    while (i < text.size() && std::tolower(bytes[at + i]) ==
                                  std::tolower(static_cast<unsigned char>(text[i])))
      ++i;
    if (i == text.size()) return true;
  }
  return false;
}

TestCode TestCodeFromName(std::string_view name) {
  static constexpr std::pair<std::string_view, TestCode> kNames[] = {
      {"INSO", CT_INSO},  {"BMP", CT_BMP},   {"CGM", CT_CGM},   {"CIT", CT_CIT},
      {"DG", CT_DG},      {"DGN", CT_DGN},   {"DIF", CT_DIF},   {"DWG", CT_DWG},
      {"DX", CT_DX},      {"EDM", CT_EDM},   {"FTK", CT_FTK},   {"GIF", CT_GIF},
      {"GTX", CT_GTX},    {"HPGL", CT_HPGL}, {"ISO", CT_ISO},   {"JPG", CT_JPG},
      {"MCS", CT_MCS},    {"ME10", CT_ME10}, {"MOT", CT_MOT},   {"PCX", CT_PCX},
      {"PRT", CT_PRT},    {"PS", CT_PS},     {"RLC", CT_RLC},   {"RLE", CT_RLE},
      {"SGI", CT_SGI},    {"TEXT", CT_TEXT}, {"STL", CT_STL},   {"IGES", CT_IGES},
      {"ACIS", CT_ACIS},  {"VRML", CT_VRML}, {"AXP", CT_AXP},   {"DXF", CT_DXF},
      {"XML", CT_XML},    {"ISF", CT_ISF},   {"CGMCT", CT_CGMCT}, {"HTML", CT_HTML},
      {"SVG", CT_SVG},    {"DEFAULT_EXT", CT_DEFAULT_EXT}};
  constexpr std::string_view kPrefix = "CT_";
  // Case counts, and the prefix is required: "CT_DXF" gives CT_DXF, but "DXF" gives CT_NONE.
  // CAutoRecognize lets an entry with CT_NONE pass on its pattern alone.
  if (name.substr(0, kPrefix.size()) != kPrefix) return CT_NONE;
  name.remove_prefix(kPrefix.size());
  for (const auto& [text, code] : kNames)
    if (text == name) return code;
  return CT_NONE;
}

long TodayForExpiry(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  // Years count from 1900 and tm_yday from 0, hence the added 1: tm_year 124 and tm_yday 31 give
  // 124032. The numbers grow with the calendar, so they can be compared directly. The day is that
  // of the local time zone.
  return long{local.tm_year} * 1000 + local.tm_yday + 1;
}

bool RunContentTest(TestCode code, const ContentSource& source) {
  // A null pointer counts as no bytes, whatever count says, so the checks behind the view fail
  // without reading.
  const Bytes head{source.bytes, source.bytes ? source.count : 0};
  switch (code) {
    case CT_CGM: return BinaryCgm(head);
    case CT_CIT: return Cit(head);
    case CT_DGN: return Dgn(head);
    case CT_DX: return Dx(head);
    case CT_FTK: return Ftk(source);
    case CT_GTX: return Gtx(head);
    case CT_HPGL: return LooksLikeHpgl(head.data, head.count);
    case CT_ISO: return Iso(head);
    case CT_MOT: return Mot(head, source.today);
    case CT_PS: return PostScript(head);
    case CT_RLC: return Rlc(head);
    case CT_TEXT: return StartsWithByteOrderMark(head.data, head.count);
    case CT_STL: return Stl(head, source);
    case CT_IGES: return Iges(head);
    case CT_ACIS: return Acis(head);
    case CT_VRML: return head.Contains("#VRML");
    case CT_AXP: return Axp(head, source);
    case CT_DXF: return Dxf(head);
    case CT_XML: return LooksLikeMarkup(MarkupKind::Xml, head.data, head.count);
    case CT_ISF: return head.Contains(";; HSF V1.00");
    case CT_CGMCT: return ClearTextCgm(head);
    case CT_HTML: return LooksLikeMarkup(MarkupKind::Html, head.data, head.count);
    case CT_SVG: return LooksLikeMarkup(MarkupKind::Svg, head.data, head.count);
    // Some codes that TestCodeFromName knows, such as CT_BMP and CT_DWG, have no check here and
    // end as false. An entry that depends on one of them cannot win.
    default: return false;
  }
}

}  // namespace OXU::AutoRec
