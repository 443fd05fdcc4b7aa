#include "pdfengine/pdfupd/pdfupd.h"

#include <sys/stat.h>

#include <cstring>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/ffsfd.h"
#include "pdfengine/ffs/md5.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/stringmap.h"
#include "pdfengine/gco/pgarray.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_printf.h"
#include "pdfengine/pdfdoc/pdfsec.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdmemstream.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "platform/kernel/atomic_file_writer.h"
#include "platform/kernel/random_bytes.h"
#include "platform/kernel/utf16_path.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfUpd, PdfDoc);

PdfUpd* PdfUpd::Create(const char* path, int32_t version) {
  // Paths are stored in a record of kMaxPathLength characters: a longer one is refused, never cut.
  if (!path || std::strlen(path) > kMaxPathLength) return nullptr;
  if (version == 0) version = kDefaultVersion;
  auto* doc = static_cast<PdfUpd*>(Generic::New(&gClass));
  doc->fFileName = path;
  doc->fTarget = path;
  doc->fVersion = version;
  doc->fFile = doc->NewFileOutput();
  doc->fXref = PgArray::New(sizeof(PdfXRefEntry), 256, 256);
  doc->fTrailer = PdfDictionary::New(doc);
  doc->fPasswordStatus = -4;
  // The binary comment tells transfer programs that the file is not text.
  FFS_Printf(doc->fFile, "%%PDF-%d.%d\n%%\xAB\xA2\xBF\xA2\xBB\n", version >> 8, version & 0xFF);
  return doc;
}

FFs* PdfUpd::NewFileOutput() {
  auto writer = std::make_unique<kernel::AtomicFileWriter>(reinterpret_cast<LPCWSTR>(kernel::FromUtf8(fTarget).c_str()));
  struct stat written {};
  // A device or pipe is written in place, and cannot move back to rewrite what it took.
  if (writer->IsOpen() && ::fstat(writer->Descriptor(), &written) == 0 && S_ISREG(written.st_mode)) {
    if (FFs* file = FFsDescriptorWriter::New(writer->Descriptor())) {
      fWriter = std::move(writer);
      return file;
    }
  }
  return FFsBuf::NewOwnedWriter();
}

PdfUpd* PdfUpd::Open(const char* path, const char* target) {
  if (!path || std::strlen(path) > kMaxPathLength || (target && std::strlen(target) > kMaxPathLength)) return nullptr;
  auto* doc = static_cast<PdfUpd*>(PdfDoc::Open(&gClass, nullptr, path));
  if (!doc) return nullptr;
  // What an update appends would not be encrypted as the file is; and a file the reader had to
  // repair has no cross-reference data a new section could lead on to.
  if (doc->IsEncrypted() || doc->GetTrailer()->GetRaw("/Encrypt") || doc->Repaired()) {
    doc->Release();
    return nullptr;
  }
  doc->fTarget = target ? target : path;
  int32_t length = 0;
  uint8_t* bytes = nullptr;
  try {
    doc->fFile->Seek(0, FFS_BEGIN);
    doc->fFile->AddRef();  // the reading consumes a reference; the document keeps its own
    bytes = FFS_ReadAll(doc->fFile, &length);
    doc->fOutput = FFsBuf::NewOwnedWriter();
    doc->fOutput->Write(bytes, length);
  } catch (...) {
    rt_free(bytes);
    doc->Release();
    throw;
  }
  rt_free(bytes);
  return doc;
}

PdfUpd::~PdfUpd() {
  gco_Release(fOutput);
  gco_Release(fFontFiles);
}

PdfUpd::State& PdfUpd::StateOf(int32_t number) {
  if (static_cast<size_t>(number) >= fStates.size()) fStates.resize(static_cast<size_t>(number) + 1);
  return fStates[static_cast<size_t>(number)];
}

PdfItem* PdfUpd::Get(int32_t number) {
  if (number <= 0 || number > fLastObj) return number & kPdfTempObjBit ? PdfDoc::Get(number) : nullptr;
  return PdfDoc::Get(number);  // what this document made, else what the opened file holds
}

