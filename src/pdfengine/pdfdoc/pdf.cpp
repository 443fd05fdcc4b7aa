/*
 * Puts one interface object over an opened document and hands page, information, security, piece
 * data and layer requests on to it. Opening goes straight to the document reader or, with
 * multi-file reading on, through a repair question that may yield a reading in several parts
 * instead. Drawing joins a device adapter, the page's contents and an interpreter that is made on
 * the first draw and kept for later pages. A progress callback must be set before a page is drawn,
 * because it is hooked into the content streams at that moment.
 */
#include "pdfengine/pdfdoc/pdf.h"

#include <atomic>
#include <cstring>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/ffs/ffsmask.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/gfxdv.h"
#include "pdfengine/pdfdoc/ffspdfpg.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfdraw.h"
#include "pdfengine/pdfdoc/pdigfx.h"
#include "pdfengine/pdfdoc/pdflayer.h"
#include "pdfengine/pdfdoc/pdfmulti.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {

GCO_DEFINE_CLASS(Pdf, Generic);

namespace {

// Negative leaves the choice to the "PdfMultiFile" option, 0 turns multi-file reading off and a
// positive value turns it on. It is shared by the whole process and read at each opening.
std::atomic<int> gMultiFile{-1};

bool MultiFileOn() {
  const int value = gMultiFile.load();
  return value < 0 ? rt_Options::GetBool("PdfMultiFile", false) : value > 0;
}

// The repair question of an opening with multi-file reading on: a file that needs repair is
// tried as several files one after another first; when it is, the repair is refused.
struct MultiFileAttempt {
  // Stays null unless Repair found several parts; OpenEither then either returns it or releases
  // it.
  Pdf* made = nullptr;

  // Answers 0 to refuse the repair and 1 to allow it. The stream is rewound first because the
  // opening that asks has already been reading from it.
  static int Repair(void* context, FFs* stream) {
    auto* self = static_cast<MultiFileAttempt*>(context);
    stream->AddRef();
    stream->Seek(0, FFS_BEGIN);
    Pdf* multi = PdfMulti::OpenStream(stream);
    if (gco_Cast<PdfMulti>(multi)) {
      self->made = multi;
      return 0;
    }
    gco_Release(multi);  // one part is the file itself: repairing it is the way
    return 1;
  }
};

// The position in this table is the key number callers pass to GetInfo: 0 is /Author, 5 is /Title,
// 8 is /Trapped. Reordering it changes what existing callers get.
constexpr const char* kInfoKeys[] = {"/Author", "/CreationDate", "/ModDate", "/Creator", "/Producer",
                                     "/Title",  "/Subject",      "/Keywords", "/Trapped"};

// Passes a page's reading progress to the interface's callback.
int ForwardProgress(int value, void* data) {
  auto* pdf = static_cast<Pdf*>(data);
  return pdf->ReportProgress(value);
}

}  // namespace

void Pdf::SetMultiFile(int value) { gMultiFile.store(value); }

// This does a full opening and drops the document again. It does not go through OpenEither, so the
// multi-file setting plays no part in the answer.
int Pdf::IsPdfFile(const char* path) {
  PdfDoc* doc = PdfDoc::Open(&PdfDoc::gClass, nullptr, path);
  gco_Release(doc);
  return doc != nullptr;
}

// The result is the page's rotation, not a success flag: 0 means an unrotated page as well as a
// file that did not open. In the latter case the box is left unwritten.
int Pdf::GetFilePageBox(const char* path, int32_t page, int type, double box[4]) {
  Pdf* pdf = Open(path);
  if (!pdf) return 0;
  int result = 0;
  try {
    result = pdf->GetPageBoxRotated(page, type, box);
  } catch (...) {
    pdf->Release();
    throw;
  }
  pdf->Release();
  return result;
}

// Takes over the caller's reference to the document, which the destructor gives back. A null
// document gives null, so a failed opening passes straight through.
Pdf* Pdf::Wrap(ClassRecord* c, PdfDoc* doc) {
  if (!doc) return nullptr;
  auto* pdf = static_cast<Pdf*>(Generic::New(c));
  pdf->fDoc = doc;
  return pdf;
}

