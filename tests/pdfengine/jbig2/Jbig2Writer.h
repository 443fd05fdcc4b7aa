// A small JBIG2 encoder for the decoder's tests: the MQ coder of T.88 Annex E.2, the integer and
// symbol-identifier procedures of Annex A, generic regions with templates 0 to 3 and typical
// prediction, symbol dictionaries and text regions with arithmetic coding, and the segment
// headers of an embedded stream. Its streams are first proven by jbig2dec giving back their
// source bitmaps.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace jbig2test {

// A one-bit image, 1 for black.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // one byte per pixel

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
  int Get(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height ? 0 : pixels[y * width + x]; }
  void Set(int x, int y, int v = 1) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[y * width + x] = static_cast<uint8_t>(v);
  }
  bool operator==(const Bitmap& o) const { return width == o.width && height == o.height && pixels == o.pixels; }
  // Packed rows, most significant bit first, 1 for black.
  std::string Packed() const {
    const int stride = (width + 7) / 8;
    std::string out(static_cast<size_t>(stride) * height, '\0');
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (Get(x, y)) out[y * stride + x / 8] = static_cast<char>(out[y * stride + x / 8] | 0x80 >> (x % 8));
      }
    }
    return out;
  }
  static Bitmap FromPacked(const uint8_t* rows, int w, int h, bool zeroIsBlack) {
    Bitmap b(w, h);
    const int stride = (w + 7) / 8;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int bit = rows[y * stride + x / 8] >> (7 - x % 8) & 1;
        b.Set(x, y, zeroIsBlack ? !bit : bit);
      }
    }
    return b;
  }
};

class MQEncoder {
 public:
  MQEncoder() { Init(); }
  void Encode(uint8_t& cx, int d) {
    const auto& s = kQe[cx & 0x7F];
    int mps = cx >> 7;
    if (d == mps) {
      a_ -= s.qe;
      if ((a_ & 0x8000) == 0) {
        if (a_ < s.qe) a_ = s.qe;
        else c_ += s.qe;
        cx = static_cast<uint8_t>(mps << 7 | s.nmps);
        Renorm();
      } else {
        c_ += s.qe;
      }
    } else {
      a_ -= s.qe;
      if (a_ < s.qe) c_ += s.qe;
      else a_ = s.qe;
      if (s.exchange) mps = 1 - mps;
      cx = static_cast<uint8_t>(mps << 7 | s.nlps);
      Renorm();
    }
  }
  // Ends the code (with its 0xFF 0xAC marker) and answers it.
  std::string Finish() {
    const uint32_t temp = c_ + a_;
    c_ |= 0xFFFF;
    if (c_ >= temp) c_ -= 0x8000;
    c_ <<= ct_;
    ByteOut();
    c_ <<= ct_;
    ByteOut();
    Emit();
    if (b_ != 0xFF) out_ += '\xFF';
    out_ += '\xAC';
    std::string code = out_;
    Init();
    return code;
  }