int PdfUpd::NewObjectNumber(PdfItem* item, int32_t* number, int32_t* generation) {
  rt_Check(!item || !item->AsIndirect(), "assert: !item || PdfItem_AsIndirect(item) == 0");
  int32_t n;
  if (!fFreeList.empty()) {
    n = fFreeList.back();
    fFreeList.pop_back();
  } else {
    n = fLastObj + 1;
    if (n > kPdfMaxObjNum) RaiseError<Error>(Error::LimitCheck);
  }
  PdfXRefEntry* e = Entry(n);
  gco_Release(e->object);
  e->object = item;
  gco_AddRef(item);
  RaiseLastObj(n);
  State& state = StateOf(n);
  state = State{};
  state.inUse = true;
  state.changed = true;
  *number = n;
  *generation = e->generation;
  return 1;
}

void PdfUpd::ObjectChanged(int32_t number) {
  if (number > 0 && number <= fLastObj) StateOf(number).changed = true;
}

void PdfUpd::ObjectWritten(int32_t number, int32_t offset) {
  if (number <= 0 || number > fLastObj) return;
  State& state = StateOf(number);
  state.offset = offset - OffsetBias();
  state.written = true;
  state.changed = false;
}

void PdfUpd::FreeObjectNumber(int32_t number) {
  rt_Check(number <= fLastObj, "assert: id <= self->LastObj");
  PdfXRefEntry* e = Entry(number);
  if (!e || e->generation == 65535) return;  // a number that used its last generation stays out
  PdfItem* object = e->object;
  e->object = nullptr;
  gco_Release(object);
  ++e->generation;
  StateOf(number) = State{};
  StateOf(number).freed = true;
  fFreeList.push_back(number);
}

void PdfUpd::Adopt(int32_t number, int32_t generation, PdfItem* object) {
  PdfXRefEntry* e = Entry(number);
  rt_Check(e != nullptr, "assert: number");
  gco_Release(e->object);
  e->object = object;
  e->generation = static_cast<uint16_t>(generation);
  object->SetNumber(number, static_cast<int16_t>(generation));
  object->SetHolder(nullptr);
  RaiseLastObj(number);
  State& state = StateOf(number);
  state = State{};
  state.inUse = true;
  state.changed = true;
}