Pdf* Pdf::New(PdfDoc* doc) { return Wrap(Class(), doc); }

namespace {

Pdf* OpenEither(FFs* stream, const char* path) {
  if (MultiFileOn()) {
    MultiFileAttempt attempt;
    const PdfDocOptions options{&attempt, &MultiFileAttempt::Repair};
    PdfDoc* doc = PdfDoc::OpenStream(&PdfDoc::gClass, stream, path, &options);
    if (doc) {
      // The document did open, so a reading in parts that may have been made on the way is not
      // needed.
      gco_Release(attempt.made);
      return Pdf::New(doc);
    }
    // Without a multi-file reading, the opening above already allowed the repair.
    return attempt.made;
  }
  return Pdf::New(PdfDoc::Open(&PdfDoc::gClass, stream, path));
}

}  // namespace

Pdf* Pdf::OpenStream(FFs* stream) { return OpenEither(stream, nullptr); }
Pdf* Pdf::Open(const char* path) { return OpenEither(nullptr, path); }

Pdf::~Pdf() {
  gco_Release(fDraw);
  gco_Release(fDoc);
}

int32_t Pdf::GetVersion() const { return fDoc->GetFileVersion(); }

// Null stands for a key out of range, a missing trailer, /Info or entry, and a value that is
// neither name nor string. A name is returned without its slash, as a pointer into the name's own
// text.
const char* Pdf::GetInfo(int key) {
  if (key < 0 || key >= static_cast<int>(std::size(kInfoKeys))) return nullptr;
  PdfDictionary* trailer = fDoc->GetTrailer();
  PdfDictionary* info = trailer ? trailer->GetDict("/Info") : nullptr;
  PdfItem* value = info ? info->Get(kInfoKeys[key]) : nullptr;
  if (!value) return nullptr;
  if (PdfName* name = value->AsName()) return name->GetText() + 1;
  if (PdfString* text = value->AsString()) return reinterpret_cast<const char*>(text->GetData(nullptr));
  return nullptr;
}

void Pdf::SetCallback(ProgressFn callback, void* data) {
  fProgress = callback;
  fProgressData = data;
}

// Without a callback the answer is 0, so the streams can report through ForwardProgress whether or
// not one is still set.
int32_t Pdf::ReportProgress(int32_t value) { return fProgress ? fProgress(value, fProgressData) : 0; }

int32_t Pdf::GetPageCount() { return fDoc->GetPageCount(); }
PdfPage* Pdf::GetPage(int32_t index) { return fDoc->GetPage(index); }

// Turns the box into the coordinates of the page as shown and returns the rotation. On a 612 by
// 792 page, the box 100 200 300 400 becomes 200 312 400 512 at 90, 312 392 512 592 at 180 and 392
// 100 592 300 at 270. Other rotations leave it as it is.
int32_t Pdf::GetPageBoxRotated(int32_t index, int type, double box[4]) {
  double media[4];
  GetPageBox(index, type, box);
  GetPageBox(index, kMediaBox, media);
  const int32_t rotation = GetPageRotate(index);
  const double w = media[2], h = media[3];
  // The corners are copied out first because the assignments below overwrite the box while still
  // needing its old values.
  const double x0 = box[0], y0 = box[1], x1 = box[2], y1 = box[3];
  if (rotation == 90) {
    box[0] = y0, box[1] = w - x1, box[2] = y1, box[3] = w - x0;
  } else if (rotation == 180) {
    box[0] = w - x1, box[1] = h - y1, box[2] = w - x0, box[3] = h - y0;
  } else if (rotation == 270 || rotation == -90) {
    box[0] = h - y1, box[1] = x0, box[2] = h - y0, box[3] = x1;
  }
  return rotation;
}

int Pdf::GetPageBox(int32_t index, int type, double box[4]) {
  // The default is filled in first, so a page that does not exist still leaves a usable box of 612
  // by 792, with 0 as the result.
  box[0] = 0, box[1] = 0, box[2] = 612, box[3] = 792;
  PdfPage* page = GetPage(index);
  return page ? page->GetBox(type, box) : 0;
}

int32_t Pdf::GetPageRotate(int32_t index) {
  PdfPage* page = GetPage(index);
  return page ? page->GetRotate() : 0;
}

