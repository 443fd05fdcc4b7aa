// Writing of the linearizer. Every object is serialised twice, once into memory to measure it
// and once into the file, so that every offset is known before anything is written and none is
// patched afterwards. The first-page section is reserved with placeholders twice the total
// length of the objects and padded to that reservation when the real values are known.
#include <cstring>
#include <string>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/ffs/ffsbase.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/ffsflate.h"
#include "pdfengine/ffs/ffspath.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/pdfupd/pdflinear.h"
#include "platform/kernel/atomic_file_writer.h"

namespace pdfengine {

namespace {

// What the writer puts into a memory stream, as text.
template <typename Fill>
std::string Text(Fill&& fill) {
  // The bytes belong to the buffer, so they are copied into the string before the buffer is
  // released. The catch block releases it too, since fill may raise.
  FFsBuf* buffer = FFsBuf::NewOwnedWriter();
  std::string text;
  try {
    fill(buffer);
    int32_t length = 0;
    const uint8_t* bytes = buffer->GetBuffer(&length, nullptr);
    text.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
  } catch (...) {
    buffer->Release();
    throw;
  }
  buffer->Release();
  return text;
}

// Cuts the result off at 255 characters. Text of unknown length, such as a serialised trailer or
// compressed data, is therefore appended by the callers and not passed through here.
std::string Format(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// The text padded to its reservation: nothing for 0 more bytes, a line feed for 1, else
// spaces, a carriage return and a line feed.
std::string Padded(std::string text, size_t reserved) {
  // Text longer than its reservation would shift everything behind it away from the computed
  // offsets, so it raises. With 10 bytes reserved and 7 used, k is 3 and the padding is one space,
  // a carriage return and a line feed.
  if (text.size() > reserved) RaiseError<PdfException>(PdfException::RangeCheck);
  const size_t k = reserved - text.size();
  if (k == 1) text += '\n';
  else if (k > 1) text += std::string(k - 2, ' ') + "\r\n";
  return text;
}

void Put(FFs* out, const std::string& text) { out->Write(text.data(), static_cast<int32_t>(text.size())); }

// The map is indexed by old object number and gives the new one. Number 0 and numbers past the end
// of the map raise, and the generation becomes 0, which matches the "0 obj" and "00000 n" written
// elsewhere.
void Renumber(void* data, PdfDoc*, PdfItem*, int32_t* number, int32_t* generation) {
  auto* map = static_cast<std::vector<int32_t>*>(data);
  if (*number < 1 || static_cast<size_t>(*number) >= map->size()) RaiseError<PdfException>(PdfException::RangeCheck);
  *number = (*map)[static_cast<size_t>(*number)];
  *generation = 0;
}

// Holds the document's renumbering hook for the linearizer while it writes.
// An encrypted document's strings and streams are encrypted again under their new numbers.
class HookScope {
 public:
  HookScope(PdfDoc* doc, std::vector<int32_t>* map) : fDoc(doc) {
    doc->SetRenumberHook(Renumber, map);
    doc->SetRewriting(true);
  }
  // Runs when writing raises as well, so the document is not left with a hook pointing to a map
  // that has gone.
  ~HookScope() {
    fDoc->SetRenumberHook(nullptr, nullptr);
    fDoc->SetRewriting(false);
  }

 private:
  PdfDoc* fDoc;
};

}  // namespace

// Takes the old object number and returns the object's size in bytes. With withData false the
// stream data is counted but not copied: 60 bytes of surrounding text and a data length of 1000
// give 1060. That holds only while encryption keeps the data's length, which is why Measure passes
// true for AES.
int32_t PdfLinearizer::WriteObject(FFs* out, int32_t n, bool withData) {
  PdfItem* object = fDoc->Get(n);
  if (!object) RaiseError<PdfException>(PdfException::RangeCheck);
  const int32_t start = out->Tell();
  int32_t dataLength = 0;
  if (PdfStream* stream = object->AsStream()) {
    UseDirectLength(stream);
    FFS_Printf(out, "%d 0 obj\n", fRecords[static_cast<size_t>(n)].newNumber);
    stream->WriteValue(out);
    out->PutString("\nstream\n");
    if (withData) {
      // Decrypted as read, encrypted again for the new number.
      FFs* data = stream->OpenReadRaw();
      // This extra reference is matched by target->Release(), so out is still there for the
      // closing keywords whether target is out itself or an encrypting stream on top of it.
      out->AddRef();
      FFs* target = stream->PassesEncryption() ? fDoc->EncryptStream(fRecords[static_cast<size_t>(n)].newNumber, 0, out) : out;
      try {
        data->CopyTo(target);
      } catch (...) {
        data->Release();
        target->Release();
        throw;
      }
      data->Release();
      target->Release();  // the rest goes to out
    } else {
      dataLength = stream->GetLength();
    }
    out->PutString("\nendstream\nendobj\n\n");
  } else {
    object->WriteObject(out);
  }
  return out->Tell() - start + dataLength;
}

// Needs the renumbering hook already set, because the digits of a reference count towards the
// length: "9 0 R" is two bytes shorter than "120 0 R". It fills in the length of each placed
// object and their total, from which WriteStream computes the offsets.
void PdfLinearizer::Measure() {
  fTotalLength = 0;
  // AES encryption starts every string and stream with a new random vector, and the escapes a
  // literal string needs follow its bytes: such objects are kept as measured and written so.
  const bool aes = fDoc->IsEncrypted() && fDoc->UsesAESV2();
  // Indexed by old object number. Without AES it is not filled here, and WriteStream takes an
  // empty fKept as the sign to serialise the objects again.
  if (aes) fKept.assign(fRecords.size(), std::string());
  FFsBuf* buffer = FFsBuf::NewOwnedWriter();
  try {
    for (int part = kOpenDocument; part < kPartCount; ++part) {
      for (int32_t n : fParts[static_cast<size_t>(part)]) {
        int32_t length = 0;
        if (aes) {
          fKept[static_cast<size_t>(n)] = Text([&](FFs* out) { WriteObject(out, n, true); });
          length = static_cast<int32_t>(fKept[static_cast<size_t>(n)].size());
        } else {
          buffer->Clear();
          length = WriteObject(buffer, n, false);
        }
        fRecords[static_cast<size_t>(n)].length = length;
        fTotalLength += length;
      }
    }
  } catch (...) {
    buffer->Release();
    throw;
  }
  buffer->Release();
}

std::string PdfLinearizer::LinearizationDict(int32_t fileLength, int32_t firstPageEnd, int32_t mainXrefOffset,
                                             int32_t hintOffset, int32_t hintLength) {
  // /T is the position of the line feed just before the first entry of the main table. For number
  // 50, "xref", its line end, "0 50" and a carriage return make 11 bytes, so /T is mainXrefOffset
  // + 11. The text measured here has to match the start of MainSection.
  const int32_t t = mainXrefOffset + static_cast<int32_t>(Format("xref\r\n0 %d\r", fLinearizationNumber).size());
  return Format("%d 0 obj\n<</Linearized 1/L %d/O %d/E %d/N %d/T %d/H [ %d %d ]>>\nendobj\n", fLinearizationNumber,
                fileLength, fRecords[static_cast<size_t>(fPages[0].number)].newNumber, firstPageEnd, fPageCount, t,
                hintOffset, hintLength);
}

// Covers the numbers from the linearization dictionary to the hint stream, both included: with 50
// and 60 that is 11 entries, 50 first, 51 to 59 from the loop, 60 last. Each entry is 20 bytes
// whatever its offset, so between the reserving call and the final one only the trailer can change
// length.
std::string PdfLinearizer::FirstPageSection(PdfDictionary* trailer) {
  std::string text = Format("xref\r\n%d %d\r\n", fLinearizationNumber, fHintNumber - fLinearizationNumber + 1);
  // Record 0 is free for this use because object 0 is the head of the free list and not a real
  // object.
  text += Format("%010d 00000 n\r\n", fRecords[0].offset);  // the linearization dictionary's place
  for (int32_t number = fLinearizationNumber + 1; number < fHintNumber; ++number) {
    // The records are indexed in two ways: under a new number, reverse gives the old number, and
    // under that old number lies the offset.
    text += Format("%010d 00000 n\r\n", fRecords[static_cast<size_t>(fRecords[static_cast<size_t>(number)].reverse)].offset);
  }
  text += Format("%010d 00000 n\r\n", fHintOffset);
  // The 0 after startxref is a dummy. The startxref that counts is at the end of the file, written
  // by MainSection.
  text += "trailer\r\n" + Text([&](FFs* out) { trailer->WriteValue(out); }) + "\r\nstartxref\r\n0\r\n%%EOF\r\n";
  return text;
}

// Covers the numbers below the linearization dictionary, beginning with the free entry for object
// 0. Its startxref leads to the first-page section, whose /Prev leads back here, so a reader
// starting from the end finds both tables.
std::string PdfLinearizer::MainSection(PdfDictionary* trailer, int32_t firstXrefOffset) {
  std::string text = Format("xref\r\n0 %d\r\n", fLinearizationNumber) + "0000000000 65535 f\r\n";
  for (int32_t number = 1; number < fLinearizationNumber; ++number) {
    text += Format("%010d 00000 n\r\n", fRecords[static_cast<size_t>(fRecords[static_cast<size_t>(number)].reverse)].offset);
  }
  text += "trailer\r\n" + Text([&](FFs* out) { trailer->WriteValue(out); }) +
          Format("\r\nstartxref\r\n%d\r\n", firstXrefOffset) + "%%EOF\r\n";
  return text;
}

// The compressed data is joined as a std::string with its own length, because it may contain zero
// bytes.
std::string PdfLinearizer::HintObject(const std::string& compressed) {
  return Format("%d 0 obj\n<</Filter/FlateDecode/Length %d ", fHintNumber, static_cast<int32_t>(compressed.size())) +
         fHintLetters + ">>\nstream\n" + compressed + "\nendstream\nendobj\n\n";
}

// Works in a fixed order: measure the objects, reserve the front, place the objects, build the
// hints, shift by the hint object's length, then write. Pages, parts and new numbers must have
// been settled before the call.
void PdfLinearizer::WriteStream(FFs* out) {
  if (fPages.empty() || fHintNumber == 0) RaiseError<PdfException>(PdfException::RangeCheck);
  std::vector<int32_t> map(static_cast<size_t>(fLastObj) + 1);
  for (int32_t n = 1; n <= fLastObj; ++n) map[static_cast<size_t>(n)] = fRecords[static_cast<size_t>(n)].newNumber;
  // The map is declared before the hook scope and so outlives it. The scope also covers the
  // trailers, whose references need the new numbers too.
  HookScope hook(fDoc, &map);
  Measure();

  PdfDictionary* source = fDoc->GetTrailer();
  PdfItem* id = source->GetRaw("/ID");
  PdfItem* info = source->GetRaw("/Info");
  PdfItem* encrypt = source->GetRaw("/Encrypt");
  // Stands for offsets not known yet and sets the width kept for them. A total of 60000 gives
  // 120000, six digits; should the real values need more room than reserved, Padded raises.
  const int32_t placeholder = 2 * fTotalLength;
  PdfDictionary* first = PdfDictionary::New(fDoc);
  PdfDictionary* main = PdfDictionary::New(fDoc);
  try {
    // The hint stream has the highest number in the file, so /Size is one more. The main trailer's
    // /Size stops at the linearization dictionary's number, matching its own table.
    first->PutInt("/Size", fHintNumber + 1);
    first->PutInt("/Prev", placeholder);
    first->Put("/Root", PdfIndirect::New(fDoc, fCatalog->GetObjNum(), fCatalog->GetGeneration()));
    // A zero in the map means the object got no new number, and a reference to it would lead
    // nowhere, so the entry is left out. /Encrypt is handled likewise.
    if (info && info->AsIndirect() && map[static_cast<size_t>(info->GetObjNum())]) {
      first->Put("/Info", PdfIndirect::New(fDoc, info->GetObjNum(), info->GetGeneration()));
    }
    if (encrypt && encrypt->AsIndirect() && map[static_cast<size_t>(encrypt->GetObjNum())]) {
      first->Put("/Encrypt", PdfIndirect::New(fDoc, encrypt->GetObjNum(), encrypt->GetGeneration()));
    }
    if (id && id->AsArray()) first->Put("/ID", CopyValue(fDoc, id));
    main->PutInt("/Size", fLinearizationNumber);
    if (id && id->AsArray()) main->Put("/ID", CopyValue(fDoc, id));

    // The major version is in the high byte and the minor in the low one: 0x104 gives 1.4, also
    // used when the document has no version.
    const int32_t version = fDoc->GetFileVersion() ? fDoc->GetFileVersion() : 0x104;
    const std::string header = Format("%%PDF-%d.%d\n%%", version >> 8, version & 0xFF) + "\xAB\xAE\xBF\xAE\xBB\n";
    fRecords[0].offset = static_cast<int32_t>(header.size());
    fHintOffset = placeholder;
    const size_t dictReserved = LinearizationDict(placeholder, placeholder, placeholder, placeholder, placeholder).size();
    // The objects have no offsets yet, but entries are of fixed width, so the size is already
    // right. /Prev still holds the placeholder.
    const size_t sectionReserved = FirstPageSection(first).size();
    const int32_t firstXrefOffset = static_cast<int32_t>(header.size() + dictReserved);
    const int32_t partsStart = static_cast<int32_t>(firstXrefOffset + sectionReserved);
    int32_t position = partsStart;
    for (int part = kOpenDocument; part < kPartCount; ++part) {
      for (int32_t n : fParts[static_cast<size_t>(part)]) {
        fRecords[static_cast<size_t>(n)].offset = position;
        position += fRecords[static_cast<size_t>(n)].length;
      }
    }
    int32_t mainXref = position;

    // The hint object's length is known only once its data is compressed. The objects are
    // therefore placed first as if it were absent and moved afterwards.
    std::string hints = HintStream();
    // Compressed, and in an encrypted document encrypted like every stream.
    const std::string compressed = Text([&](FFs* buffer) {
      buffer->AddRef();
      FFs* encrypted = fDoc->EncryptStream(fHintNumber, 0, buffer);
      FFsFlate* flate = FFsFlate::New(encrypted, FFS_WRITE);
      // The flate stream keeps the encrypting stream from here on. Releasing it before the null
      // check means that a failed New leaves nothing behind.
      encrypted->Release();
      if (!flate) RaiseError<Error>(Error::Failure);
      flate->Write(hints.data(), static_cast<int32_t>(hints.size()));
      flate->Release();  // the last of the data goes to the buffer
    });
    const std::string hintObject = HintObject(compressed);
    const int32_t hintLength = static_cast<int32_t>(hintObject.size());
    // The hint object takes the place where the parts would have begun. With partsStart 1200 and a
    // hint length of 300, the first object moves from 1200 to 1500.
    fHintOffset = partsStart;
    for (int part = kOpenDocument; part < kPartCount; ++part) {
      for (int32_t n : fParts[static_cast<size_t>(part)]) fRecords[static_cast<size_t>(n)].offset += hintLength;
    }
    mainXref += hintLength;
    const std::string mainSection = MainSection(main, firstXrefOffset);
    first->PutInt("/Prev", mainXref);
    const std::vector<int32_t>& firstPage = fParts[kFirstPagePart];
    const Record& last = fRecords[static_cast<size_t>(firstPage.back())];
    // Taken after the shift, so /E includes the hint object.
    const int32_t firstPageEnd = last.offset + last.length;

    const int32_t base = out->Tell();
    // Offsets count from where out stood at the start, which need not be 0. An object whose
    // written size differs from its measured size raises at the next check, and no file with wrong
    // offsets is completed.
    auto expect = [&](int32_t offset) {
      if (out->Tell() - base != offset) RaiseError<PdfException>(PdfException::RangeCheck);
    };
    Put(out, header);
    Put(out, Padded(LinearizationDict(mainXref + static_cast<int32_t>(mainSection.size()), firstPageEnd, mainXref,
                                      fHintOffset, hintLength),
                    dictReserved));
    Put(out, Padded(FirstPageSection(first), sectionReserved));
    expect(fHintOffset);
    Put(out, hintObject);
    for (int part = kOpenDocument; part < kPartCount; ++part) {
      for (int32_t n : fParts[static_cast<size_t>(part)]) {
        expect(fRecords[static_cast<size_t>(n)].offset);
        if (fKept.empty()) WriteObject(out, n, true);
        else Put(out, fKept[static_cast<size_t>(n)]);
      }
    }
    expect(mainXref);
    Put(out, mainSection);
  } catch (...) {
    first->Release();
    main->Release();
    throw;
  }
  first->Release();
  main->Release();
}

void PdfLinearizer::Write(const char* path) {
  const std::u16string target = path ? rt_WidePath(path) : std::u16string();
  // Owner-only while it is written; an existing target keeps its permissions.
  kernel::AtomicFileWriter file(target.c_str(), 0600);
  FFs* out = file.IsOpen() ? FFsOS::Open(file.WritingPath().c_str(), FFS_WRITE | FFS_TRUNCATE) : nullptr;
  if (!out) RaiseErrorMsg<Error>(Error::IOError, "Can't create file");
  try {
    WriteStream(out);
    // Closed before Commit, so that the complete file stands at the writing path when it takes the
    // target's place.
    out->Close();
  } catch (...) {
    out->Release();
    throw;  // the writer removes its temporary file
  }
  out->Release();
  if (!file.Commit()) RaiseErrorMsg<Error>(Error::IOError, "Can't create file");
}

}  // namespace pdfengine
