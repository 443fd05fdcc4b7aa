/*
 * Opens a PDF file, keeps its table of object entries and serves objects by number, parsing each
 * when it is first asked for. OpenStream checks the header and runs Load, which tries the
 * cross-reference data and falls back to repair. FinishTrailer then needs the trailer in place,
 * and sets up security before it touches the catalog. Get fills the object slots in fXref, while
 * Unload and Reset empty them. Pointers such as fRoot are borrowed from those slots, so they are
 * pinned or cleared along with them.
 */
#include "pdfengine/pdfdoc/pdfdoc.h"

#include <cstring>

#include "pdfengine/ffs/ffsbase.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/intset.h"
#include "pdfengine/gco/pgarray.h"
#include "pdfengine/gco/rt_utils.h"
#include "pdfengine/gco/valmap.h"
#include "pdfengine/pdfdoc/pdflayer.h"
#include "pdfengine/pdfdoc/pdflex.h"
#include "pdfengine/pdfdoc/pdfobjstm.h"
#include "pdfengine/pdfdoc/pdfrepair.h"
#include "pdfengine/pdfdoc/pdfsec.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdfxref.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfDoc, Generic);

namespace {
constexpr int32_t kHeaderWindow = 1023;

const char* FindText(const char* bytes, int32_t length, const char* text) {
  return reinterpret_cast<const char*>(rt_memfind(reinterpret_cast<const uint8_t*>(bytes), length, text));
}
}  // namespace

PdfDoc::PdfDoc() = default;

// The table goes only after Reset, which still walks it to release the loaded objects.
PdfDoc::~PdfDoc() {
  Reset();
  if (fXref) {
    for (int32_t n = 0; n <= fLastObj; ++n) {
      if (PdfXRefEntry* e = PeekEntry(n)) gco_Release(e->object);
    }
  }
  gco_Release(fXref);
  gco_Release(fFile);
  gco_Release(fSecurity);
}

Generic* PdfDoc::Clone() const { rt_Fatal("unimplemented"); }

PdfLayers* PdfDoc::GetLayers() {
  if (!fLayers) fLayers = PdfLayers::New(this);
  return fLayers;
}

// Works on the first 1023 bytes, ended with a zero so that the string calls below stop inside the
// buffer. Answers -1 when no usable version is found, but raises IOError when the seek fails.
int32_t PdfDoc::GetVersion(FFs* stream, int32_t* headerOffset, int32_t* bias) {
  if (!stream->Seek(0, FFS_BEGIN)) RaiseErrorMsg<Error>(Error::IOError, "Seek Failure in PdfDoc_GetVersion");
  char bytes[kHeaderWindow + 1];
  const int32_t n = stream->Read(bytes, kHeaderWindow);
  bytes[n > 0 ? n : 0] = 0;
  *headerOffset = 0;
  *bias = 0;
  if (n <= 0) return -1;
  const char* marker = FindText(bytes, n, "%PDF-");
  if (marker) {
    *headerOffset = static_cast<int32_t>(marker - bytes);
  } else {
    const char* ps = FindText(bytes, n, "%!PS-Adobe-");
    if (!ps) return -1;
    *headerOffset = static_cast<int32_t>(ps - bytes);
    marker = FindText(ps, n - static_cast<int32_t>(ps - bytes), " PDF-");
    if (!marker) return -1;
  }
  // Both "%PDF-" and " PDF-" are five characters long, so the same step reaches the digits.
  const char* major = marker + 5;
  const char* dot = std::strchr(major, '.');
  // The limit of 8 also keeps the copy, with its closing zero, inside the 16 bytes of text.
  if (!dot || dot - major > 8) return -1;
  char text[16] = {};
  std::memcpy(text, major, static_cast<size_t>(dot - major));
  int32_t high = 0, low = 0;
  if (!rt_scanint(text, &high) || !rt_scanint(dot + 1, &low)) return -1;
  if (high < 0 || high > 255 || low < 0 || low > 255) return -1;
  // Version 1.7 becomes 1 * 256 + 7 = 263. OpenStream accepts up to 0x1FF (511), so 2.0, which is
  // 512, is refused.
  return high * 256 + low;
}