namespace {

// The bytes of a string as GetData gives them; a text that GetData turned little-endian goes
// back to big-endian where no container will turn it back when it is written.
PdfString* ImportString(PdfDoc* doc, PdfString* source, bool inContainer) {
  int32_t length = 0;
  const uint8_t* bytes = source->GetData(&length);
  std::string copy(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
  if (!inContainer && copy.size() >= 2 && static_cast<uint8_t>(copy[0]) == 0xFF && static_cast<uint8_t>(copy[1]) == 0xFE) {
    for (size_t i = 0; i + 1 < copy.size(); i += 2) std::swap(copy[i], copy[i + 1]);
  }
  PdfString* s = gco_Cast<PdfHexString>(source) ? PdfHexString::New(doc, "", 0) : PdfString::New(doc, "", 0);
  s->StoreData(copy.data(), static_cast<int32_t>(copy.size()));
  if (copy.empty()) s->SetLength(0);
  return s;
}

void ImportEntries(PdfUpd* doc, PdfDictionary* from, PdfDictionary* to, bool skipLength) {
  PdfDiterator* it = from->NewIterator();
  try {
    for (; it->Key(); it->Next()) {
      if (skipLength && std::strcmp(it->Key(), "/Length") == 0) continue;
      if (PdfItem* raw = it->RawValue()) to->Put(it->Key(), doc->Import(raw));
    }
  } catch (...) {
    it->Release();
    throw;
  }
  it->Release();
}

}  // namespace

PdfItem* PdfUpd::Import(PdfItem* item) {
  const bool inContainer = item->GetHolder() != nullptr;
  if (item->AsIndirect()) return PdfIndirect::New(this, item->GetObjNum(), item->GetGeneration());
  if (PdfStream* stream = item->AsStream()) {
    PdfStream* copy = PdfStream::NewNumbered(this, item->GetObjNum(), item->GetGeneration());
    ImportEntries(this, stream, copy, true);
    return copy;
  }
  if (PdfDictionary* dict = item->AsDictionary()) {
    PdfDictionary* copy = PdfDictionary::New(this);
    ImportEntries(this, dict, copy, false);
    return copy;
  }
  if (PdfArray* array = item->AsArray()) {
    PdfArray* copy = PdfArray::New(this);
    for (int32_t i = 0; i < array->Count(); ++i) {
      if (PdfItem* raw = array->GetRaw(i)) copy->Put(i, Import(raw));
      else copy->PutNull(i);
    }
    return copy;
  }
  if (PdfString* text = item->AsString()) return ImportString(this, text, inContainer);
  return item->CopyToDoc(this);
}

void PdfUpd::MakeFileId() {
  PdfDictionary* info = fTrailer->GetDict("/Info");
  if (info) {
    info->Put("/ModDate", PdfString::NewDateNow(this));
  } else {
    info = PdfDictionary::New(this);
    info->Put("/CreationDate", PdfString::NewDateNow(this));
    info->MakeIndirect();
    fTrailer->Put("/Info", info);
    info->Release();
  }
  MD5_CTX context;
  MD5Init(&context);
  uint8_t random[16];
  kernel::FillRandom(random, sizeof random);
  MD5Update(&context, random, sizeof random);
  MD5Update(&context, fTarget.data(), static_cast<uint32_t>(fTarget.size()));
  MD5Update(&context, &fLastObj, sizeof fLastObj);
  // Resolving a value of a damaged file may raise an error: the iterator goes all the same.
  PdfDiterator* it = info->NewIterator();
  try {
    for (; it->Key(); it->Next()) {
      PdfItem* value = it->Value();
      PdfString* text = value ? value->AsString() : nullptr;
      int32_t length = 0;
      const uint8_t* bytes = text ? text->GetData(&length) : nullptr;
      if (bytes) MD5Update(&context, bytes, static_cast<uint32_t>(length));
    }
  } catch (...) {
    it->Release();
    throw;
  }
  it->Release();
  uint8_t id[16];
  MD5Final(id, &context);
  PdfArray* ids = fTrailer->GetArray("/ID");
  if (!ids) {
    ids = PdfArray::New(this);
    ids->Put(0, PdfHexString::New(this, id, 16));
    ids->Put(1, PdfHexString::New(this, id, 16));
    fTrailer->Put("/ID", ids);
  } else {
    ids->Put(1, PdfHexString::New(this, id, 16));
  }
}

PdfDictionary* PdfUpd::StandardFont(const char* baseFont, const char*) {
  const std::string key = baseFont[0] == '/' ? baseFont + 1 : baseFont;
  auto found = fFonts.find(key);
  if (found != fFonts.end()) {
    PdfItem* existing = Get(found->second);
    if (existing && existing->AsDictionary()) return existing->AsDictionary();
  }
  PdfDictionary* font = NewStandardFont(key.c_str());
  fFonts[key] = font->GetObjNum();
  return font;
}

PdfDictionary* PdfUpd::NewStandardFont(const char* baseFont) {
  PdfDictionary* font = PdfDictionary::New(this);
  font->PutName("/Type", "/Font");
  font->PutName("/Subtype", "/Type1");
  font->PutName("/BaseFont", baseFont);
  font->MakeIndirect();
  font->Release();  // the document holds it
  return font;
}

PdfDictionary* PdfUpd::GetCatalog() {
  if (PdfDictionary* root = GetRoot()) return root;
  PdfDictionary* catalog = PdfDictionary::New(this);
  PdfDictionary* pages = PdfDictionary::New(this);
  catalog->MakeIndirect();
  pages->MakeIndirect();
  fTrailer->Put("/Root", catalog);
  catalog->PutName("/Type", "/Catalog");
  catalog->Put("/Pages", pages);
  pages->PutName("/Type", "/Pages");
  pages->PutInt("/Count", 0);
  pages->Put("/Kids", PdfArray::New(this));
  catalog->Release();  // the document holds both
  pages->Release();
  UsePageTree();
  return GetRoot();
}

void PdfUpd::UsePageTree() {
  gco_Release(fPages);
  fPages = nullptr;
  fRoot = nullptr;
  fPagesRoot = GetRoot() ? fRoot->GetDict("/Pages") : nullptr;
  if (fPagesRoot) fPagesRoot->SetFlags(kPdfPinned, true);
}

void PdfUpd::Encrypt(int32_t version, const char* ownerPassword, const char* userPassword, int32_t permissions) {
  rt_Check(!fSecurity, "assert: !self->Security");  // what was written encrypted stays so
  fSecurity = PdfSec::Create(this, version, ownerPassword, userPassword, permissions);
  PdfItem* encrypt = fTrailer->GetRaw("/Encrypt");
  fEncryptObjNum = encrypt ? encrypt->GetObjNum() : 0;
}

void PdfUpd::SetPermissions(int32_t permissions) {
  rt_Check(fSecurity, "assert: self->Security");
  fSecurity->SetP(permissions);
}

bool PdfUpd::Changed() {
  for (int32_t n = 1; n <= fLastObj; ++n) {
    const State& state = StateOf(n);
    if (state.changed || state.freed) return true;
  }
  return false;
}

bool PdfUpd::Finish() {
  // Nothing to append: the file stays as it was, or is copied as it is to another target.
  if (fOutput && !Changed()) return fTarget == fFileName || Store();
  FFs* out = Output();
  for (int32_t n = 1; n <= fLastObj; ++n) {
    PdfXRefEntry* e = PeekEntry(n);
    const State& state = StateOf(n);
    if (!e || !e->object || state.written || !(state.inUse || state.changed)) continue;
    if (auto* deferred = gco_Cast<PdfDeferredStream>(e->object)) {
      deferred->Purge();  // its data waits in memory
    } else if (PdfStream* stream = e->object->AsStream(); stream && state.inUse) {
      stream->Open(FFS_WRITE, 1, 0)->Release();  // a stream nobody wrote: no data
    } else {
      out->Seek(0, FFS_END);
      e->object->MarkWritten(e->object->WriteObject(out));
    }
  }
  out->Seek(0, FFS_END);
  // Offsets go into the section as the file counts them: from its header where its own
  // sections do (bytes before the header shift every offset of the file), so that the reader
  // takes the one bias for every section.
  const int32_t xref = out->Tell();
  if (fXrefOffset) fTrailer->PutInt("/Prev", fXrefOffset - OffsetBias());
  if ((fOutput && fXrefStm && !fHybrid) || fXrefStreamForm) {
    WriteXrefStream(out, xref);
  } else {
    fTrailer->Put("/XRefStm", nullptr);  // the stream of an older section is not this one's
    WriteTable(out);
    fTrailer->PutInt("/Size", fLastObj + 1);
    out->PutString("trailer\n");
    fTrailer->WriteValue(out);
  }
  FFS_Printf(out, "\nstartxref\n%d\n%%%%EOF\n", xref - OffsetBias());
  return (!fOutput || ReadsBack()) && Store();
}

// The reader trusts a file's tables once its first, last and halfway objects lead to
// themselves. An update moves the last object: an old entry that is wrong may then be the one
// checked, and the updated file would read no more, where the file did. What the update made is
// read as the reader will read it; it replaces the file only when it reads without a repair.
bool PdfUpd::ReadsBack() {
  int32_t length = 0;
  const uint8_t* bytes = static_cast<FFsBuf*>(Output())->GetBuffer(&length, nullptr);
  rt_ErrorValues failure;
  PdfDoc* again = PdfDoc::Open(&PdfDoc::gClass, FFsBuf::New(bytes, length), nullptr, &failure);
  if (!again) return false;
  const bool trusted = !again->Repaired();
  again->Release();
  return trusted;
}

bool PdfUpd::Store() {
  if (fWriter) {
    auto* file = static_cast<FFsDescriptorWriter*>(Output());
    file->Flush();
    return !file->Failed() && fWriter->Commit();
  }
  int32_t length = 0;
  const uint8_t* bytes = static_cast<FFsBuf*>(Output())->GetBuffer(&length, nullptr);
  const std::u16string target = kernel::FromUtf8(fTarget);
  kernel::AtomicFileWriter writer(reinterpret_cast<LPCWSTR>(target.c_str()));
  return writer.IsOpen() && writer.Write(bytes, static_cast<size_t>(length)) && writer.Commit();
}

void PdfUpd::WriteXrefStream(FFs* out, int32_t xref) {
  // The stream lists itself: its number is taken before the runs are found.
  int32_t number = 0, generation = 0;
  NewObjectNumber(nullptr, &number, &generation);
  ObjectWritten(number, xref);
  // An update lists offsets alone, as the section it follows does; a new file's rows carry
  // their type and generation, so that its free list is whole.
  const bool typed = !fOutput;
  std::string index, data;
  auto put = [&data](uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) data.push_back(static_cast<char>(value >> shift));
  };
  int32_t listed = 0;
  for (int32_t first = typed ? 0 : 1; first <= fLastObj;) {
    if (!Listed(first)) {
      ++first;
      continue;
    }
    int32_t end = first;
    for (; end <= fLastObj && Listed(end); ++end) {
      const State& state = StateOf(end);
      const PdfXRefEntry* e = PeekEntry(end);
      if (!typed) {
        // A freed number has no offset to give: it is listed at 0, which no object starts at.
        put(state.written ? static_cast<uint32_t>(state.offset) : 0, 4);
      } else if (end == 0) {
        put(0, 1), put(static_cast<uint32_t>(fFreeList.empty() ? 0 : fFreeList.back()), 4), put(65535, 2);
      } else if (state.written) {
        put(1, 1), put(static_cast<uint32_t>(state.offset), 4), put(e ? e->generation : 0, 2);
      } else {
        put(0, 1), put(static_cast<uint32_t>(NextFree(end)), 4), put(e ? e->generation : 0, 2);
      }
    }
    index += std::to_string(first) + " " + std::to_string(end - first) + " ";
    listed += end - first;
    first = end;
  }
  FFS_Printf(out, "%d %d obj\n<<", number, generation);
  PdfDiterator* it = fTrailer->NewIterator();
  try {
    for (; it->Key(); it->Next()) {
      static const char* const kReplaced[] = {"/Type", "/Filter", "/DecodeParms", "/W", "/Index", "/Prev",
                                              "/Size", "/Length", "/XRefStm"};
      bool replaced = false;
      for (const char* key : kReplaced) replaced = replaced || std::strcmp(it->Key(), key) == 0;
      PdfItem* value = it->RawValue();
      if (replaced || !value) continue;
      FFS_Printf(out, "%s ", it->Key());
      value->Write(out);  // a reference where the trailer holds an object
    }
  } catch (...) {
    it->Release();
    throw;
  }
  it->Release();
  index.pop_back();
  FFS_Printf(out, "/Type /XRef /W [%s] /Index [%s] ", typed ? "1 4 2" : "0 4 0", index.c_str());
  if (fXrefOffset) FFS_Printf(out, "/Prev %d ", fXrefOffset - OffsetBias());
  FFS_Printf(out, "/Size %d /Length %d>>\nstream\n", fLastObj + 1, static_cast<int32_t>(data.size()));
  out->Write(data.data(), static_cast<int32_t>(data.size()));
  out->PutString("\nendstream\nendobj\n");
}