 private:
  struct Qe {
    uint16_t qe;
    uint8_t nmps, nlps, exchange;
  };
  static constexpr Qe kQe[47] = {
      {0x5601, 1, 1, 1},   {0x3401, 2, 6, 0},   {0x1801, 3, 9, 0},   {0x0AC1, 4, 12, 0},  {0x0521, 5, 29, 0},
      {0x0221, 38, 33, 0}, {0x5601, 7, 6, 1},   {0x5401, 8, 14, 0},  {0x4801, 9, 14, 0},  {0x3801, 10, 14, 0},
      {0x3001, 11, 17, 0}, {0x2401, 12, 18, 0}, {0x1C01, 13, 20, 0}, {0x1601, 29, 21, 0}, {0x5601, 15, 14, 1},
      {0x5401, 16, 14, 0}, {0x5101, 17, 15, 0}, {0x4801, 18, 16, 0}, {0x3801, 19, 17, 0}, {0x3401, 20, 18, 0},
      {0x3001, 21, 19, 0}, {0x2801, 22, 19, 0}, {0x2401, 23, 20, 0}, {0x2201, 24, 21, 0}, {0x1C01, 25, 22, 0},
      {0x1801, 26, 23, 0}, {0x1601, 27, 24, 0}, {0x1401, 28, 25, 0}, {0x1201, 29, 26, 0}, {0x1101, 30, 27, 0},
      {0x0AC1, 31, 28, 0}, {0x09C1, 32, 29, 0}, {0x08A1, 33, 30, 0}, {0x0521, 34, 31, 0}, {0x0441, 35, 32, 0},
      {0x02A1, 36, 33, 0}, {0x0221, 37, 34, 0}, {0x0141, 38, 35, 0}, {0x0111, 39, 36, 0}, {0x0085, 40, 37, 0},
      {0x0049, 41, 38, 0}, {0x0025, 42, 39, 0}, {0x0015, 43, 40, 0}, {0x0009, 44, 41, 0}, {0x0005, 45, 42, 0},
      {0x0001, 45, 43, 0}, {0x5601, 46, 46, 0},
  };
  void Init() {
    a_ = 0x8000;
    c_ = 0;
    ct_ = 12;
    b_ = 0;
    haveB_ = false;
    out_.clear();
  }
  void Renorm() {
    do {
      a_ <<= 1;
      c_ <<= 1;
      if (--ct_ == 0) ByteOut();
    } while ((a_ & 0x8000) == 0);
  }
  void Emit() {
    if (haveB_) out_ += static_cast<char>(b_);
  }
  void Next(uint32_t byte) {
    Emit();
    b_ = byte;
    haveB_ = true;
  }
  void ByteOut() {
    if (b_ == 0xFF && haveB_) {
      Next(c_ >> 20);
      c_ &= 0xFFFFF;
      ct_ = 7;
    } else if (c_ < 0x8000000) {
      Next(c_ >> 19);
      c_ &= 0x7FFFF;
      ct_ = 8;
    } else {
      ++b_;
      if (b_ == 0xFF) {
        c_ &= 0x7FFFFFF;
        Next(c_ >> 20);
        c_ &= 0xFFFFF;
        ct_ = 7;
      } else {
        Next(c_ >> 19);
        c_ &= 0x7FFFF;
        ct_ = 8;
      }
    }
  }

  uint32_t a_ = 0, c_ = 0, b_ = 0;
  int ct_ = 0;
  bool haveB_ = false;
  std::string out_;
};

// The integer procedure of Annex A.2 on one context set; oob encodes the out-of-band value.
inline void EncodeInteger(MQEncoder& mq, std::vector<uint8_t>& cx, int64_t v, bool oob = false) {
  cx.resize(512);
  uint32_t prev = 1;
  auto bit = [&](int d) {
    mq.Encode(cx[prev], d);
    prev = prev < 256 ? (prev << 1 | d) : (((prev << 1 | d) & 511) | 256);
  };
  const int sign = oob || v < 0;
  const uint64_t magnitude = oob ? 0 : static_cast<uint64_t>(v < 0 ? -v : v);
  struct Range {
    uint64_t limit;
    int prefixOnes, bits;
    uint64_t offset;
  };
  static constexpr Range kRanges[] = {{4, 0, 2, 0}, {20, 1, 4, 4}, {84, 2, 6, 20}, {340, 3, 8, 84},
                                      {4436, 4, 12, 340}, {UINT64_MAX, 5, 32, 4436}};
  bit(sign);
  for (const Range& r : kRanges) {
    if (magnitude >= r.limit) continue;
    for (int i = 0; i < r.prefixOnes; ++i) bit(1);
    if (r.prefixOnes < 5) bit(0);
    for (int i = r.bits - 1; i >= 0; --i) bit(static_cast<int>((magnitude - r.offset) >> i & 1));
    return;
  }
}

inline void EncodeId(MQEncoder& mq, std::vector<uint8_t>& cx, uint32_t id, int bits) {
  cx.resize(size_t{1} << (bits + 1));
  uint32_t prev = 1;
  for (int i = bits - 1; i >= 0; --i) {
    const int d = id >> i & 1;
    mq.Encode(cx[prev], d);
    prev = prev << 1 | d;
  }
}

struct AT {
  int x[4] = {3, -3, 2, -2};
  int y[4] = {-1, -1, -2, -2};
};