// The stream belongs to this call from the start: each failure before the document exists releases
// it, and afterwards the document's own release does. Those early returns leave the failure output
// untouched.
PdfDoc* PdfDoc::OpenStream(ClassRecord* c, FFs* stream, const char* path, const PdfDocOptions* options,
                           rt_ErrorValues* failure) {
  if (!stream) {
    if (!path) return nullptr;
    stream = FFsOS::Open(path, FFS_READ);
    if (!stream) return nullptr;
  }
  if (!FFS_IsRandom(stream)) {
    stream->Release();
    return nullptr;
  }
  int32_t headerOffset = 0, bias = 0, version = -1;
  rt_ErrorValues error;
  if (!rt_Protect(error, [&] { version = GetVersion(stream, &headerOffset, &bias); }) || version < 0 ||
      version > 0x1FF) {
    stream->Release();
    return nullptr;
  }
  auto* doc = static_cast<PdfDoc*>(Generic::New(c));
  doc->fFileName = path ? path : "";
  doc->fFile = stream;
  doc->fHeaderOffset = headerOffset;
  doc->fHeaderVersion = version;
  doc->fOffsetBias = 0;
  doc->fXref = PgArray::New(sizeof(PdfXRefEntry), 256, 256);
  doc->fPageTableState = -1;
  int loaded = 0;
  // Load answers 1 for a loaded file and -1 for one that waits for a password; both give the
  // caller a document. An error that escaped Load is reported first, else the one Load stored in
  // fLoadError.
  if (!rt_Protect(error, [&] { loaded = doc->Load(options); }) || (loaded != 1 && loaded != -1)) {
    if (failure) *failure = error.name ? error : doc->fLoadError;
    doc->Release();
    return nullptr;
  }
  return doc;
}

// Makes the entry when it is not there yet, so a null from the array means that memory ran out.
// PeekEntry is the variant for lookups that must not grow the table.
PdfXRefEntry* PdfDoc::Entry(int32_t number) {
  if (number < 0 || number > kPdfMaxObjNum || !fXref) return nullptr;
  auto* e = static_cast<PdfXRefEntry*>(fXref->Get(number));
  if (!e) RaiseError<PdfException>(PdfException::OutOfMemory);
  return e;
}

PdfXRefEntry* PdfDoc::PeekEntry(int32_t number) const {
  if (number < 0 || number > kPdfMaxObjNum || !fXref) return nullptr;
  return static_cast<PdfXRefEntry*>(fXref->Peek(number));
}

void PdfDoc::ReplaceTrailer(PdfDictionary* trailer) {
  // Passing in the trailer already held drops just the extra reference.
  if (trailer == fTrailer) {
    gco_Release(trailer);
    return;
  }
  gco_Release(fTrailer);
  fTrailer = trailer;
}

// Drops what was loaded but keeps the entries' offsets, the file and fSecurity. Load uses it
// before a repair, and a password set earlier therefore survives a reload.
void PdfDoc::Reset() {
  gco_Release(fLayers);  // before the objects it refers to
  fLayers = nullptr;
  gco_Release(fPages);
  fPages = nullptr;
  if (fXref) {
    for (int32_t n = 0; n <= fLastObj; ++n) {
      PdfXRefEntry* e = PeekEntry(n);
      if (e && e->object) {
        PdfItem* object = e->object;
        // The slot is emptied before the release, so code that runs during the release cannot find
        // the dying object through it.
        e->object = nullptr;
        object->Release();
      }
    }
  }
  gco_Release(fTrailer);
  fTrailer = nullptr;
  gco_Release(fXrefStm);
  fXrefStm = nullptr;
  // Both roots are borrowed from objects just released, so they are cleared without a release.
  fRoot = nullptr;
  fPagesRoot = nullptr;
  gco_Release(fTempObjects);
  fTempObjects = nullptr;
  gco_Release(fUsedObjStms);
  fUsedObjStms = nullptr;
  gco_Release(fEditContext);
  fEditContext = nullptr;
  gco_Release(fMetadata);
  fMetadata = nullptr;
  fXrefOffset = 0;
  fHybrid = 0;
  fPageCount = 0;
  fPageTableState = -1;
}

