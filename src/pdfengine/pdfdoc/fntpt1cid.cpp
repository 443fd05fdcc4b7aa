// What a CID font adds to the simple font: the map of CIDs to glyph numbers, widths by CID
// (/W beyond the one-byte span kept as a list of ranges), and the vertical metrics of /W2 and
// /DW2.
#include <algorithm>
#include <cstring>
#include <string>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/fntft.h"
#include "pdfengine/gfx/widecmap.h"
#include "pdfengine/pdfdoc/fntpt1.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

namespace {

constexpr int32_t kLastCid = 0xFFFF;
constexpr int32_t kLastOneByteCode = 255;
// A glyph map holds at most one glyph number for each CID.
constexpr int32_t kCidMapBytesLimit = 2 * (kLastCid + 1);

int16_t FontUnits(double value) { return static_cast<int16_t>(std::clamp(value, -32768.0, 32767.0)); }

bool Number(PdfItem* item, double* out) { return item && item->NumberValue(out); }

// The entries of a /W or /W2 array: a first code followed by an array of values for consecutive
// codes (`group` numbers each), or a first and last code followed by `group` numbers. Each call
// of `take` gets the first and last code and the group's numbers; codes beyond 16 bits and
// ranges that end before they begin are passed over.
template <class Take>
void ReadCidEntries(PdfArray* entries, int group, Take take) {
  const int32_t n = entries->Count();
  for (int32_t i = 0; i < n;) {
    double first = 0;
    if (!Number(entries->Get(i), &first)) break;
    PdfItem* next = i + 1 < n ? entries->Get(i + 1) : nullptr;
    if (PdfArray* values = next ? next->AsArray() : nullptr) {
      const int32_t count = values->Count() / group;
      for (int32_t k = 0; k < count; ++k) {
        const double code = first + k;
        if (code < 0 || code > kLastCid) break;
        double numbers[3] = {};
        for (int g = 0; g < group; ++g) Number(values->Get(k * group + g), &numbers[g]);
        take(static_cast<int32_t>(code), static_cast<int32_t>(code), numbers);
      }
      i += 2;
      continue;
    }
    double last = 0;
    double numbers[3] = {};
    if (!Number(next, &last) || i + 2 + group > n) break;
    for (int g = 0; g < group; ++g) Number(entries->Get(i + 2 + g), &numbers[g]);
    if (first >= 0 && last >= first && last <= kLastCid) {
      take(static_cast<int32_t>(first), static_cast<int32_t>(last), numbers);
    }
    i += 2 + group;
  }
}

template <class Item>
const Item* FindItem(const std::vector<Item>& items, int code) {
  auto after = std::upper_bound(items.begin(), items.end(), code,
                                [](int c, const Item& item) { return c < item.first; });
  if (after == items.begin()) return nullptr;
  const Item& item = *(after - 1);
  return code <= item.last ? &item : nullptr;
}

template <class Item>
void SortByFirst(std::vector<Item>& items) {
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.first < b.first; });
}

}  // namespace

void FntPT1::ReadCidToGidMap() {
  const char* subtype = fSource->GetName("/Subtype");
  PdfItem* entry = fSource->Get("/CIDToGIDMap");
  if (!entry && !(subtype && !std::strcmp(subtype, "/CIDFontType2"))) return;
  fHasCidToGidMap = 1;
  PdfStream* stream = entry ? entry->AsStream() : nullptr;
  if (!stream) return;
  int32_t length = 0;
  uint8_t* bytes = nullptr;
  rt_ErrorValues error{};
  // A map that cannot be read (damaged, or longer than any font needs) leaves the glyphs unmapped.
  if (!rt_Protect(error, [&] { bytes = FFS_ReadAll(stream->OpenRead(), &length, kCidMapBytesLimit); })) return;
  if (!bytes) return;
  fCidToGid.resize(static_cast<size_t>(length / 2));
  for (size_t i = 0; i < fCidToGid.size(); ++i) fCidToGid[i] = static_cast<uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
  rt_free(bytes);
}

