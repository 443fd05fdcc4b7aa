/*
 * Implements the PDF object model: scalars, strings, names, arrays, dictionaries and references,
 * with the writing of each back to file syntax. Items are reference counted and point up to their
 * holder, so a change climbs to the nearest numbered object, which reports it to the document.
 * Containers store a numbered object as a PdfIndirect and a direct one as itself; reading resolves
 * the reference through the document. WriteObject writes a whole numbered object, while Write puts
 * a reference in place of a nested one. Strings stay as read until GetData first decrypts and
 * reorders them.
 */
#include "pdfengine/pdfdoc/pdftypes.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <ctime>
#include <system_error>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/pgarray.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_printf.h"
#include "pdfengine/gco/strmap.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfItem, Generic);
GCO_DEFINE_CLASS(PdfNull, PdfItem);
GCO_DEFINE_CLASS(PdfBoolean, PdfItem);
GCO_DEFINE_CLASS(PdfInteger, PdfItem);
GCO_DEFINE_CLASS(PdfDecimal, PdfItem);
GCO_DEFINE_CLASS(PdfText, PdfItem);
GCO_DEFINE_CLASS(PdfString, PdfText);
GCO_DEFINE_CLASS(PdfHexString, PdfString);
GCO_DEFINE_CLASS(PdfName, PdfText);
GCO_DEFINE_CLASS(PdfSmart, PdfItem);
GCO_DEFINE_CLASS(PdfArray, PdfSmart);
GCO_DEFINE_CLASS(PdfDictionary, PdfSmart);
GCO_DEFINE_CLASS(PdfIndirect, PdfItem);
GCO_DEFINE_CLASS(PdfDiterator, Generic);