// Answers 1 when loaded, 0 when given up and -1 when a password is needed. An error from FindXRef
// leads to repair, unless it is PasswordRequired; one from LoadXRefTables ends the load with 0,
// whereas a plain zero from it leads to repair.
int PdfDoc::Load(const PdfDocOptions* options) {
  PdfXRefReader reader{this};
  int32_t found = 0;
  rt_ErrorValues error;
  bool repair = false;
  if (!rt_Protect(error, [&] { found = reader.FindXRef(); })) {
    fLoadError = error;
    Reset();
    if (error.name == ErrorCode<PDE>(PDE::PasswordRequired)) return -1;
    repair = true;
  } else if (found > 0) {
    if (!fXrefStm) {
      int tables = 0;
      if (!rt_Protect(error, [&] { tables = reader.LoadXRefTables(); })) {
        fLoadError = error;
        return 0;
      }
      if (!tables) repair = true;
    }
    // The unsigned cast catches both directions: a startxref 1500 bytes past the trailer's end
    // exceeds 1024, and one before it turns negative and wraps to a huge value. The check applies
    // only when the caller supplied a repair callback.
    if (!repair && options && options->repair &&
        static_cast<uint32_t>(fStartxrefPos - fTrailerEnd) > 1024) {
      repair = true;
    }
  } else {
    repair = true;
  }
  if (!repair) return 1;
  // Without a callback, repair goes ahead unasked.
  if (options && options->repair && !options->repair(options->context, fFile)) return 0;
  Reset();
  fParseDepth = 0;
  fRepaired = true;
  int recovered = 0;
  if (!rt_Protect(error, [&] { recovered = PdfRepair{this}.RecoverFile(); })) fLoadError = error;
  return recovered;
}

// Answers 0 only when an /Encrypt dictionary exists but no handler can be opened for it. A handler
// that is already there is kept, with the password it was given, which is what lets SetPassword
// load the file again.
int PdfDoc::SetupSecurity() {
  if (fSecurity || !fTrailer) return 1;
  PdfItem* raw = fTrailer->GetRaw("/Encrypt");
  PdfItem* value = raw ? raw->Resolve() : nullptr;
  PdfDictionary* encrypt = value ? value->AsDictionary() : nullptr;
  if (!encrypt) return 1;
  fSecurity = PdfSec::Open(this);
  if (!fSecurity) return 0;
  fEncryptObjNum = encrypt->GetObjNum();
  fPasswordStatus = fSecurity->SetPassword(nullptr);
  return 1;
}

PdfDictionary* PdfDoc::GetRoot() {
  if (!fRoot && fTrailer) {
    fRoot = fTrailer->GetDict("/Root");
    // Pinning makes Unload leave the catalog alone, so the cached pointer stays valid.
    if (fRoot) fRoot->SetFlags(kPdfPinned, true);
  }
  return fRoot;
}

int PdfDoc::FinishTrailer() {
  if (!SetupSecurity()) return 0;
  // In a file with a cross-reference stream the catalog may itself lie in an encrypted object
  // stream, so this must stop before GetRoot. Load turns the error into -1 when it comes out of
  // FindXRef.
  if (fSecurity && fXrefStm && fSecurity->GetPermissions() == 0 && fSecurity->SetPassword(nullptr) == 0) {
    RaiseError<PDE>(PDE::PasswordRequired);
  }
  fRoot = nullptr;
  fPagesRoot = nullptr;
  if (!GetRoot()) return 0;
  fPagesRoot = fRoot->GetDict("/Pages");
  if (!fPagesRoot) return 0;
  fPagesRoot->SetFlags(kPdfPinned, true);
  if (!fXrefStm) {
    const int32_t xrefStm = fTrailer->GetInt("/XRefStm", 0);
    if (xrefStm) {
      PdfXRefReader reader{this};
      rt_ErrorValues error;
      int32_t loaded = 0;
      // A failure here is dropped: loaded stays 0 and the document carries on with its classic
      // tables.
      rt_Protect(error, [&] { loaded = reader.LoadXRefStreams(xrefStm); });
      if (loaded) fHybrid = 1;
    }
  }
  if (!fSecurity) {
    rt_ErrorValues error;
    if (!rt_Protect(error, [&] {
          PdfDictionary* info = fTrailer->GetDict("/Info");
          int32_t length = 0;
          const uint8_t* producer = info ? info->GetString("/Producer", &length) : nullptr;
          if (producer && length >= 14 && std::memcmp(producer, "Mac OS X 10.6.", 14) == 0) SetProducerQuirk(-1);
        })) {
      rt_Note("ignored exception %s:%s", error.name, error.Message() ? error.Message() : "");
    }
  }
  return 1;
}