void FntPT1::ReadCidWidths(PdfArray* widths) {
  // The width array spans the entries that end within one-byte codes; the rest is a list.
  int32_t low = kLastCid + 1, high = -1;
  ReadCidEntries(widths, 1, [&](int32_t first, int32_t last, const double*) {
    if (last > kLastOneByteCode) return;
    low = std::min(low, first);
    high = std::max(high, last);
  });
  if (high >= 0) {
    fFirstCode = low;
    fLastCode = high;
    const int32_t count = high - low + 1;
    fWidths = static_cast<double*>(rt_allocX(count, sizeof(double)));
    std::fill(fWidths, fWidths + count, fMissingWidth);
  }
  ReadCidEntries(widths, 1, [&](int32_t first, int32_t last, const double* width) {
    const int32_t inFirst = std::max(first, fFirstCode), inLast = std::min(last, fLastCode);
    if (fWidths && inFirst <= inLast) {
      std::fill(fWidths + (inFirst - fFirstCode), fWidths + (inLast - fFirstCode + 1), width[0] / 1000.0);
    }
    // The array answers first, so an entry that reaches beyond it is listed whole.
    if (first < fFirstCode || last > fLastCode) {
      fWList.push_back({static_cast<uint16_t>(first), static_cast<uint16_t>(last), FontUnits(width[0])});
    }
  });
  SortByFirst(fWList);
}

void FntPT1::ReadVerticalMetrics() {
  double dw2[2] = {};
  if (fSource->GetReals("/DW2", dw2, 2) == 2) {
    fDefaultVy = dw2[0] / 1000.0;
    fDefaultW1y = dw2[1] / 1000.0;
  }
  PdfArray* w2 = fSource->GetArray("/W2");
  if (!w2) return;
  ReadCidEntries(w2, 3, [&](int32_t first, int32_t last, const double* v) {
    fW2List.push_back({static_cast<uint16_t>(first), static_cast<uint16_t>(last), FontUnits(v[0]), FontUnits(v[1]),
                       FontUnits(v[2])});
  });
  SortByFirst(fW2List);
}

double FntPT1::GetWidth(int code) {
  if (!HasWidths()) RaiseErrorMsg<PDE>(PDE::Failure, "font without widths");
  if (fWidths && code >= fFirstCode && code <= fLastCode) return fWidths[code - fFirstCode];
  if (const WidthItem* item = FindItem(fWList, code)) return item->width / 1000.0;
  return fMissingWidth;
}

void FntPT1::GetVerticalMetrics(int code, double* w1y, double* vx, double* vy) {
  if (const VerticalItem* item = FindItem(fW2List, code)) {
    if (w1y) *w1y = item->w1y / 1000.0;
    if (vx) *vx = item->vx / 1000.0;
    if (vy) *vy = item->vy / 1000.0;
    return;
  }
  if (w1y) *w1y = fDefaultW1y != 0 ? fDefaultW1y : fToUnicodeKind < 0 ? -fMissingWidth : -1.0;
  if (vx) *vx = HasWidths() ? GetCIDWidth(code) / 2 : 0;
  if (vy) *vy = fDefaultVy != 0 ? fDefaultVy : fBBox[3] <= 1.0 ? fBBox[3] : 1.0 / fBBox[3];
}

void FntPT1::TakeIdentityEncoding(bool vertical, const char* ordering) {
  if (fToUnicodeKind == 0) fToUnicodeKind = 0x4000;
  if (!fToUnicode && ordering && *ordering) {
    const std::string name = std::string("Adobe-") + ordering + "-UCS2";
    if (WideCMap* table = WideCMap::NewByNameNative(name.c_str())) {
      fToUnicode = table;
      gco_Release(fFromUnicode);
      fFromUnicode = table->GetFromUnicodeMap();
      if (table->GetCharset()) fToUnicodeKind = table->GetCharset();
    }
  }
  if (fToUnicodeKind > 0 && fToUnicodeKind < 256) fRawCodes = 0;
  if (vertical) fToUnicodeKind = -fToUnicodeKind;
  if (fProgram) fProgram->SetToUnicodeKind(GetCodeMode());
}

}  // namespace pdfengine