int32_t PdfUpd::NextFree(int32_t number) const {
  // The free list is a stack: each number's successor is the one freed before it.
  for (size_t i = fFreeList.size(); i-- > 0;) {
    if (fFreeList[i] == number) return i > 0 ? fFreeList[i - 1] : 0;
  }
  return 0;
}

bool PdfUpd::Listed(int32_t number) {
  if (number == 0) return true;
  const State& state = StateOf(number);
  return state.written || state.freed;
}

void PdfUpd::WriteRow(FFs* out, int32_t number) {
  if (number == 0) {
    FFS_Printf(out, "%010d 65535 f \n", fFreeList.empty() ? 0 : fFreeList.back());
    return;
  }
  const State& state = StateOf(number);
  const PdfXRefEntry* e = PeekEntry(number);
  const int generation = e ? e->generation : 0;
  if (state.written) FFS_Printf(out, "%010d %05d n \n", state.offset, generation);
  else FFS_Printf(out, "%010d %05d f \n", NextFree(number), generation);
}

void PdfUpd::WriteTable(FFs* out) {
  out->PutString("xref\n");
  for (int32_t first = 0; first <= fLastObj;) {
    if (!Listed(first)) {
      ++first;
      continue;
    }
    int32_t end = first;
    while (end <= fLastObj && Listed(end)) ++end;
    FFS_Printf(out, "%d %d\n", first, end - first);
    for (int32_t n = first; n < end; ++n) WriteRow(out, n);
    first = end;
  }
}

}  // namespace pdfengine