// The generic region procedure's coding (6.2) of one bitmap with template t.
inline void EncodeGeneric(MQEncoder& mq, std::vector<uint8_t>& cx, const Bitmap& b, int t, bool tpgdon, const AT& at) {
  static constexpr uint32_t kSltp[4] = {0x9B25, 0x0795, 0x00E5, 0x0195};
  cx.resize(size_t{1} << 16);
  int ltp = 0;
  for (int y = 0; y < b.height; ++y) {
    if (tpgdon) {
      bool same = true;
      for (int x = 0; x < b.width && same; ++x) same = b.Get(x, y) == b.Get(x, y - 1);
      mq.Encode(cx[kSltp[t]], same != static_cast<bool>(ltp));
      ltp = same;
      if (same) continue;
    }
    for (int x = 0; x < b.width; ++x) {
      auto p = [&](int dx, int dy) { return static_cast<uint32_t>(b.Get(x + dx, y + dy)); };
      uint32_t c;
      switch (t) {
        case 0:
          c = p(-1, 0) | p(-2, 0) << 1 | p(-3, 0) << 2 | p(-4, 0) << 3 | p(at.x[0], at.y[0]) << 4 | p(2, -1) << 5 |
              p(1, -1) << 6 | p(0, -1) << 7 | p(-1, -1) << 8 | p(-2, -1) << 9 | p(at.x[1], at.y[1]) << 10 |
              p(at.x[2], at.y[2]) << 11 | p(1, -2) << 12 | p(0, -2) << 13 | p(-1, -2) << 14 | p(at.x[3], at.y[3]) << 15;
          break;
        case 1:
          c = p(-1, 0) | p(-2, 0) << 1 | p(-3, 0) << 2 | p(at.x[0], at.y[0]) << 3 | p(2, -1) << 4 | p(1, -1) << 5 |
              p(0, -1) << 6 | p(-1, -1) << 7 | p(-2, -1) << 8 | p(2, -2) << 9 | p(1, -2) << 10 | p(0, -2) << 11 |
              p(-1, -2) << 12;
          break;
        case 2:
          c = p(-1, 0) | p(-2, 0) << 1 | p(at.x[0], at.y[0]) << 2 | p(1, -1) << 3 | p(0, -1) << 4 | p(-1, -1) << 5 |
              p(-2, -1) << 6 | p(1, -2) << 7 | p(0, -2) << 8 | p(-1, -2) << 9;
          break;
        default:
          c = p(-1, 0) | p(-2, 0) << 1 | p(-3, 0) << 2 | p(-4, 0) << 3 | p(at.x[0], at.y[0]) << 4 | p(1, -1) << 5 |
              p(0, -1) << 6 | p(-1, -1) << 7 | p(-2, -1) << 8 | p(-3, -1) << 9;
          break;
      }
      mq.Encode(cx[c], b.Get(x, y));
    }
  }
}

inline void Put32(std::string& s, uint32_t v) {
  for (int i = 3; i >= 0; --i) s += static_cast<char>(v >> (8 * i));
}
inline void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v >> 8);
  s += static_cast<char>(v);
}

// A segment header and its data. Referred-to numbers take the width the segment's number
// asks for; longForm writes the count in its four-byte form.
inline std::string Segment(uint32_t number, int type, const std::string& data, std::vector<uint32_t> referred = {},
                           bool longForm = false, uint32_t length = UINT32_MAX - 1) {
  std::string s;
  Put32(s, number);
  s += static_cast<char>(type);
  if (!longForm) {
    s += static_cast<char>(referred.size() << 5);
  } else {
    Put32(s, 0xE0000000u | static_cast<uint32_t>(referred.size()));
    s.append((referred.size() + 1 + 7) / 8, '\0');
  }
  for (uint32_t r : referred) {
    if (number <= 256) s += static_cast<char>(r);
    else if (number <= 65536) Put16(s, r);
    else Put32(s, r);
  }
  s += '\x01';  // page 1
  Put32(s, length == UINT32_MAX - 1 ? static_cast<uint32_t>(data.size()) : length);
  return s + data;
}

inline std::string PageInfo(uint32_t width, uint32_t height, int defaultPixel = 0) {
  std::string d;
  Put32(d, width);
  Put32(d, height);
  Put32(d, 0);
  Put32(d, 0);
  d += static_cast<char>(defaultPixel << 2);
  Put16(d, 0);
  return d;
}