// A number past fLastObj or an entry without a positive offset gives null, while an object that
// should be there but cannot be parsed raises SyntaxError. The result is borrowed, and for a plain
// object it stays in the entry until Unload or Reset.
PdfItem* PdfDoc::Get(int32_t number) {
  if (number & kPdfTempObjBit) {
    return fTempObjects ? static_cast<PdfItem*>(fTempObjects->Get(number & ~kPdfTempObjBit)) : nullptr;
  }
  if (number < 0) RaiseError<PdfException>(PdfException::RangeCheck);
  if (number > fLastObj) return nullptr;
  PdfXRefEntry* e = PeekEntry(number);
  if (!e) return nullptr;
  if (e->object) return e->object;
  if (e->offset <= 0) return nullptr;
  PdfItem* object = nullptr;
  if (e->objStm) {
    // An object stream is never inside an object stream: one that is would be fetched
    // through itself.
    const PdfXRefEntry* container = PeekEntry(e->objStm);
    if (e->objStm == number || (container && container->objStm)) RaiseError<PdfException>(PdfException::SyntaxError);
    PdfItem* holder = Get(e->objStm);
    // Fetching the holder can load other objects, this one included, so the entry is looked up
    // again and its slot checked once more.
    e = PeekEntry(number);
    if (e->object) return e->object;
    PdfStream* stream = holder ? holder->AsStream() : nullptr;
    if (!stream) RaiseError<PdfException>(PdfException::SyntaxError);
    PdfObjStm* reader = PdfObjStm::New(stream);
    if (!reader) RaiseError<PdfException>(PdfException::SyntaxError);
    object = reader->GetObject(this, number, e->offset);
  } else {
    if (!fFile->Seek(e->offset, FFS_BEGIN)) RaiseErrorMsg<Error>(Error::IOError, "Seek Failure in PdfDoc_Get");
    object = PdfItem_Parse(this, nullptr, fFile);
    if (!object) RaiseError<PdfException>(PdfException::SyntaxError);
    e = PeekEntry(number);
    // The number in the object's own header must match; otherwise the offset points at some other
    // object.
    if (object->GetObjNum() != number) {
      object->Release();
      RaiseError<PdfException>(PdfException::SyntaxError);
    }
    if (e->object) {  // loaded meanwhile (an indirect /Length of itself)
      object->Release();
      return e->object;
    }
    e->object = object;
  }
  // Only a real parse counts, because the returns for an object already loaded come earlier.
  // Unload relies on this number.
  if (object) e->uses++;
  return object;
}

// An object is dropped only after its first parse. If it is asked for again, uses reaches 2 and it
// then stays loaded, which saves parsing it over and over.
void PdfDoc::Unload(int32_t number) {
  if (number <= 0 || number > fLastObj) return;
  PdfXRefEntry* e = PeekEntry(number);
  if (!e || !e->object) return;
  if ((e->flags & kXRefKeep) || e->uses >= 2 || (e->object->Flags() & kPdfPinned)) return;
  PdfItem* object = e->object;
  e->object = nullptr;
  object->Release();
}

int PdfDoc::NewObjectNumber(PdfItem* item, int32_t* number, int32_t* generation) {
  if (!fTempObjects) fTempObjects = ValMap::NewOwning();
  // The first item gets 0 and is known outside as 0x40000000; Get strips the bit to find it again.
  // The count is not set back by Reset, so a temporary number is not handed out twice.
  const int32_t n = fTempCount++;
  // The map owns its items, so it needs a reference of its own beside the caller's.
  gco_AddRef(item);
  fTempObjects->Set(n, item);
  *number = n + kPdfTempObjBit;
  *generation = 0;
  return 1;
}

