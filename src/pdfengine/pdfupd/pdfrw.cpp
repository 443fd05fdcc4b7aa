/*
 * Creates PDF documents or opens existing ones and draws on their pages by sending operators to
 * content streams. The streams being written form a stack: Push makes a new one current, and Pop
 * completes it and brings back the one beneath with its resources, pattern and form. Drawing calls
 * reach the current writer through Out(), which raises when there is none, and those not allowed
 * inside a text object end it first. AddPage or OpenPage starts a page, ClosePage ends it, and
 * Finish, accepted once, closes a page still open and completes the document.
 */
#include "pdfengine/pdfupd/pdfrw.h"

#include <cmath>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/pdfdoc/pdflayer.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdiout.h"
#include "pdfengine/pdfdoc/pdmemstream.h"
#include "pdfengine/pdfupd/pdfrwmesh.h"
#include "pdfengine/pdfupd/pdfupd.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfRW, Pdf);

namespace {

// The degree factor of rotations and skews (slightly above π/180, as the writer has always used).
constexpr double kDegree = 0.017453292522222223;
// An empty box: the minimum above the maximum.
constexpr RectRecord kEmptyBox{32767, 32767, -32767, -32767};

}  // namespace

PdfRW* PdfRW::New(PdfUpd* doc) {
  auto* writer = static_cast<PdfRW*>(Wrap(Class(), doc));
  // The box starts empty, so the first point added sets its four sides.
  if (writer) writer->ResetBox();
  return writer;
}

PdfRW* PdfRW::Create(const char* path, int32_t version) {
  PdfUpd* doc = PdfUpd::Create(path, version);
  if (!doc) return nullptr;
  doc->GetCatalog();
  return New(doc);
}

PdfRW* PdfRW::Open(const char* path) { return New(PdfUpd::Open(path)); }

// The cast holds because New wraps nothing but a PdfUpd.
PdfUpd* PdfRW::Doc() const { return static_cast<PdfUpd*>(fDoc); }

// No error may leave a destructor, so ClosePage runs protected. It raises when a pattern or form
// is still open, and the loop then releases the writers that remain, each before the stream it
// writes to, down to the empty bottom entry.
PdfRW::~PdfRW() {
  if (fPage) {
    rt_ErrorValues ignored;  // a page left open is closed; the file is written only by Finish
    rt_Protect(ignored, [&] { ClosePage(); });
  }
  while (fWriter || fDepth > 0) {
    gco_Release(fWriter);
    gco_Release(fStream);
    fWriter = nullptr;
    fStream = nullptr;
    if (fDepth == 0) break;
    --fDepth;
    fWriter = fStack[fDepth].writer;
    fStream = fStack[fDepth].stream;
  }
  delete fMeshState;
  gco_Release(fWidthFont);
}

bool PdfRW::Finish() {
  rt_Check(!fFinished, "assert: !finished");
  if (fPage) ClosePage();
  // Set before the document is finished, so a Finish that fails cannot be tried again.
  fFinished = true;
  return Doc()->Finish();
}

// ---------------------------------------------------------------- the writer stack

void PdfRW::Push(PdfStream* stream, PdfDictionary* resources) {
  if (!stream) RaiseError<PdfException>(PdfException::SyntaxError);
  // Both checks come before anything is opened, and the stack changes only once the writer exists.
  // A Push that raises therefore leaves the current writer as it was.
  if (fDepth >= kMaxWriters) RaiseError<PdfException>(PdfException::RangeCheck);
  FFs* data = stream->Open(FFS_WRITE, 0, 0);
  PDiOut* writer = nullptr;
  try {
    writer = PDiOut::New(data);
  } catch (...) {
    data->Release();
    throw;
  }
  // The references to the old writer and stream move into the stack entry. Pattern and form are
  // saved but not changed here; setting them is left to the caller.
  fStack[fDepth++] = {fWriter, fStream, fLocalResources, fPattern, fForm};
  fWriter = writer;
  fStream = data;
  fLocalResources = resources;
}

void PdfRW::Pop() {
  if (!fWriter || fDepth == 0) RaiseError<PdfException>(PdfException::SyntaxError);
  // Must come while the ending writer is still current, otherwise the end of the text object would
  // go into the stream beneath.
  EndText();
  PDiOut* writer = fWriter;
  FFs* data = fStream;
  // A reference into the stack and not a copy. The entry stays intact until the next Push, so it
  // can still be read after the depth has gone down.
  const SavedWriter& saved = fStack[--fDepth];
  fWriter = saved.writer;
  fStream = saved.stream;
  fLocalResources = saved.resources;
  fPattern = saved.pattern;
  fForm = saved.form;
  // The writer goes first because it writes into data.
  writer->Release();
  data->Release();  // completes the stream's data
}