inline std::string RegionInfo(uint32_t width, uint32_t height, int32_t x, int32_t y, int op) {
  std::string d;
  Put32(d, width);
  Put32(d, height);
  Put32(d, static_cast<uint32_t>(x));
  Put32(d, static_cast<uint32_t>(y));
  d += static_cast<char>(op);
  return d;
}

// The data of an immediate generic region with arithmetic coding.
inline std::string GenericRegion(const Bitmap& b, int t, bool tpgdon, int x = 0, int y = 0, int op = 0) {
  std::string d = RegionInfo(b.width, b.height, x, y, op);
  d += static_cast<char>(t << 1 | (tpgdon ? 8 : 0));
  AT at;
  for (int i = 0; i < (t == 0 ? 4 : 1); ++i) {
    d += static_cast<char>(at.x[i]);
    d += static_cast<char>(at.y[i]);
  }
  MQEncoder mq;
  std::vector<uint8_t> cx;
  EncodeGeneric(mq, cx, b, t, tpgdon, at);
  return d + mq.Finish();
}

// The fields before a symbol dictionary's coded data: its flags (arithmetic coding, template 0,
// and refinement with its template 0 when asked), the adaptive pixels, and the numbers of
// symbols exported and new.
inline std::string SymbolDictionaryHeader(bool refine, uint32_t exported, uint32_t announced) {
  std::string d;
  Put16(d, refine ? 2 : 0);
  const AT at;
  for (int i = 0; i < 4; ++i) {
    d += static_cast<char>(at.x[i]);
    d += static_cast<char>(at.y[i]);
  }
  if (refine) d += std::string(4, '\0');  // the refinement template's two adaptive pixels
  Put32(d, exported);
  Put32(d, announced);
  return d;
}

// A symbol dictionary of generic-coded symbols (template 0), all exported, one height class
// per height.
inline std::string SymbolDictionary(const std::vector<Bitmap>& symbols, std::vector<int>* order) {
  std::vector<int> byHeight(symbols.size());
  for (size_t i = 0; i < symbols.size(); ++i) byHeight[i] = static_cast<int>(i);
  std::stable_sort(byHeight.begin(), byHeight.end(),
                   [&](int a, int b) { return symbols[a].height < symbols[b].height; });
  *order = byHeight;
  const std::string d = SymbolDictionaryHeader(false, static_cast<uint32_t>(symbols.size()),
                                               static_cast<uint32_t>(symbols.size()));
  const AT at;
  MQEncoder mq;
  std::vector<uint8_t> gb, dh, dw, ex;
  int height = 0;
  for (size_t i = 0; i < byHeight.size();) {
    const Bitmap& first = symbols[byHeight[i]];
    EncodeInteger(mq, dh, first.height - height);
    height = first.height;
    int width = 0;
    for (; i < byHeight.size() && symbols[byHeight[i]].height == height; ++i) {
      const Bitmap& s = symbols[byHeight[i]];
      EncodeInteger(mq, dw, s.width - width);
      width = s.width;
      EncodeGeneric(mq, gb, s, 0, false, at);
    }
    EncodeInteger(mq, dw, 0, true);
  }
  EncodeInteger(mq, ex, 0);
  EncodeInteger(mq, ex, static_cast<int64_t>(symbols.size()));
  return d + mq.Finish();
}

// A symbol dictionary announcing one exported symbol of the size whose pixels are not coded:
// the data ends after the symbol's height and width.
inline std::string UncodedSymbolDictionary(int64_t width, int64_t height) {
  const std::string d = SymbolDictionaryHeader(false, 1, 1);
  MQEncoder mq;
  std::vector<uint8_t> dh, dw;
  EncodeInteger(mq, dh, height);
  EncodeInteger(mq, dw, width);
  return d + mq.Finish();
}