namespace {

template <class T>
T* Make(PdfDoc* doc) {
  T* item = gco_New<T>();
  item->SetDoc(doc);
  return item;
}

// Keys and names carry their leading "/"; a text without it gets one, cut to `limit` bytes in all.
void SlashedKey(const char* key, char* out, int32_t limit) {
  // The buffer must hold limit + 1 bytes, since the closing zero goes to out[limit]. strncpy
  // writes no zero when it cuts a long key, so that last store is what ends the text.
  if (key[0] == '/') {
    std::strncpy(out, key, static_cast<size_t>(limit));
  } else {
    out[0] = '/';
    std::strncpy(out + 1, key, static_cast<size_t>(limit - 1));
  }
  out[limit] = 0;
}

// Bytes outside printable ASCII, the delimiters and "#" itself are written as "#" and two hex
// digits, so "A B" becomes "A#20B". The range test comes before strchr, which would otherwise find
// a zero byte as the end of the delimiter list.
void WriteNameBytes(FFs* out, const uint8_t* bytes, int32_t length) {
  static const char* const kDelimiters = "()<>[]{}/%#";
  for (int32_t i = 0; i < length; ++i) {
    const uint8_t c = bytes[i];
    if (c < '!' || c > '~' || std::strchr(kDelimiters, c)) {
      FFS_Printf(out, "#%02x", c);
    } else {
      FFS_PutC(out, c);
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- PdfItem

PdfItem* PdfItem::New(ClassRecord* c, PdfDoc* doc) {
  // Creation by class record lets PdfString::New serve its subclass too: PdfHexString::New passes
  // its own record and casts the result.
  auto* item = static_cast<PdfItem*>(Generic::New(c));
  item->fDoc = doc;
  return item;
}

// Integers and decimals both count as numbers. On false, `out` is left untouched, so callers must
// test the result before using the value.
bool PdfItem::NumberValue(double* out) {
  if (PdfInteger* i = AsInteger()) {
    *out = i->Get();
    return true;
  }
  if (PdfDecimal* d = AsDecimal()) {
    *out = d->Get();
    return true;
  }
  return false;
}

// Climbs the holders, starting with the item itself, to the first one with an object number. A
// null answer means the item is not yet part of a numbered object; the string code then neither
// decrypts nor encrypts it.
PdfItem* PdfItem::EnclosingObject() {
  for (PdfItem* item = this; item; item = item->fHolder) {
    if (item->fObjNum) return item;
  }
  return nullptr;
}

// Marks this item and its holders up to the first numbered object, then tells the document that
// object's number. For an integer in an array in object 12, all three are marked and the document
// hears of 12.
void PdfItem::MarkChanged() {
  // A marked item has passed the news on already, so repeated edits stop here until writing clears
  // the flag.
  if (fFlags & kPdfChanged) return;
  fFlags |= kPdfChanged;
  if (fObjNum) {
    // A numbered object ends the climb: whatever refers to it stores just its number and need not
    // be rewritten.
    if (fDoc) fDoc->ObjectChanged(fObjNum);
  } else if (fHolder && !(fHolder->fFlags & kPdfBuilding)) {
    fHolder->MarkChanged();
  }
}

// Clears the mark and passes on the offset where the object went. A direct item has no offset of
// its own, so it just loses its mark.
void PdfItem::MarkWritten(int32_t offset) {
  fFlags &= ~kPdfChanged;
  if (fObjNum && fDoc) fDoc->ObjectWritten(fObjNum, offset);
}

void PdfItem::Delete() {
  // The deleted flag keeps the number from being freed twice.
  if (!fObjNum || (fFlags & kPdfDeleted)) return;
  fFlags |= kPdfDeleted;
  if (fDoc) fDoc->FreeObjectNumber(fObjNum);
}

// Does nothing for an item that is already numbered or has no document. If the document gives no
// number the item stays direct, so a caller that needs one must look at the number afterwards.
void PdfItem::MakeIndirect() {
  if (fObjNum || !fDoc) return;
  int32_t number = 0, generation = 0;
  if (fDoc->NewObjectNumber(this, &number, &generation)) {
    // The number is set before MarkChanged, which then reports the new object itself instead of
    // climbing to the holder.
    fObjNum = number;
    fGeneration = static_cast<int16_t>(generation);
    MarkChanged();
  }
}

// Gives what a container should store for this item, with a reference count the caller owns in
// each case: a direct item itself, or for a numbered one a PdfIndirect, either the one already
// holding it or a new one.
PdfItem* PdfItem::AsReference() {
  if (!fObjNum) {
    AddRef();
    return this;
  }
  if (fHolder && fHolder->AsIndirect()) {
    fHolder->AddRef();
    return fHolder;
  }
  return PdfIndirect::NewTo(this);
}

void PdfItem::Purge() {
  // An object with unwritten changes must stay in memory, as unloading it would lose them. Pinned
  // objects stay as well, and direct items go with the object that contains them.
  if (fObjNum && !(fFlags & kPdfChanged) && fDoc && !(fFlags & kPdfPinned)) fDoc->Unload(fObjNum);
}

PdfItem* PdfItem::CopyToDoc(PdfDoc* doc) const {
  auto* copy = static_cast<PdfItem*>(Clone());
  // The clone belongs to no holder and has no number in the new document, so it starts as a direct
  // item there. Keeping the old number would make it pass for an unrelated object.
  copy->fDoc = doc;
  copy->fHolder = nullptr;
  copy->fObjNum = 0;
  copy->fGeneration = 0;
  return copy;
}

// Writes the item in full between "obj" and "endobj" and returns the offset where it begins. The
// item must have a number, and the document may replace it with another for the output; a number
// of 0 after that raises.
int32_t PdfItem::WriteObject(FFs* out) {
  if (!out) out = fDoc ? fDoc->Output() : nullptr;
  rt_Check(out != nullptr, "assert: output");
  int32_t number = fObjNum, generation = fGeneration;
  rt_Check(number != 0, "assert: obj");
  if (fDoc) fDoc->Renumber(this, &number, &generation);
  rt_Check(number != 0, "assert: obj");
  const int32_t position = out->Tell();
  FFS_Printf(out, "%d %d obj\n", number, generation);
  WriteValue(out);
  out->PutString("\nendobj\n\n");
  fFlags &= ~kPdfChanged;
  return position;
}

// Writes the item as it appears inside another value. A numbered one comes out as a reference such
// as "12 0 R ", which also keeps objects that refer to one another from recursing without end.
void PdfItem::Write(FFs* out) {
  if (!out) out = fDoc ? fDoc->Output() : nullptr;
  rt_Check(out != nullptr, "assert: output");
  if (fObjNum) {
    int32_t number = fObjNum, generation = fGeneration;
    if (fDoc) fDoc->Renumber(this, &number, &generation);
    // A renumbering to 0 leaves nothing to refer to, so null is written and the enclosing array or
    // dictionary keeps its shape.
    if (number) FFS_Printf(out, "%d %d R ", number, generation);
    else out->PutString("null ");
    return;
  }
  WriteValue(out);
  fFlags &= ~kPdfChanged;
}

void PdfItem::WriteValue(FFs* out) { out->PutString("null "); }

// ---------------------------------------------------------------- scalars

PdfNull* PdfNull::New(PdfDoc* doc) { return Make<PdfNull>(doc); }

PdfBoolean* PdfBoolean::New(PdfDoc* doc, int32_t value) {
  auto* item = Make<PdfBoolean>(doc);
  item->fValue = value ? 1 : 0;
  return item;
}
void PdfBoolean::Set(int32_t value) {
  // Reduced to 0 or 1 before the comparison, so setting 5 over a stored 1 is no change and leaves
  // the object unmarked.
  value = value ? 1 : 0;
  if (value == fValue) return;
  fValue = value;
  MarkChanged();
}
void PdfBoolean::WriteValue(FFs* out) { out->PutString(fValue ? "true " : "false "); }

PdfInteger* PdfInteger::New(PdfDoc* doc, int32_t value) {
  auto* item = Make<PdfInteger>(doc);
  item->fValue = value;
  return item;
}
void PdfInteger::Set(int32_t value) {
  if (value == fValue) return;
  fValue = value;
  MarkChanged();
}
void PdfInteger::WriteValue(FFs* out) { FFS_Printf(out, "%d ", fValue); }

PdfDecimal* PdfDecimal::New(PdfDoc* doc, double value) {
  auto* item = Make<PdfDecimal>(doc);
  item->fValue = value;
  return item;
}
// Marks the value as coming straight from a file, which makes WriteValue keep its full precision.
// Set drops the mark when the value changes.
PdfDecimal* PdfDecimal::NewAsRead(PdfDoc* doc, double value) {
  PdfDecimal* item = New(doc, value);
  item->fAsRead = true;
  return item;
}
void PdfDecimal::Set(double value) {
  if (value == fValue) return;
  fValue = value;
  fAsRead = false;
  MarkChanged();
}
void PdfDecimal::WriteValue(FFs* out) {
  char text[400];
  if (fAsRead && std::isfinite(fValue)) {
    // The shortest digits that read back as the same number, without an exponent (which the
    // file syntax has not): a copied number stays as it was read. The longest fixed form of a
    // finite double fits the buffer.
    const std::to_chars_result written = std::to_chars(text, text + sizeof text - 1, fValue, std::chars_format::fixed);
    *written.ptr = '\0';
    // On failure to_chars returns the end of the range it was given, one byte short of the
    // buffer's end, so the terminator above still fits. The text is then formatted afresh.
    if (written.ec != std::errc()) rt_ftoa(4, text, fValue, sizeof text);
  } else {
    rt_ftoa(4, text, fValue, sizeof text);
  }
  out->PutString(text);
  FFS_PutC(out, ' ');
}

// ---------------------------------------------------------------- text

PdfText::PdfText(const PdfText& s, int) : PdfItem(s, 0) { StoreData(s.fData, s.fLength); }

PdfText::~PdfText() { rt_free(fData); }

// Copies the bytes and keeps the text zero-terminated. A length of 0 or less means that `bytes` is
// a C string to be measured; null bytes with a positive length just make room. The buffer is
// reused when it is large enough.
void PdfText::StoreData(const void* bytes, int32_t length) {
  if (length <= 0) length = bytes ? static_cast<int32_t>(std::strlen(static_cast<const char*>(bytes))) : 0;
  // The limit keeps the size computed below within 32 bits.
  if (length > 0x7FFFFFF0 - 4) RaiseError<PdfException>(PdfException::OutOfMemory);
  if (!fData || length > fCapacity) {
    // An even size, with room for two zero bytes (three when the length is odd).
    const int32_t size = ((length + 1) & ~1) + 2;
    uint8_t* data = static_cast<uint8_t*>(rt_alloc(size));
    rt_free(fData);
    fData = data;
    // The capacity leaves out the two spare bytes. A length of 5 gives a size of 8 and a capacity
    // of 6; a length of 4 gives 6 and 4.
    fCapacity = size - 2;
  }
  if (length && bytes) std::memmove(fData, bytes, static_cast<size_t>(length));
  SetLength(length);
}

// The length must not exceed the capacity, since nothing grows here. For a length of 5, bytes 5, 6
// and 7 become zero, so the text also ends in a whole zero unit at offset 6 when read two bytes at
// a time.
void PdfText::SetLength(int32_t length) {
  fLength = length;
  fData[length] = 0;
  fData[length + 1] = 0;
  if ((length & 1) && length + 2 < fCapacity + 2) fData[length + 2] = 0;
}

PdfString* PdfString::New(ClassRecord* c, PdfDoc* doc, const void* bytes, int32_t length) {
  auto* item = static_cast<PdfString*>(PdfItem::New(c, doc));
  item->StoreData(bytes, length);
  return item;
}

PdfString* PdfString::NewDate(PdfDoc* doc, int year, int month, int day, int hour, int minute, int second,
                              int zoneHours) {
  char text[64];
  int n = rt_snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02d", year, month, day, hour, minute, second);
  // A zone of -5 appends "-05'00'" and one of 2 appends "+02'00'". A zone of 0 appends nothing.
  if (zoneHours) {
    rt_snprintf(text + n, static_cast<int>(sizeof text) - n, "%c%02d'00'", zoneHours < 0 ? '-' : '+',
                zoneHours < 0 ? -zoneHours : zoneHours);
  }
  return New(doc, text, 0);
}

PdfString* PdfString::NewDateNow(PdfDoc* doc) {
  // The zone is the local hour less the UTC hour, once both are counted from the same day. At
  // 23:00 local time with UTC at 04:00 the next day, the UTC hour becomes 28 and the zone -5. At
  // 01:00 local time with UTC at 23:00 the day before, it becomes -1 and the zone 2.
  const std::time_t now = std::time(nullptr);
  std::tm local{}, utc{};
  localtime_r(&now, &local);
  gmtime_r(&now, &utc);
  int utcHour = utc.tm_hour;
  // The UTC date may be the day before or after the local one, across a month end too.
  if (utc.tm_year < local.tm_year || (utc.tm_year == local.tm_year && utc.tm_yday < local.tm_yday)) {
    utcHour -= 24;
  } else if (utc.tm_year > local.tm_year || (utc.tm_year == local.tm_year && utc.tm_yday > local.tm_yday)) {
    utcHour += 24;
  }
  return NewDate(doc, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                 local.tm_sec, local.tm_hour - utcHour);
}

// Returns the bytes ready for use, borrowed from the string. The first call on a string still raw
// from the file decrypts it in place and turns big-endian UTF-16 into little-endian; later calls
// just return the result. The string must already sit in its object by then, as the object's
// number is needed to decrypt it.
const uint8_t* PdfString::GetData(int32_t* length) {
  if (Flags() & kPdfRawString) {
    // Cleared before the work, so the bytes are never decrypted or swapped a second time.
    SetFlags(kPdfRawString, false);
    PdfItem* object = EnclosingObject();
    PdfDoc* doc = GetDoc();
    // Strings from an object stream were decrypted with the stream as a whole, and those of the
    // trailer and of the encryption dictionary are not encrypted at all. Decrypting these would
    // garble them.
    if (object && doc && !(object->Flags() & kPdfFromObjStm) && object != doc->GetTrailer() &&
        object->GetObjNum() != doc->EncryptObjNum()) {
      // The decrypted text may have another length, and SetLength puts the terminating zeros after
      // its new end.
      SetLength(doc->DecryptString(object->GetObjNum(), object->GetGeneration(), MutableData(), Length()));
    }
    uint8_t* data = MutableData();
    // Looked for after decryption, as the byte order mark is itself encrypted. The bytes FE FF 00
    // 41 become FF FE 41 00, and WriteBytes recognises the swapped mark.
    if (object && Length() >= 2 && data[0] == 0xFE && data[1] == 0xFF) {
      for (int32_t i = 0; i + 1 < Length(); i += 2) std::swap(data[i], data[i + 1]);
    }
  }
  if (length) *length = Length();
  return RawData();
}

void PdfString::SetData(const void* bytes, int32_t length) {
  StoreData(bytes, length);
  // The new bytes are plain, so the raw flag must go, or the next GetData would try to decrypt
  // them.
  SetFlags(kPdfRawString, false);
  MarkChanged();
}

// The string's bytes as the file holds them: a text held little-endian goes back to big-endian,
// and a string inside an indirect object of an encrypted document is encrypted for it.
void PdfString::WriteBytes(FFs* out, bool hex) {
  int32_t length = 0;
  const uint8_t* data = GetData(&length);
  uint8_t* copy = nullptr;
  PdfItem* object = EnclosingObject();
  // Works on a copy, so the string in memory stays little-endian and can be written again.
  if (GetHolder() && length >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
    copy = static_cast<uint8_t*>(rt_alloc(length + 34));
    for (int32_t i = 0; i + 1 < length; i += 2) {
      copy[i] = data[i + 1];
      copy[i + 1] = data[i];
    }
    // The loop moves whole pairs; an odd last byte is carried over as it is.
    if (length & 1) copy[length - 1] = data[length - 1];
    data = copy;
  }
  PdfDoc* doc = GetDoc();
  // Only a document that writes encrypts: a reading one shows its strings as they read.
  if (doc && doc->EncryptsWrites() && object && object->GetObjNum() != doc->EncryptObjNum()) {
    int32_t number = object->GetObjNum(), generation = object->GetGeneration();
    // Encryption takes the number the object will have in the output, since that is the number a
    // reader will decrypt with.
    doc->Renumber(object, &number, &generation);
    rt_Check(number != 0, "assert: obj");
    auto* encrypted = static_cast<uint8_t*>(rt_alloc(length + 34));
    length = doc->EncryptString(number, generation, data, length, encrypted);
    // Freed only now, because `data` may have pointed into the swapped copy while it was being
    // encrypted.
    rt_free(copy);
    copy = encrypted;
    data = copy;
    // Encrypted bytes go out as a literal string, even for a PdfHexString.
    hex = false;
  }
  if (hex) {
    FFS_PutC(out, '<');
    for (int32_t i = 0; i < length; ++i) {
      if (i && i % 64 == 0) FFS_PutC(out, '\n');
      FFS_Printf(out, "%02X", data[i]);
    }
    out->PutString("> ");
  } else {
    FFS_PutC(out, '(');
    for (int32_t i = 0; i < length; ++i) {
      // Long strings are broken every 64 source bytes. A reader drops a backslash together with
      // the line end after it, so the value is unchanged.
      if (i && i % 64 == 0) out->PutString("\\\n");
      const uint8_t c = data[i];
      switch (c) {
        case '\b': out->PutString("\\b"); break;
        case '\t': out->PutString("\\t"); break;
        case '\n': out->PutString("\\n"); break;
        case '\f': out->PutString("\\f"); break;
        // A bare carriage return in a literal string would be read back as a line feed, so it must
        // be escaped.
        case '\r': out->PutString("\\r"); break;
        case '(': case ')': case '\\':
          FFS_PutC(out, '\\');
          FFS_PutC(out, c);
          break;
        default: FFS_PutC(out, c);
      }
    }
    out->PutString(") ");
  }
  rt_free(copy);
}

void PdfString::WriteValue(FFs* out) { WriteBytes(out, false); }

PdfHexString* PdfHexString::New(PdfDoc* doc, const void* bytes, int32_t length) {
  return static_cast<PdfHexString*>(PdfString::New(&gClass, doc, bytes, length));
}

// Decodes hex digits up to ">" or the end of the text, with or without the opening "<". Other
// characters are skipped, so spaces and line breaks may stand between digits.
PdfHexString* PdfHexString::FromText(PdfDoc* doc, const char* text) {
  if (*text == '<') ++text;
  const size_t digits = std::strlen(text);
  auto* bytes = static_cast<uint8_t*>(rt_alloc(static_cast<int32_t>(digits / 2 + 2)));
  int32_t n = 0;
  int high = -1;
  for (; *text; ++text) {
    const char c = *text;
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else if (c == '>') break;
    else continue;
    if (high < 0) {
      high = v;
    } else {
      bytes[n++] = static_cast<uint8_t>(high * 16 + v);
      high = -1;
    }
  }
  // A missing last digit counts as 0: "<ABC>" gives the bytes AB C0.
  if (high >= 0) bytes[n++] = static_cast<uint8_t>(high * 16);
  PdfHexString* item = New(doc, bytes, n);
  if (n == 0) item->SetLength(0);
  rt_free(bytes);
  return item;
}

void PdfHexString::WriteValue(FFs* out) { WriteBytes(out, true); }

PdfName* PdfName::New(PdfDoc* doc, const char* text) {
  auto* item = Make<PdfName>(doc);
  // A name that comes with its slash is kept at full length; one without goes through the fixed
  // buffer and is cut to 127 bytes, slash included.
  if (text[0] == '/') {
    item->StoreData(text, 0);
  } else {
    char slashed[128];
    SlashedKey(text, slashed, 127);
    item->StoreData(slashed, 0);
  }
  return item;
}

void PdfName::WriteValue(FFs* out) {
  FFS_PutC(out, '/');
  const uint8_t* data = RawData();
  int32_t length = Length();
  // The stored slash is skipped because one has been written already, and WriteNameBytes would
  // turn it into "#2f".
  if (length && data[0] == '/') {
    ++data;
    --length;
  }
  WriteNameBytes(out, data, length);
  FFS_PutC(out, ' ');
}

// ---------------------------------------------------------------- PdfSmart

PdfSmart::~PdfSmart() { gco_Release(fAttached); }

// Takes over the caller's reference, since it adds none and the old object is released. The new
// pointer is in place before that release, so anything the release sets off finds the new object.
void PdfSmart::SetAttached(Generic* object) {
  if (object == fAttached) return;
  Generic* old = fAttached;
  fAttached = object;
  gco_Release(old);
}

void PdfSmart::Purge() {
  SetAttached(nullptr);
  PdfItem::Purge();
}

// ---------------------------------------------------------------- PdfArray

PdfArray* PdfArray::New(PdfDoc* doc) { return Make<PdfArray>(doc); }

PdfArray::~PdfArray() {
  for (int32_t i = 0; i < fCount; ++i) {
    if (auto** p = static_cast<PdfItem**>(fElements->Peek(i))) gco_Release(*p);
  }
  gco_Release(fElements);
}

Generic* PdfArray::Clone() const { rt_Fatal("unimplemented"); }

PdfItem** PdfArray::Place(int32_t index) {
  if (!fElements) fElements = PgArray::New(sizeof(PdfItem*), 16, 16);
  auto** p = static_cast<PdfItem**>(fElements->Get(index));
  rt_Check(p != nullptr, "assert: p");
  return p;
}

void PdfArray::Changed() {
  if (!(Flags() & kPdfBuilding)) MarkChanged();
}

// The stored element itself, borrowed: a PdfIndirect is not followed, and an index out of range
// gives null instead of raising.
PdfItem* PdfArray::GetRaw(int32_t index) const {
  if (index < 0 || index >= fCount || !fElements) return nullptr;
  auto** p = static_cast<PdfItem**>(fElements->Peek(index));
  return p ? *p : nullptr;
}

// Follows references and raises RangeCheck when the index is out of range. Within range it does
// not return null, which is why GetBool, GetInt and GetReal can use the result without a test.
PdfItem* PdfArray::Get(int32_t index) {
  if (index < 0 || index >= fCount) RaiseError<PdfException>(PdfException::RangeCheck);
  PdfItem* raw = GetRaw(index);
  PdfItem* value = raw ? raw->Resolve() : nullptr;
  if (value) return value;
  // A missing element, or a reference to a missing object, becomes a null in place.
  PdfItem** p = Place(index);
  gco_Release(*p);
  PdfNull* null = PdfNull::New(GetDoc());
  null->SetHolder(this);
  *p = null;
  return null;
}

// A direct item passes its reference to the array; for a numbered one the array stores a
// PdfIndirect and the caller keeps its own reference. AsReference adds a count, so releasing the
// direct item leaves exactly the one the array owns.
void PdfArray::Put(int32_t index, PdfItem* item) {
  PdfItem* stored = item->AsReference();
  if (!item->IsIndirectObject()) item->Release();  // a direct item's reference is taken over
  stored->SetDoc(GetDoc());
  stored->SetHolder(this);
  PdfItem** p = Place(index);
  // A slot at or beyond the count holds no element to release.
  PdfItem* old = index < fCount ? *p : nullptr;
  *p = stored;
  // Putting an item back into its own slot must not release it.
  if (old != stored) gco_Release(old);
  if (index >= fCount) fCount = index + 1;
  Changed();
}

void PdfArray::Insert(int32_t index, PdfItem* item) {
  rt_Check(index >= 0 && index <= fCount, "assert: where >= 0 && where <= self->count");
  if (index == fCount) {
    Put(index, item);
    return;
  }
  PdfItem* stored = item->AsReference();
  if (!item->IsIndirectObject()) item->Release();
  // Reaches the slot one past the end first, so there is room for the tail to move up by one.
  Place(fCount);
  fElements->InsertRun(index, &stored, 1, fCount);
  ++fCount;
  Changed();
}

void PdfArray::Remove(int32_t index) {
  if (index < 0 || index >= fCount) RaiseError<PdfException>(PdfException::RangeCheck);
  gco_Release(GetRaw(index));
  fElements->ShiftDown(index, 1, fCount);
  // With the count lowered, Place(fCount) is the slot just vacated. Removing index 1 of three
  // leaves a copy of the last pointer in slot 2, which is cleared so that it is not taken for an
  // owned element.
  --fCount;
  *Place(fCount) = nullptr;
  Changed();
}

// Copies the raw elements from `first` up to but not including `end`, so references are not
// loaded. Direct elements are shared, not cloned, and Put makes the slice their holder.
PdfArray* PdfArray::Slice(int32_t first, int32_t end) {
  PdfArray* slice = New(GetDoc());
  for (int32_t i = first; i < end && i < fCount; ++i) {
    if (PdfItem* element = GetRaw(i)) {
      // Put takes over this extra count for a direct element; for a numbered one it does not, and
      // the count is given back below. Either way this array's own reference remains.
      element->AddRef();
      slice->Put(slice->fCount, element);
      if (element->IsIndirectObject()) element->Release();
    } else {
      ++slice->fCount;
    }
  }
  return slice;
}

// The lenient counterpart of Get: an index out of range or an unresolved reference gives null, and
// the array is not altered. The getters built on it return a fallback or null instead of raising.
PdfItem* PdfArray::TypedAt(int32_t index) {
  if (index < 0 || index >= fCount) return nullptr;
  PdfItem* raw = GetRaw(index);
  return raw ? raw->Resolve() : nullptr;
}

int32_t PdfArray::GetBool(int32_t index) {
  PdfBoolean* b = Get(index)->AsBoolean();
  if (!b) RaiseError<PdfException>(PdfException::SyntaxError);
  return b->Get();
}

void PdfArray::GetBools(int32_t* values, int32_t n) {
  // With n of 0 the whole array is read, and `values` must have room for it. Any other n must
  // equal the count, which makes the call a check of the array's length as well.
  if (n == 0) n = fCount;
  if (n != fCount) RaiseError<PdfException>(PdfException::RangeCheck);
  for (int32_t i = 0; i < n; ++i) values[i] = GetBool(i);
}

namespace {
// A decimal where an integer is wanted, rounded and held within the integers' range (a file may
// write any size there); no number reads as 0.
int32_t RoundToInt(double value) {
  // 2.5 becomes 3. The limits are tested before the cast, because converting a double beyond the
  // integer's range is undefined in C++; 3e10 therefore gives INT32_MAX.
  const double rounded = value + 0.5;
  if (std::isnan(rounded)) return 0;
  if (rounded <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  if (rounded >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(rounded);
}
}  // namespace

int32_t PdfArray::GetInt(int32_t index) {
  PdfItem* item = Get(index);
  if (PdfInteger* i = item->AsInteger()) return i->Get();
  if (PdfDecimal* d = item->AsDecimal()) return RoundToInt(d->Get());
  RaiseError<PdfException>(PdfException::SyntaxError);
}

int32_t PdfArray::GetIntOr(int32_t index, int32_t fallback) {
  PdfItem* item = TypedAt(index);
  if (!item) return fallback;
  if (PdfInteger* i = item->AsInteger()) return i->Get();
  if (PdfDecimal* d = item->AsDecimal()) return RoundToInt(d->Get());
  return fallback;
}

void PdfArray::GetInts(int32_t* values, int32_t n) {
  if (n == 0) n = fCount;
  if (n != fCount) RaiseError<PdfException>(PdfException::RangeCheck);
  for (int32_t i = 0; i < n; ++i) values[i] = GetInt(i);
}

int32_t PdfArray::GetIntRange(int32_t* values, int32_t first, int32_t n) {
  // Unlike GetInts, a run that is too long is cut to what the array holds: from index 2 of five
  // elements, asking for 10 reads 3. A start past the end makes n negative, so the loop does not
  // run and 0 is returned.
  if (n == 0 || first + n > fCount) n = fCount - first;
  for (int32_t i = 0; i < n; ++i) values[i] = GetInt(first + i);
  return n < 0 ? 0 : n;
}

double PdfArray::GetReal(int32_t index) {
  double value;
  if (!Get(index)->NumberValue(&value)) RaiseError<PdfException>(PdfException::SyntaxError);
  return value;
}

double PdfArray::GetRealOr(int32_t index, double fallback) {
  PdfItem* item = TypedAt(index);
  double value;
  return item && item->NumberValue(&value) ? value : fallback;
}

void PdfArray::GetReals(double* values, int32_t n) {
  if (n == 0) n = fCount;
  if (n != fCount) RaiseError<PdfException>(PdfException::RangeCheck);
  for (int32_t i = 0; i < n; ++i) values[i] = GetReal(i);
}

int32_t PdfArray::GetRealRange(double* values, int32_t first, int32_t n) {
  if (n == 0 || first + n > fCount) n = fCount - first;
  for (int32_t i = 0; i < n; ++i) values[i] = GetReal(first + i);
  return n < 0 ? 0 : n;
}

const char* PdfArray::GetName(int32_t index) {
  PdfItem* item = TypedAt(index);
  PdfName* name = item ? item->AsName() : nullptr;
  return name ? name->GetText() : nullptr;
}

const uint8_t* PdfArray::GetString(int32_t index, int32_t* length) {
  PdfItem* item = TypedAt(index);
  PdfString* s = item ? item->AsString() : nullptr;
  return s ? s->GetData(length) : nullptr;
}

PdfArray* PdfArray::GetArray(int32_t index) {
  PdfItem* item = TypedAt(index);
  return item ? item->AsArray() : nullptr;
}

PdfDictionary* PdfArray::GetDict(int32_t index) {
  PdfItem* item = TypedAt(index);
  return item ? item->AsDictionary() : nullptr;
}

PdfStream* PdfArray::GetStream(int32_t index) {
  PdfItem* item = TypedAt(index);
  return item ? item->AsStream() : nullptr;
}

int PdfArray::Contains(PdfItem* item) {
  for (int32_t i = 0; i < fCount; ++i) {
    PdfItem* element = GetRaw(i);
    if (!element) continue;
    if (element == item) return 1;
    // References are compared by object number, so the objects behind them need not be loaded.
    // PdfArray_ContainsItem resolves the elements and compares the objects themselves.
    if (element->AsIndirect() && item->GetObjNum() && element->GetObjNum() == item->GetObjNum()) return 1;
  }
  return 0;
}

void PdfArray::PutNull(int32_t index) { Put(index, PdfNull::New(GetDoc())); }
void PdfArray::PutBool(int32_t index, int32_t value) { Put(index, PdfBoolean::New(GetDoc(), value)); }
void PdfArray::PutInt(int32_t index, int32_t value) { Put(index, PdfInteger::New(GetDoc(), value)); }
void PdfArray::PutInts(const int32_t* values, int32_t n) {
  // Fills from index 0 upwards; elements beyond n in an array that was longer stay as they were.
  for (int32_t i = 0; i < n; ++i) PutInt(i, values[i]);
}
void PdfArray::PutReal(int32_t index, double value) { Put(index, PdfDecimal::New(GetDoc(), value)); }
void PdfArray::PutReals(const double* values, int32_t n) {
  for (int32_t i = 0; i < n; ++i) PutReal(i, values[i]);
}
void PdfArray::PutName(int32_t index, const char* text) { Put(index, PdfName::New(GetDoc(), text)); }
void PdfArray::PutString(int32_t index, const void* bytes, int32_t length) {
  Put(index, PdfString::New(GetDoc(), bytes, length));
}

void PdfArray::WriteValue(FFs* out) {
  out->PutString("[ ");
  for (int32_t i = 0; i < fCount; ++i) {
    // A numbered element comes out as a reference, and an empty slot as null so that later
    // elements keep their index.
    if (PdfItem* element = GetRaw(i)) element->Write(out);
    else out->PutString("null ");
  }
  out->PutString("] ");
}

void PdfArray::Purge() {
  // The purging flag stops the walk when references lead back to this array. A pinned array keeps
  // its elements loaded too.
  if (Flags() & (kPdfPinned | kPdfPurging)) return;
  SetFlags(kPdfPurging, true);
  for (int32_t i = 0; i < fCount; ++i) {
    if (PdfItem* element = GetRaw(i)) element->Purge();
  }
  SetFlags(kPdfPurging, false);
  PdfSmart::Purge();
}

int PdfArray_ContainsItem(PdfArray* array, PdfItem* item) {
  for (int32_t i = 0; i < array->Count(); ++i) {
    PdfItem* raw = array->GetRaw(i);
    if (raw && raw->Resolve() == item) return 1;
  }
  return 0;
}

// ---------------------------------------------------------------- PdfDictionary

PdfDictionary* PdfDictionary::New(PdfDoc* doc) { return Make<PdfDictionary>(doc); }

PdfDictionary::~PdfDictionary() { gco_Release(fEntries); }

Generic* PdfDictionary::Clone() const { rt_Fatal("unimplemented"); }

StrMap* PdfDictionary::Map() {
  if (!fEntries) fEntries = StrMap::NewOwning();
  return fEntries;
}

int32_t PdfDictionary::Count() const { return fEntries ? fEntries->Count() : 0; }

PdfItem* PdfDictionary::GetRaw(const char* key) const {
  if (!fEntries) return nullptr;
  char slashed[257];
  SlashedKey(key, slashed, 255);
  return static_cast<PdfItem*>(fEntries->Get(slashed));
}

// Takes a key or a path such as "/Resources/Font/F1", resolving references at each step. A step
// into an array must be a decimal index, so "/Kids/0" is the first element of Kids. A missing step
// gives null, but an array index out of range raises RangeCheck through PdfArray::Get.
PdfItem* PdfDictionary::Get(const char* keyOrPath) {
  PdfItem* current = this;
  const char* p = keyOrPath;
  for (;;) {
    if (*p == '/') ++p;
    const char* end = std::strchr(p, '/');
    const size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
    char component[256];
    // A longer component is cut to 255 bytes, which leaves room for its terminating zero.
    const size_t kept = n < sizeof component - 1 ? n : sizeof component - 1;
    std::memcpy(component, p, kept);
    component[kept] = 0;
    PdfItem* value = nullptr;
    if (PdfDictionary* dict = current->AsDictionary()) {
      PdfItem* raw = dict->GetRaw(component);
      value = raw ? raw->Resolve() : nullptr;
    } else if (PdfArray* array = current->AsArray()) {
      char* digitsEnd = nullptr;
      const long index = std::strtol(component, &digitsEnd, 10);
      if (!component[0] || *digitsEnd || index < INT32_MIN || index > INT32_MAX) return nullptr;
      value = array->Get(static_cast<int32_t>(index));
    }
    // The path ends here, with or without a trailing slash.
    if (!value || !end || !end[1]) return value;
    if (!value->AsDictionary() && !value->AsArray()) return nullptr;
    current = value;
    p = end + 1;
  }
}

void PdfDictionary::Put(const char* key, PdfItem* item) {
  char slashed[257];
  SlashedKey(key, slashed, 255);
  // A null item removes the key. Otherwise ownership is as in PdfArray::Put: a direct item's
  // reference is taken over, a numbered item's stays with the caller.
  if (!item) {
    if (fEntries) fEntries->Remove(slashed);
  } else {
    PdfItem* stored = item->AsReference();
    if (!item->IsIndirectObject()) item->Release();
    stored->SetDoc(GetDoc());
    stored->SetHolder(this);
    Map()->Set(slashed, stored);
  }
  // While the flag for building is set, filling the dictionary does not count as a change.
  if (!(Flags() & kPdfBuilding)) MarkChanged();
}

// Answers only for an entry stored as a reference, and asks the document for the object by number.
// A dictionary held directly gives null here, where GetDict would return it.
PdfDictionary* PdfDictionary::LoadDict(const char* key) {
  PdfItem* raw = GetRaw(key);
  if (!raw || !raw->AsIndirect() || !GetDoc()) return nullptr;
  PdfItem* object = GetDoc()->Get(raw->GetObjNum());
  return object ? object->AsDictionary() : nullptr;
}

// Makes the item a numbered object if it is not one yet and stores a new reference to it. The
// item's own reference count is left alone, so the caller still owns what it had.
void PdfDictionary::PutRef(const char* key, PdfItem* item) {
  item->MakeIndirect();
  PdfIndirect* reference = PdfIndirect::New(item->GetDoc(), item->GetObjNum(), item->GetGeneration());
  Put(key, reference);
}

int32_t PdfDictionary::GetBool(const char* key, int32_t fallback) {
  PdfItem* item = Get(key);
  PdfBoolean* b = item ? item->AsBoolean() : nullptr;
  return b ? b->Get() : fallback;
}

int32_t PdfDictionary::GetInt(const char* key, int32_t fallback) {
  PdfItem* item = Get(key);
  if (!item) return fallback;
  if (PdfInteger* i = item->AsInteger()) return i->Get();
  if (PdfDecimal* d = item->AsDecimal()) return RoundToInt(d->Get());
  return fallback;
}

double PdfDictionary::GetReal(const char* key, double fallback) {
  PdfItem* item = Get(key);
  double value;
  return item && item->NumberValue(&value) ? value : fallback;
}

const char* PdfDictionary::GetName(const char* key) {
  PdfItem* item = Get(key);
  PdfName* name = item ? item->AsName() : nullptr;
  return name ? name->GetText() : nullptr;
}

const uint8_t* PdfDictionary::GetString(const char* key, int32_t* length) {
  PdfItem* item = Get(key);
  PdfString* s = item ? item->AsString() : nullptr;
  return s ? s->GetData(length) : nullptr;
}

PdfArray* PdfDictionary::GetArray(const char* key) {
  PdfItem* item = Get(key);
  return item ? item->AsArray() : nullptr;
}

PdfDictionary* PdfDictionary::GetDict(const char* key) {
  PdfItem* item = Get(key);
  return item ? item->AsDictionary() : nullptr;
}

PdfStream* PdfDictionary::GetStream(const char* key) {
  PdfItem* item = Get(key);
  return item ? item->AsStream() : nullptr;
}

int32_t PdfDictionary::GetReals(const char* key, double* values, int32_t n) {
  PdfArray* array = GetArray(key);
  if (!array) return 0;
  array->GetReals(values, n);
  // With n of 0 the array's own length is returned. A missing array gives 0 and leaves `values`
  // untouched, while an array whose length differs from a nonzero n raises RangeCheck.
  return n ? n : array->Count();
}

int32_t PdfDictionary::GetRealRange(const char* key, double* values, int32_t first, int32_t n) {
  PdfArray* array = GetArray(key);
  return array ? array->GetRealRange(values, first, n) : 0;
}

int32_t PdfDictionary::GetBools(const char* key, int32_t* values, int32_t n) {
  PdfArray* array = GetArray(key);
  if (!array) return 0;
  array->GetBools(values, n);
  return n ? n : array->Count();
}

// A missing matrix gives the identity and the answer 0, so `matrix` can be used either way. A
// matrix that is present must have exactly six numbers, or the read raises.
int PdfDictionary::GetMatrix(double matrix[6], const char* key) {
  PdfArray* array = GetArray(key ? key : "/Matrix");
  if (!array) {
    static const double kIdentity[6] = {1, 0, 0, 1, 0, 0};
    std::memcpy(matrix, kIdentity, sizeof kIdentity);
    return 0;
  }
  array->GetReals(matrix, 6);
  return 1;
}

int PdfDictionary::GetBBox(double box[4]) {
  PdfArray* array = GetArray("/BBox");
  if (!array) return 0;
  array->GetReals(box, 4);
  // This pair of values is returned in the order it was stored, without the sorting below.
  if (box[0] == 32768 && box[2] == -32768) return 1;
  // The corners may be given in either order; afterwards box[0] <= box[2] and box[1] <= box[3]. A
  // box of 100 50 0 0 becomes 0 0 100 50.
  if (box[0] > box[2]) std::swap(box[0], box[2]);
  if (box[1] > box[3]) std::swap(box[1], box[3]);
  return 1;
}

PdfDiterator* PdfDictionary::NewIterator() { return PdfDiterator::New(this); }

void PdfDictionary::PutNull(const char* key) { Put(key, PdfNull::New(GetDoc())); }
void PdfDictionary::PutBool(const char* key, int32_t value) { Put(key, PdfBoolean::New(GetDoc(), value)); }
void PdfDictionary::PutInt(const char* key, int32_t value) { Put(key, PdfInteger::New(GetDoc(), value)); }
void PdfDictionary::PutInts(const char* key, const int32_t* values, int32_t n) {
  PdfArray* array = PdfArray::New(GetDoc());
  array->PutInts(values, n);
  Put(key, array);
}
void PdfDictionary::PutReal(const char* key, double value) { Put(key, PdfDecimal::New(GetDoc(), value)); }
void PdfDictionary::PutReals(const char* key, const double* values, int32_t n) {
  PdfArray* array = PdfArray::New(GetDoc());
  array->PutReals(values, n);
  Put(key, array);
}
void PdfDictionary::PutName(const char* key, const char* text) { Put(key, PdfName::New(GetDoc(), text)); }
void PdfDictionary::PutString(const char* key, const void* bytes, int32_t length) {
  Put(key, PdfString::New(GetDoc(), bytes, length));
}
void PdfDictionary::PutBBox(const double box[4]) { PutReals("/BBox", box, 4); }

// Files the item under a name made from the category's first letter and the object number: object
// 12 in "/Font" becomes "/F12". Adding the same object again finds that name taken and stores
// nothing new, yet still returns the name.
void PdfDictionary::AddResource(const char* category, PdfItem* item, char* name, int32_t nameSize) {
  item->MakeIndirect();
  int32_t number = item->GetObjNum();
  // Without an object number the item's address supplies the digits, so the name still tells items
  // in memory apart.
  if (!number) number = static_cast<int32_t>(reinterpret_cast<uintptr_t>(item) & 0x7FFFFFFF);
  const char* letter = category[0] == '/' ? category + 1 : category;
  char text[64];
  rt_snprintf(text, sizeof text, "/%c%d", letter[0], number);
  PdfDictionary* sub = GetDict(category);
  if (!sub) {
    sub = PdfDictionary::New(GetDoc());
    Put(category, sub);
  }
  if (!sub->GetRaw(text)) {
    // Offsets what Put does with the count, so the caller's own reference survives whether the
    // item is direct or numbered.
    item->AddRef();
    sub->Put(text, item);
    if (item->IsIndirectObject()) item->Release();
  }
  if (name && nameSize > 0) {
    std::strncpy(name, text, static_cast<size_t>(nameSize - 1));
    name[nameSize - 1] = 0;
  }
}

void PdfDictionary::WriteValue(FFs* out) {
  out->PutString("<<");
  if (fEntries) {
    StrMapIterator* it = StrMapIterator::New(fEntries);
    try {
      for (; it->Key(); it->Next()) {
        out->PutString("\n/");
        const char* key = it->Key();
        if (key[0] == '/') ++key;
        // The key's slash was written with the line break and is skipped above, so the rest can be
        // escaped like any name.
        WriteNameBytes(out, reinterpret_cast<const uint8_t*>(key), static_cast<int32_t>(std::strlen(key)));
        FFS_PutC(out, ' ');
        if (auto* value = static_cast<PdfItem*>(it->Value())) value->Write(out);
        else out->PutString("null ");
      }
    } catch (...) {
      it->Release();  // a value that cannot be written (a renumbering refused) raises
      throw;
    }
    it->Release();
  }
  out->PutString("\n>> ");
}

void PdfDictionary::Purge() {
  // References may form a loop, as from a page to its parent and back through the kids. The flag
  // ends the walk at a dictionary already being purged.
  if (Flags() & (kPdfPinned | kPdfPurging)) return;
  SetFlags(kPdfPurging, true);
  if (fEntries) {
    StrMapIterator* it = StrMapIterator::New(fEntries);
    for (; it->Key(); it->Next()) {
      if (auto* value = static_cast<PdfItem*>(it->Value())) value->Purge();
    }
    it->Release();
  }
  SetFlags(kPdfPurging, false);
  PdfSmart::Purge();
}

// ---------------------------------------------------------------- PdfIndirect

PdfIndirect* PdfIndirect::New(PdfDoc* doc, int32_t number, int32_t generation) {
  auto* item = Make<PdfIndirect>(doc);
  item->SetNumber(number, static_cast<int16_t>(generation));
  // Keeps the document's table entry for the number, so a loaded object is found without a lookup.
  // Numbers with the temporary bit have no entry kept and are resolved through the document.
  if (doc && number > 0 && !(number & kPdfTempObjBit)) item->fEntry = doc->Entry(number);
  return item;
}

PdfIndirect* PdfIndirect::NewTo(PdfItem* item) {
  item->MakeIndirect();
  PdfIndirect* reference = New(item->GetDoc(), item->GetObjNum(), item->GetGeneration());
  // The object is now reached by its number, so it no longer belongs to the container that held it
  // directly.
  item->SetHolder(nullptr);
  return reference;
}

// Takes a number before its object exists, so that other objects can refer to it; SetTarget
// supplies the object later. Without a document or a free number the reference has number 0 and is
// written as null.
PdfIndirect* PdfIndirect::NewReserved(PdfDoc* doc) {
  int32_t number = 0, generation = 0;
  if (!doc || !doc->NewObjectNumber(nullptr, &number, &generation)) return New(doc, 0, 0);
  return New(doc, number, generation);
}

PdfItem* PdfIndirect::Resolve() {
  // Number 0 names no object, so the reference stands for itself. Otherwise the loaded object is
  // returned, or the document is asked for it, which may give null.
  if (GetObjNum() == 0) return this;
  if (fEntry && fEntry->object) return fEntry->object;
  return GetDoc() ? GetDoc()->Get(GetObjNum()) : nullptr;
}

PdfItem* PdfIndirect::AsReference() {
  if (!GetHolder()) {
    AddRef();
    return this;
  }
  // An item has a single holder, so a reference already held in one container is not shared with
  // another: a new one to the same number is made.
  return New(GetDoc(), GetObjNum(), GetGeneration());
}

void PdfIndirect::Purge() {
  // An object that is not loaded is left alone; loading it just to purge it would be wasted work.
  if (fEntry && fEntry->object) fEntry->object->Purge();
}

// Takes over the caller's reference and gives the item this reference's number. With no table
// entry to keep it in, the item is released at once, so the caller must not use it afterwards.
void PdfIndirect::SetTarget(PdfItem* item) {
  item->SetHolder(nullptr);
  item->SetNumber(GetObjNum(), GetGeneration());
  if (!fEntry) {
    item->Release();
    return;
  }
  // Setting the same object again must not release it, since the entry goes on holding it.
  if (fEntry->object != item) gco_Release(fEntry->object);
  fEntry->object = item;
}

// A reference with no object behind it (to number 0, as a damaged file may hold) is null: a
// value written as nothing would leave its key without one.
void PdfIndirect::WriteValue(FFs* out) {
  if (fEntry && fEntry->object) fEntry->object->WriteValue(out);
  else out->PutString("null ");
}

// ---------------------------------------------------------------- PdfDiterator

PdfDiterator* PdfDiterator::New(PdfDictionary* dictionary) {
  auto* it = gco_New<PdfDiterator>();
  // Map() creates the table if the dictionary has none, so an empty dictionary still gives a valid
  // iterator.
  it->fIterator = StrMapIterator::New(dictionary->Map());
  return it;
}

PdfDiterator::~PdfDiterator() { gco_Release(fIterator); }

Generic* PdfDiterator::Clone() const { rt_Fatal("unimplemented"); }

const char* PdfDiterator::Key() const { return fIterator->Key(); }

PdfItem* PdfDiterator::RawValue() const { return static_cast<PdfItem*>(fIterator->Value()); }

// Follows a reference to its object, which may load it; RawValue gives the stored entry and loads
// nothing.
PdfItem* PdfDiterator::Value() {
  PdfItem* raw = RawValue();
  return raw ? raw->Resolve() : nullptr;
}

void PdfDiterator::Next() { fIterator->Next(); }

}  // namespace pdfengine