// Takes over the caller's reference to the stream, which is given up even if Push then raises.
// Resources added until the matching Pop go into the dictionary made here and not into the page's.
void PdfRW::PushOwnContent(PdfStream* stream, double width, double height) {
  const double box[4] = {0, 0, width, height};
  stream->PutReals("/BBox", box, 4);
  PdfDictionary* resources = PdfDictionary::New(fDoc);
  resources->MakeIndirect();
  stream->Put("/Resources", resources);
  resources->Release();  // the document holds both
  stream->PutName("/Filter", "/FlateDecode");
  stream->Release();
  Push(stream, resources);
}

PDiOut* PdfRW::Out() {
  rt_Check(fWriter != nullptr, "no page open");
  return fWriter;
}

void PdfRW::EndText() {
  // Without an open text object this does nothing, so callers need not ask first. Operators such
  // as q, Q and cm are not allowed between BT and ET.
  if (!fInText) return;
  fInText = false;
  Out()->TextObject(1);
}

// A pattern or form with its own resources gets the item; otherwise the page does. The name filled
// in is the one the content stream must use, so this has to run before the operator is written.
void PdfRW::AddResource(const char* category, PdfItem* item, char* name, int32_t size) {
  if (fLocalResources) {
    fLocalResources->AddResource(category, item, name, size);
    return;
  }
  rt_Check(fPage != nullptr, "no page open");
  PdfPage::New(fPage)->AddResource(category, item, name, size);
}

// ---------------------------------------------------------------- pages

void PdfRW::AddPage(double width, double height) {
  const double box[4] = {0, 0, width, height};
  PdfPage* page = PdfPage::NewBlank(fDoc, box);
  PdfDictionary* dict = page->GetDict();
  page->Release();  // the dictionary owns its page, the document the dictionary
  // The count before appending is the new page's index from 0: in a document of 3 pages the new
  // one is 3.
  fPageIndex = fDoc->GetPageCount();
  Doc()->AppendPage(dict);
  fPage = dict;
  PdfDeferredStream* contents = PdfDeferredStream::New(fDoc);
  contents->PutName("/Filter", "/FlateDecode");
  fPage->Put("/Contents", contents);
  contents->Release();  // the document holds the numbered stream
  BeginContent(contents);
}

namespace {

// A memory stream of the document holding the text (borrowed: the document holds it).
PdfDeferredStream* NewTextStream(PdfDoc* doc, const char* text) {
  PdfDeferredStream* stream = PdfDeferredStream::New(doc);
  FFs* data = stream->Open(FFS_WRITE, 0, 0);
  data->PutString(text);
  // Releasing the data completes the stream, so this comes before it is handed out.
  data->Release();
  stream->Release();
  return stream;
}

}  // namespace

void PdfRW::OpenPage(int32_t index) {
  PdfPage* page = index >= 0 && index < fDoc->GetPageCount() ? fDoc->GetPage(index) : nullptr;
  if (!page) RaiseError<PdfException>(PdfException::RangeCheck);
  PdfDictionary* dict = page->GetDict();
  // The page's contents so far, by reference, before anything is made: reading them may fail.
  PdfArray* array = PdfArray::New(fDoc);
  try {
    // Get follows a reference and GetRaw does not. An array is thus taken apart even when
    // /Contents refers to it, while a single stream is added by its reference.
    PdfItem* old = dict->Get("/Contents");
    PdfArray* list = old ? old->AsArray() : nullptr;
    for (int32_t i = 0; list && i < list->Count(); ++i) {
      if (PdfItem* raw = list->GetRaw(i)) array->Append(raw->AsReference());
    }
    if (old && !list) array->Append(dict->GetRaw("/Contents")->AsReference());
  } catch (...) {
    array->Release();
    throw;
  }
  // What came before may leave the graphics state changed: it is drawn inside its own q and Q.
  if (array->Count() > 0) {
    // The streams of a /Contents array are read as one, so q and Q can stand in streams of their
    // own. Old contents A and B become q, A, B, Q, new; a page without contents gets just the new
    // stream.
    array->Insert(0, NewTextStream(fDoc, "q\n"));
    array->Append(NewTextStream(fDoc, "Q\n"));
  }
  PdfDeferredStream* contents = PdfDeferredStream::New(fDoc);
  contents->PutName("/Filter", "/FlateDecode");
  array->Append(contents);
  contents->Release();  // the document holds the numbered streams
  // The page is changed only now, with the array complete, so an error further up leaves its
  // contents as they were.
  dict->Put("/Contents", array);
  fPage = dict;
  fPageIndex = index;
  BeginContent(contents);
}