// A dictionary of refined symbols (templates 0) that announces `announced` of them and codes
// the size and the one instance of the first; the identifier of its reference follows, with a
// code as long as the announced count needs.
inline std::string RefinedSymbolDictionary(uint32_t announced) {
  const std::string d = SymbolDictionaryHeader(true, 1, announced);
  MQEncoder mq;
  std::vector<uint8_t> dh, dw, ai;
  EncodeInteger(mq, dh, 4);
  EncodeInteger(mq, dw, 4);
  EncodeInteger(mq, ai, 1);
  return d + mq.Finish();
}

struct Instance {
  int id;  // among the text region's symbols
  int x, y;
};

// An immediate text region (arithmetic coding, one strip, top-left reference corner, OR).
inline std::string TextRegion(int width, int height, const std::vector<Bitmap>& symbols,
                              std::vector<Instance> instances) {
  std::stable_sort(instances.begin(), instances.end(), [](const Instance& a, const Instance& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  std::string d = RegionInfo(width, height, 0, 0, 0);
  Put16(d, 1 << 4);  // REFCORNER top left
  Put32(d, static_cast<uint32_t>(instances.size()));
  int codeLength = 0;
  while ((size_t{1} << codeLength) < symbols.size()) ++codeLength;
  MQEncoder mq;
  std::vector<uint8_t> dt, fs, ds, id;
  EncodeInteger(mq, dt, 0);
  int64_t stripT = 0, firstS = 0;
  for (size_t i = 0; i < instances.size();) {
    const int t = instances[i].y;
    EncodeInteger(mq, dt, t - stripT);
    stripT = t;
    int64_t curS = 0;
    for (bool first = true; i < instances.size() && instances[i].y == t; ++i, first = false) {
      const Instance& in = instances[i];
      if (first) {
        EncodeInteger(mq, fs, in.x - firstS);
        firstS = in.x;
      } else {
        EncodeInteger(mq, ds, in.x - curS);
      }
      curS = in.x;
      EncodeId(mq, id, static_cast<uint32_t>(in.id), codeLength);
      curS += symbols[in.id].width - 1;
    }
    EncodeInteger(mq, ds, 0, true);
  }
  return d + mq.Finish();
}

// A pattern dictionary of equal-sized patterns, coded generically with template 0.
inline std::string PatternDictionary(const std::vector<Bitmap>& patterns) {
  const int w = patterns[0].width, h = patterns[0].height;
  Bitmap collective(w * static_cast<int>(patterns.size()), h);
  for (size_t i = 0; i < patterns.size(); ++i) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) collective.Set(static_cast<int>(i) * w + x, y, patterns[i].Get(x, y));
    }
  }
  std::string d;
  d += '\0';  // arithmetic coding, template 0
  d += static_cast<char>(w);
  d += static_cast<char>(h);
  Put32(d, static_cast<uint32_t>(patterns.size() - 1));
  AT at;
  at.x[0] = -w, at.y[0] = 0;
  MQEncoder mq;
  std::vector<uint8_t> cx;
  EncodeGeneric(mq, cx, collective, 0, false, at);
  return d + mq.Finish();
}

// An immediate halftone region (template 0, OR, default pixel 0) of a grid of grey values on a
// grid stepping `step` pixels to the right and down, its planes Gray-coded.
inline std::string HalftoneRegion(int width, int height, const std::vector<std::vector<int>>& grey, int patterns,
                                  int step) {
  const int gh = static_cast<int>(grey.size()), gw = static_cast<int>(grey[0].size());
  std::string d = RegionInfo(width, height, 0, 0, 0);
  d += '\0';
  Put32(d, gw);
  Put32(d, gh);
  Put32(d, 0);
  Put32(d, 0);
  Put16(d, step << 8);
  Put16(d, 0);
  int planes = 0;
  while ((1 << planes) < patterns) ++planes;
  AT at;
  MQEncoder mq;
  std::vector<uint8_t> cx;
  for (int j = planes - 1; j >= 0; --j) {
    Bitmap plane(gw, gh);
    for (int m = 0; m < gh; ++m) {
      for (int n = 0; n < gw; ++n) {
        const int bit = grey[m][n] >> j & 1, above = j + 1 < planes ? grey[m][n] >> (j + 1) & 1 : 0;
        plane.Set(n, m, bit ^ above);
      }
    }
    EncodeGeneric(mq, cx, plane, 0, false, at);
  }
  return d + mq.Finish();
}

}  // namespace jbig2test