void PdfDoc::Renumber(PdfItem* item, int32_t* number, int32_t* generation) {
  if (fRenumberHook) fRenumberHook(fRenumberHookData, this, item, number, generation);
}

int PdfDoc::UsesAESV2() const {
  return fSecurity && (fSecurity->StreamMethod() == PdfSec::kAESV2 || fSecurity->StringMethod() == PdfSec::kAESV2);
}
int PdfDoc::AuthenticateOwner(const char* password) { return fSecurity ? fSecurity->AuthenticateOwner(password) : 0; }
int PdfDoc::AuthenticateUser(const char* password) { return fSecurity ? fSecurity->AuthenticateUser(password) : 0; }
int32_t PdfDoc::GetP() const { return fSecurity ? fSecurity->GetP() : -4; }

// Answers -4 for an unencrypted document and 0 when the password fails or the file still cannot be
// loaded.
int32_t PdfDoc::SetPassword(const char* password) {
  if (!fSecurity) return fPasswordStatus = -4;
  fPasswordStatus = fSecurity->SetPassword(password);
  // An fXrefOffset of 0 is what Reset leaves after a load that stopped for want of a password, so
  // the file is loaded again now that the handler has one.
  if (fPasswordStatus && fXrefOffset == 0 && !fRepaired) {
    int loaded = 0;
    rt_ErrorValues error;
    if (!rt_Protect(error, [&] { loaded = Load(nullptr); }) || loaded < 1) return 0;
  }
  return fPasswordStatus;
}

int32_t PdfDoc::DecryptString(int32_t number, int32_t generation, uint8_t* buffer, int32_t length) {
  return fSecurity ? fSecurity->DecryptString(number, generation, buffer, length) : length;
}
// Without a handler the same stream comes back, with no reference added.
FFs* PdfDoc::DecryptStream(int32_t number, int32_t generation, FFs* stream) {
  return fSecurity ? fSecurity->DecryptStream(number, generation, stream) : stream;
}
// Without a handler this is a plain copy, so the destination needs room for at least length bytes
// and must not overlap the source.
int32_t PdfDoc::EncryptString(int32_t number, int32_t generation, const uint8_t* source, int32_t length,
                              uint8_t* destination) {
  if (fSecurity) return fSecurity->EncryptString(number, generation, source, length, destination);
  std::memcpy(destination, source, static_cast<size_t>(length));
  return length;
}
FFs* PdfDoc::EncryptStream(int32_t number, int32_t generation, FFs* stream) {
  return fSecurity ? fSecurity->EncryptStream(number, generation, stream) : stream;
}

PdfItem* PdfDoc::LoadFontFile(PdfItem*, int, int32_t* error) {
  if (error) *error = 14;
  return nullptr;
}

// Numbers above fLastObj are ignored, since the set is sized from fLastObj when it is made.
void PdfDoc::NoteObjStmUsed(int32_t number) {
  if (!fUsedObjStms) fUsedObjStms = IntSet::New(fLastObj + 1);
  if (number <= fLastObj) fUsedObjStms->SetBit(number, true);
}

void PdfDoc::DisposeObjStms() {
  if (!fUsedObjStms) return;
  for (int32_t n = fUsedObjStms->First(); n >= 0; n = fUsedObjStms->Next(n)) {
    PdfXRefEntry* e = PeekEntry(n);
    // A noted stream may have been unloaded since, or may carry no reader; both cases are passed
    // over.
    PdfStream* stream = e && e->object ? e->object->AsStream() : nullptr;
    if (auto* reader = stream ? gco_Cast<PdfObjStm>(stream->GetAttached()) : nullptr) reader->Dispose(this);
  }
  // The set is dropped after the sweep, and the next NoteObjStmUsed starts a new one.
  gco_Release(fUsedObjStms);
  fUsedObjStms = nullptr;
}

}  // namespace pdfengine