void PdfRW::SetPageSize(double width, double height) {
  rt_Check(fPage != nullptr, "assert: self->page");
  PdfPage::New(fPage)->SetMediaBox(0, 0, width, height);
}

void PdfRW::ClosePage() {
  rt_Check(fPage != nullptr, "assert: self->page");
  // Cleared before Pop, so that if Pop raises, the destructor does not try to close the page a
  // second time.
  fPage = nullptr;
  Pop();
  // A pattern or form left open keeps a writer current.
  if (fWriter) RaiseError<PdfException>(PdfException::SyntaxError);
}

// ---------------------------------------------------------------- graphics state

void PdfRW::GSave() {
  EndText();
  Out()->Save();
}

void PdfRW::GRestore() {
  EndText();
  Out()->Restore();
  // Q brings back colours that are not recorded here, so the remembered ones no longer hold. Kind
  // 0 marks them as unknown.
  fFill.kind = 0;
  fStroke.kind = 0;
}

// The kind is also the number of components: 1 for gray, 3 for RGB, 4 for CMYK. The text object is
// left open because colour operators are allowed inside it, and the record is updated only after
// the writer has taken the colour.
void PdfRW::SetColor(PdfRWColor& record, int kind, const double* components, bool stroke) {
  switch (kind) {
    case 1: Out()->SetGray(components[0], stroke); break;
    case 3: Out()->SetRGB(components, stroke); break;
    default: Out()->SetCMYK(components, stroke); break;
  }
  record.kind = kind;
  for (int i = 0; i < kind; ++i) record.components[i] = components[i];
}

void PdfRW::SetFillGray(double gray) { SetColor(fFill, 1, &gray, false); }
void PdfRW::SetStrokeGray(double gray) { SetColor(fStroke, 1, &gray, true); }

void PdfRW::SetFillRGB(double r, double g, double b) {
  const double rgb[3] = {r, g, b};
  SetColor(fFill, 3, rgb, false);
}

void PdfRW::SetStrokeRGB(double r, double g, double b) {
  const double rgb[3] = {r, g, b};
  SetColor(fStroke, 3, rgb, true);
}

void PdfRW::SetFillCMYK(double c, double m, double y, double k) {
  const double cmyk[4] = {c, m, y, k};
  SetColor(fFill, 4, cmyk, false);
}

void PdfRW::SetStrokeCMYK(double c, double m, double y, double k) {
  const double cmyk[4] = {c, m, y, k};
  SetColor(fStroke, 4, cmyk, true);
}

void PdfRW::SetDash(double on, double off) {
  const double pair[2] = {on, off};
  // Two zeros give an empty array, which means a solid line. Equal lengths need one element, as
  // PDF uses it for dash and gap in turn: 3 and 3 give [3], while 3 and 5 give [3 5].
  if (on == 0 && off == 0) SetDashArray(0, pair, 0);
  else SetDashArray(on == off ? 1 : 2, pair, 0);
}

void PdfRW::SetDashArray(int count, const double* array, double phase) {
  EndText();
  Out()->SetDash(count, array, phase);
}

void PdfRW::SetFlat(double flatness) {
  EndText();
  Out()->SetFlatness(flatness);
}

void PdfRW::SetLineCap(int cap) {
  EndText();
  Out()->SetLineCap(cap);
}

void PdfRW::SetLineJoin(int join) {
  EndText();
  Out()->SetLineJoin(join);
}

void PdfRW::SetLineWidth(double width) {
  EndText();
  Out()->SetLineWidth(width);
  fLineWidth = width;
}

void PdfRW::SetMiterLimit(double limit) {
  EndText();
  Out()->SetMiterLimit(limit);
}

void PdfRW::Clip() {
  EndText();
  Out()->Clip(fEvenOdd);
}

// ---------------------------------------------------------------- matrices

void PdfRW::BoxFromWriter() {
  double kept[6];
  Out()->GetMatrix(kept);
  const MatrixRecord m{kept[0], kept[1], kept[2], kept[3], kept[4], kept[5]};
  // A matrix without an inverse, as after Scale(0, 1), leaves fBoxMatrix as it was.
  if (Matrix_IsInvertible(&m)) Matrix_Invert(&m, &fBoxMatrix);
}