int Pdf::DrawPage(int32_t index, GfxSink* device) {
  PdfPage* page = GetPage(index);
  if (!page) return 0;
  GfxDv* base = GfxDv::New(device);
  PDiGfx* adapter = nullptr;
  FFs* contents = nullptr;
  try {
    adapter = PDiGfx::New(base);
    // The interpreter outlives this call, while the adapter and the contents belong to this page
    // only.
    if (!fDraw) fDraw = PdfDraw::New(page->GetDoc());
    fDraw->SetPDi(adapter);
    contents = page->OpenContents();
    if (fProgress) {
      // The contents may be a chain of streams, each over its base. The walk goes down from the
      // outermost and hooks only the first mask or page stream it meets; a stream that is its own
      // base ends the chain.
      for (FFs* s = contents; s; s = s->Base() == s ? nullptr : s->Base()) {
        if (auto* mask = gco_Cast<FFsMask>(s)) {
          mask->SetProgress(&ForwardProgress, this);
          break;
        }
        if (auto* pageStream = gco_Cast<FFsPdfPage>(s)) {
          pageStream->SetCallback(&ForwardProgress, this);
          break;
        }
      }
    }
    fDraw->DrawPage(index, page, contents);
  } catch (...) {
    fDraw->SetPDi(nullptr);
    gco_Release(contents);
    gco_Release(adapter);
    gco_Release(base);
    throw;
  }
  // The kept interpreter must let go of the adapter before the adapter is released, or it would
  // hold a dangling pointer until the next draw.
  fDraw->SetPDi(nullptr);
  gco_Release(contents);
  gco_Release(adapter);
  gco_Release(base);
  return 1;
}

// For queries 1 and 2 the sense is the reverse of QuerySecurity: nonzero means the password was
// not accepted. An unencrypted document answers 0 to every query and leaves the permissions
// unwritten, so callers should preset them.
int Pdf::CheckSecurity(int query, const char* password, int32_t* permissions) {
  if (!fDoc->IsEncrypted()) return 0;
  switch (query) {
    case 0: return 1;
    case 1: return !fDoc->AuthenticateUser(password);
    case 2: return !fDoc->AuthenticateOwner(password);
    case 3:
      *permissions = fDoc->GetP();
      return 1;
    default: return 0;
  }
}

// Gives the document's own answers, so nonzero for queries 1 and 2 means the password was
// accepted. Only 0 to 3 are valid; any other number is a programming error and ends in rt_Fatal.
int32_t Pdf::QuerySecurity(int query, const char* password) {
  switch (query) {
    case 0: return fDoc->IsEncrypted();
    case 1: return fDoc->AuthenticateUser(password);
    case 2: return fDoc->AuthenticateOwner(password);
    case 3: return fDoc->GetP();
    default: rt_Fatal("assert: 0");
  }
}

int32_t Pdf::SetPassword(const char* password) { return fDoc->SetPassword(password); }
PdfDictionary* Pdf::GetPieceData(const char* name) { return fDoc->GetPieceData(name); }
PdfDictionary* Pdf::GetPagePieceData(int32_t index, const char* name) { return fDoc->GetPagePieceData(index, name); }
FFs* Pdf::OpenStreamData(PdfItem* object) { return fDoc->OpenStreamData(object); }
PdfDiterator* Pdf::GetPieceInfo() { return fDoc->GetPieceInfo(); }
PdfDiterator* Pdf::GetPagePieceInfo(int32_t index) { return fDoc->GetPagePieceInfo(index); }
int Pdf::GetMetadataFormat(char* destination, int32_t size) { return fDoc->GetMetadataFormat(destination, size); }

int32_t Pdf::GetLayerCount() { return fDoc->GetLayers()->Count(); }

// An entry of the order list for which no layer is handed back counts as a label, which is why the
// layer pointer starts as null.
const char* Pdf::GetLayerEntry(int32_t index, int* isLabel) {
  PdfLayer* layer = nullptr;
  const char* text = fDoc->GetLayers()->GetOrderEntry(index, &layer);
  *isLabel = layer == nullptr;
  return text;
}

}  // namespace pdfengine