void PdfRW::Concat(const MatrixRecord& m) {
  EndText();
  const double values[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
  Out()->Concat(values);
  // Comes after the writer has taken the matrix, because the box matrix is derived from the
  // writer's.
  BoxFromWriter();
}

void PdfRW::SetMatrix(const MatrixRecord& m) {
  EndText();
  const double values[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
  Out()->SetMatrix(values);
  BoxFromWriter();
}

void PdfRW::Translate(double tx, double ty) { Concat({1, 0, 0, 1, tx, ty}); }
void PdfRW::Scale(double sx, double sy) { Concat({sx, 0, 0, sy, 0, 0}); }

void PdfRW::Rotate(double degrees) {
  // Positive angles turn anticlockwise: 90 degrees gives about {0, 1, -1, 0}, which takes the
  // point (1, 0) to (0, 1).
  const double c = std::cos(degrees * kDegree), s = std::sin(degrees * kDegree);
  Concat({c, s, -s, c, 0, 0});
}

void PdfRW::Skew(double degreesA, double degreesB) {
  // The first angle tilts the x axis and the second the y axis. With 45 and 0 the point (10, 0)
  // moves to about (10, 10). Towards 90 degrees the tangent grows without bound.
  Concat({1, std::tan(degreesA * kDegree), std::tan(degreesB * kDegree), 1, 0, 0});
}

MatrixRecord PdfRW::GetCTM() const {
  double kept[6];
  // Checked here directly because Out() is not const.
  rt_Check(fWriter != nullptr, "no page open");
  fWriter->GetMatrix(kept);
  return {kept[0], kept[1], kept[2], kept[3], kept[4], kept[5]};
}

// ---------------------------------------------------------------- the page box

void PdfRW::ResetBox() { fBox = kEmptyBox; }

void PdfRW::BeginContent(PdfStream* contents) {
  // Null resources make AddResource use the page's own dictionary.
  Push(contents, nullptr);
  ResetBox();
  fHasPoint = false;  // a content stream starts without a path
}

// Widens the box by the transformed point and half the line width on each side. With the identity
// matrix, the point (10, 20) and width 2, hx and hy are 1, so the box takes in 9 to 11 across and
// 19 to 21 up. fmin and fmax pass over a NaN, so such a coordinate does not spoil the box.
void PdfRW::AddToBox(double x, double y, double lineWidth) {
  const MatrixRecord& m = fBoxMatrix;
  const double bx = m.a * x + m.c * y + m.e, by = m.b * x + m.d * y + m.f;
  const double hx = std::fabs((m.a + m.c) * lineWidth) / 2, hy = std::fabs((m.b + m.d) * lineWidth) / 2;
  fBox.x0 = std::fmin(fBox.x0, bx - hx);
  fBox.x1 = std::fmax(fBox.x1, bx + hx);
  fBox.y0 = std::fmin(fBox.y0, by - hy);
  fBox.y1 = std::fmax(fBox.y1, by + hy);
}

// ---------------------------------------------------------------- transparency, layers, security

PdfDictionary* PdfRW::NewExtGState() {
  PdfDictionary* state = PdfDictionary::New(fDoc);
  state->PutName("/Type", "/ExtGState");
  return state;
}

// With a state given, only its two alphas are set, and the caller still has to apply it with
// SetExtGState. With null, a new state is made, applied to the current content at once and
// released here, also on an error.
void PdfRW::SetOpacity(PdfDictionary* state, double strokeAlpha, double fillAlpha) {
  PdfDictionary* made = state ? nullptr : NewExtGState();
  PdfDictionary* target = state ? state : made;
  target->PutReal("/CA", strokeAlpha);
  target->PutReal("/ca", fillAlpha);
  if (!made) return;
  try {
    SetExtGState(made);
  } catch (...) {
    made->Release();
    throw;
  }
  made->Release();  // the document holds it now
}

void PdfRW::SetExtGState(PdfDictionary* state) {
  char name[64];
  // The resource comes first because it supplies the name the operator refers to.
  AddResource("/ExtGState", state, name, sizeof name);
  Out()->SetExtGState(name, state);
}

PdfLayer* PdfRW::AddLayer(const char* name, int visible) { return fDoc->GetLayers()->AddLayer(name, visible); }

int32_t PdfRW::AddLayerLabel(const char* label) { return fDoc->GetLayers()->AddLabel(label); }

void PdfRW::BeginLayer(PdfLayer* layer) {
  // The layer is handed the page as well as the writer, so a current writer alone is not enough.
  // EndLayer needs just the writer, which Out() checks.
  rt_Check(fPage != nullptr, "no page open");
  layer->BeginMarked(PdfPage::New(fPage), Out());
}

void PdfRW::EndLayer(PdfLayer* layer) { layer->EndMarked(Out()); }

void PdfRW::SetSecurity(int32_t version, const char* ownerPassword, const char* userPassword, int32_t permissions) {
  Doc()->Encrypt(version, ownerPassword, userPassword, permissions);
}

void PdfRW::SetPermissions(int32_t permissions) { Doc()->SetPermissions(permissions); }

}  // namespace pdfengine
