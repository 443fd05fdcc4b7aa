// PdfRW: the engine's PDF writer. It turns drawing calls into content text through a stack of
// content writers (PDiOut) on a writing document (PdfUpd): pages, the graphics state, colours,
// paths with arcs made of Bezier curves, painting and clipping, extended graphics states and
// layers (pdfrw.cpp, pdfrwpath.cpp); images (pdfrwimage.cpp); tiling patterns and shadings
// (pdfrwpattern.cpp); forms, marked content and the structure tree (pdfrwform.cpp);
// annotations, links and outline items (pdfrwannot.cpp).
//
// Every page, pattern and form gets its own content stream; its writer is pushed on the stack
// when it begins and popped when it ends, so a pattern or form drawn while a page is open nests
// inside it (at most kMaxWriters deep). The streams collect their data in memory and are
// written into the file when the document is finished, so nested streams never interleave.
//
// Errors: engine errors of PdfException (SyntaxError, RangeCheck) for calls in a wrong order or
// with unsupported arguments; fatal conditions for broken preconditions, with the messages
// given below.
//
// Text (pdfrwtext.cpp): a text object opens lazily, with the text matrix kept from the one
// before, and every operation that may not stand inside a text object ends it first (EndText).
// Fonts the writer makes itself (Type 3, pdfrwtype3.cpp) carry a code map that re-encodes the
// text shown with them.
//
// The file is written by Finish, whose answer says whether it was; releasing a writer that was
// not finished writes nothing.
#pragma once

#include <cstdint>

#include "pdfengine/gfx/matrix.h"
#include "pdfengine/pdfdoc/pdf.h"

namespace pdfengine {

class FFs;
class Fnt;
class PDiOut;
class PdfCodeMap;
struct PdfFreeTextSpec;
class PdfArray;
class PdfLayer;
class PdfOutline;
class PdfStream;
class PdfStructElem;
class T1Gen;
class PdfUpd;
struct PdfStructElemSpec;

// A colour as recorded by the colour operations: kind 0 unknown, 1 gray, 3 RGB, 4 CMYK.
struct PdfRWColor {
  int kind = 0;
  double components[4] = {0, 0, 0, 0};
};

// A parallelogram: the images of the unit square's corners (0,0), (1,0) and (0,1).
struct PdfRWQuad {
  PointRecord p0, p1, p2;
};

class PdfRW : public Pdf {
  GCO_CLASS(PdfRW)

 public:
  static constexpr int kMaxWriters = 16;
  // Pixel formats of NewImage: bits per pixel.
  enum ImageFormat { kBilevel = 1, kGray8 = 8, kGray16 = 16, kRGB24 = 24, kCMYK32 = 32, kRGB48 = 48, kCMYK64 = 64 };

  // A writer on the document (taking over its reference); null for null.
  static PdfRW* New(PdfUpd* doc);
  // A writer on a new file (version major × 256 + minor, 0 for 1.4); null when the path is
  // refused.
  static PdfRW* Create(const char* path, int32_t version);
  // A writer appending pages and drawing to an existing file as an incremental update; null
  // when the file cannot be opened for one (PdfUpd::Open).
  static PdfRW* Open(const char* path);

  PdfUpd* Doc() const;
  // Closes a page still open, then writes the file into its target's place; false (the target
  // untouched) when it could not be written. Releasing a writer that was not finished writes
  // nothing, so an abandoned document never replaces its target.
  bool Finish();

  // ---- Pages
  void AddPage(double width, double height);
  void ClosePage();  // fatal "assert: self->page" without one
  // Page n becomes the current page; what is drawn is appended to its content. RangeCheck for
  // an unknown page.
  void OpenPage(int32_t index);
  void SetPageSize(double width, double height);  // fatal "assert: self->page" without a page
  PDiOut* GetContentWriter() const { return fWriter; }
  PdfDictionary* CurrentPage() const { return fPage; }

  // ---- Graphics state and colours
  void GSave();
  void GRestore();  // the recorded colours become unknown
  void SetFillGray(double gray);
  void SetStrokeGray(double gray);
  void SetFillRGB(double r, double g, double b);
  void SetStrokeRGB(double r, double g, double b);
  void SetFillCMYK(double c, double m, double y, double k);
  void SetStrokeCMYK(double c, double m, double y, double k);
  void SetDash(double on, double off);
  void SetDashArray(int count, const double* array, double phase);
  void SetFlat(double flatness);
  void SetLineCap(int cap);
  void SetLineJoin(int join);
  void SetLineWidth(double width);
  void SetMiterLimit(double limit);
  void SetEvenOdd(int flag) { fEvenOdd = flag; }
  void Clip();

  // ---- Matrices
  void Concat(const MatrixRecord& m);
  void SetMatrix(const MatrixRecord& m);
  void Translate(double tx, double ty);
  void Rotate(double degrees);
  void Skew(double degreesA, double degreesB);
  void Scale(double sx, double sy);
  MatrixRecord GetCTM() const;

  // ---- Paths and painting (pdfrwpath.cpp)
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  void RMoveTo(double dx, double dy);
  void RLineTo(double dx, double dy);
  void RCurveTo(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3);
  void Rectangle(double x, double y, double width, double height);
  // Clockwise from start to end − 360 degrees.
  void ArcNegative(double cx, double cy, double radius, double start, double end);
  // Counter-clockwise from start to end degrees; joined to the path by a line when a current
  // point is set, else begun with a move.
  void Arc(double cx, double cy, double radius, double start, double end);
  void Circle(double cx, double cy, double radius);  // ends at (cx + r, cy), the path closed
  void ClosePath();
  void EndPath();
  void Stroke();
  void CloseStroke();
  void Fill();
  void FillStroke();
  void CloseFillStroke();
  // The box of what was drawn since the page or form began: minimum x, y, maximum x, y (empty:
  // the minimum above the maximum).
  RectRecord PageBox() const { return fBox; }

  // ---- Transparency and layers
  PdfDictionary* NewExtGState();  // new reference, on no page yet
  // CA and ca of the state; a null state is made here and applied at once.
  void SetOpacity(PdfDictionary* state, double strokeAlpha, double fillAlpha);
  void SetExtGState(PdfDictionary* state);
  PdfLayer* AddLayer(const char* name, int visible);  // borrowed
  int32_t AddLayerLabel(const char* label);
  void BeginLayer(PdfLayer* layer);
  void EndLayer(PdfLayer* layer);
  // Encryption of what is written from now on (PdfUpd::Encrypt's arguments).
  void SetSecurity(int32_t version, const char* ownerPassword, const char* userPassword, int32_t permissions);
  void SetPermissions(int32_t permissions);  // PdfUpd::SetPermissions

  // ---- Images (pdfrwimage.cpp). Each answers the image stream, borrowed from the document.
  // SyntaxError for an unsupported format, depth, palette or mask.
  PdfStream* NewImage(int format, int32_t width, int32_t height);
  PdfStream* NewIndexedImage(int32_t width, int32_t height, int bits, int components, const uint8_t* palette,
                             int32_t paletteLength);
  PdfStream* NewImageMask(int32_t width, int32_t height);
  PdfStream* NewGrayImage(int32_t width, int32_t height);
  PdfStream* NewMaskedImage(int format, int32_t width, int32_t height, PdfStream* mask);
  PdfStream* NewColorKeyImage(int format, int32_t width, int32_t height, const int32_t* minimum,
                              const int32_t* maximum);
  // A JPEG file's bytes as an image; its size goes to width and height. Null when the file
  // cannot be read as JPEG.
  PdfStream* NewJpegImage(const char* path, int32_t* width, int32_t* height);
  PdfStream* NewJpegImageMasked(const char* path, PdfStream* mask, int32_t* width, int32_t* height);
  // The samples of an image, encoded through its filter as they are written (new reference);
  // CloseImageData completes them.
  FFs* OpenImageData(PdfStream* image);
  void CloseImageData(FFs* data);
  void DrawXObject(PdfStream* xobject, const PdfRWQuad& where);
  // The XObject drawn as a "Figure" of the structure tree with its alternate text.
  void DrawFigure(PdfStream* xobject, const PdfRWQuad& where, const char* alternateText);

  // ---- Patterns and shadings (pdfrwpattern.cpp). Patterns are borrowed from the document.
  PdfStream* BeginTilingPattern(double width, double height, double xStep, double yStep);
  // Uncoloured: painted in the colour set before it is used.
  PdfStream* BeginStencilPattern(double width, double height, double xStep, double yStep);
  void EndPattern();  // fatal "assert: self->pattern" without one
  PdfDictionary* NewAxialShading(int colorKind, double x0, double y0, const double* color0, int extend0, double x1,
                                 double y1, const double* color1, int extend1);
  PdfDictionary* NewRadialShading(int colorKind, double x0, double y0, double r0, const double* color0, int extend0,
                                  double x1, double y1, double r1, const double* color1, int extend1);
  void SetFillPattern(PdfDictionary* pattern);
  void SetStrokePattern(PdfDictionary* pattern);
  // A free-form triangle mesh in the box (x0, y0)-(x1, y1); triangles sharing two vertices with
  // the one before continue its strip.
  PdfDictionary* BeginMeshShading(const RectRecord& box, int colorKind);
  void AddMeshTriangle(const PointRecord points[3], const double* const colors[3]);
  void EndMeshShading();
  void PaintShading(PdfDictionary* pattern);

  // ---- Forms and marked content (pdfrwform.cpp)
  PdfStream* BeginForm(double width, double height);
  // Ends the form with its box (null: what was drawn in it); an annotation appearance being
  // drawn gets that box as its /Rect. Fatal "assert: self->form" without one.
  void EndForm(const RectRecord* box);
  void EndFormDefault() { EndForm(nullptr); }
  void DrawForm(PdfStream* form, const PdfRWQuad& where);
  PdfStructElem* NewStructElem(PdfStructElem* parent, const PdfStructElemSpec& spec);  // borrowed
  void BeginMarkedContent(PdfStructElem* element);
  void EndMarkedContent();

  // ---- Annotations, links and outlines (pdfrwannot.cpp). Annotations are borrowed.
  // On the current page, else the last one; a null rectangle: the box of its appearance.
  PdfDictionary* AddAnnotation(int type, const RectRecord* rect, const char* title, const char* contents);
  // A free-text note with its appearance (PdfAnnot_AddFreeText) on the current page, else the
  // last one.
  PdfDictionary* AddFreeText(const PdfFreeTextSpec& spec);
  PdfStream* BeginAppearance(PdfDictionary* annotation);
  void EndAppearance(const RectRecord* rect) { EndForm(rect); }
  void AddGoToLink(int32_t page, const RectRecord& rect, double borderWidth, int borderStyle, int32_t targetPage,
                   double top);
  void AddURILink(int32_t page, const RectRecord& rect, double borderWidth, int borderStyle, const char* uri);
  void AddNamedLink(const char* name, int32_t page, const RectRecord& rect, double borderWidth, int borderStyle);
  void AddNamedDest(const char* name, int32_t page, double top);
  PdfOutline* GetOutlines();  // the outline root, made when missing (borrowed)
  // A push-button widget on the page with its name (/T) and its tooltip text (/TU).
  PdfDictionary* AddPushButton(int32_t page, const RectRecord& rect, const char* name, const char* text);
  // A note with its pop-up (the colour: three components or null); the note, borrowed.
  PdfDictionary* AddPopupAnnotation(int32_t page, const double* colour, const RectRecord& rect,
                                    const RectRecord& popupRect, const char* title, const char* subject,
                                    const char* contents, int open);
  // An outline item leading to the page at top, placed by level as PdfOutline::AddAtLevel
  // places it (1 a child of the item added last, 0 its sibling, -1 its parent's sibling).
  PdfDictionary* AddOutline(const char* title, int open, int level, int32_t page, double top);

  // ---- Text and fonts (pdfrwtext.cpp)
  // Begins text and selects the font (a dictionary of this document) at the size.
  void SetFont(PdfDictionary* font, double size);
  // The document's font of the name and encoding (PdfUpd::FindFont), entered in the resources
  // of what is being drawn; null when there is none.
  PdfDictionary* FindFont(const char* name, const char* encoding);
  // The font file embedded (PdfUpd::LoadFontFile), entered in the resources of what is being
  // drawn; null with the status when it cannot be.
  PdfDictionary* LoadFontFile(const char* path, bool force, int32_t* status);
  void SetTextMatrix(const MatrixRecord& m);
  // Moves the text origin to the point (x, y) of the space the text matrix maps from.
  void TextMove(double x, double y);
  void SetTextSpacing(double charSpacing, double wordSpacing);
  void SetTextRender(int mode);
  // Byte text ending at its 0; through the font's code map when it has one.
  void ShowText(const char* text);
  // Wide text ending at its 0, through the font's wide code map.
  void ShowText(const char16_t* text);
  // The 16-bit units as they are, low byte first, without width bookkeeping.
  void ShowText16(const char16_t* text, int32_t length);
  // Each string followed by its adjustment (thousandths of the size); at most kMaxTextArray.
  void ShowTextArray(const char* const* strings, const double* adjustments, int count);
  double GetTextWidth(const char* text);
  static constexpr int kMaxTextArray = 128;

  // ---- Type 3 fonts (pdfrwtype3.cpp)
  // Draws glyph index with the writer's operations, sets its width (SetCharWidth or
  // SetCharWidthBBox) and answers its character.
  using GlyphProc = void (*)(void* context, int index, char16_t* character, PdfRW* writer);
  // A font of count glyphs (at most 254, else SyntaxError) drawn by the procedure, shown with
  // byte or wide text of the characters it answers; with toUnicode, those characters are the
  // text the font's codes stand for. Borrowed.
  PdfDictionary* NewType3Font(const char* name, int count, bool wide, bool toUnicode, GlyphProc proc,
                              void* context);
  void SetCharWidth(double width);
  void SetCharWidthBBox(double width, const RectRecord& box);

  // ---- Generated Type 1 fonts (pdfrwtype1.cpp)
  // Style bits: 0x1 fixed pitch, 0x2 serif, 0x40 italic, 0x40000 bold. Coding bits: 0x1 wide
  // text, 0x2 the characters are Unicode values, 0x4 symbols (not with 0x2).
  PdfDictionary* NewType1Font(const char* name, uint32_t style, uint32_t coding);  // borrowed
  // Draws the glyph of index into the generator (from BeginGlyph to EndGlyph) and answers its
  // character.
  using Type1GlyphProc = void (*)(void* context, int index, char16_t* character, T1Gen* generator);
  void AddType1Glyph(PdfDictionary* font, Type1GlyphProc proc, void* context);
  // Writes the font's program and dictionaries; the generator is released.
  void EndType1Font(PdfDictionary* font);
  PdfDictionary* MakeType1Font(const char* name, int count, uint32_t style, uint32_t coding, Type1GlyphProc proc,
                               void* context);
  // Fills the font dictionary from the generator: widths, encoding, descriptor and program.
  void EmbedType1Font(PdfDictionary* font, T1Gen* generator);

  PdfRW() = default;

 protected:
  ~PdfRW() override;

 private:
  // What a pushed writer replaces, and its pop restores: patterns and forms nest.
  struct SavedWriter {
    PDiOut* writer;
    FFs* stream;
    PdfDictionary* resources;
    PdfStream* pattern;
    PdfStream* form;
  };

  // A content stream of its own for the writer stack: a page's, a pattern's or a form's (with
  // their resources, none for a page's).
  void Push(PdfStream* stream, PdfDictionary* resources);
  void Pop();
  // Gives a new pattern or form stream (taking its reference) its box of the size, resources of
  // its own and compression, and pushes its writer.
  void PushOwnContent(PdfStream* stream, double width, double height);
  void BeginContent(PdfStream* pageContents);
  PDiOut* Out();  // the current writer; fatal "no page open" without one
  int32_t AnnotationPage() const;  // the current page's index, else the last page's
  void EndText();
  // Opens a text object unless one is; true when it starts from the identity text matrix.
  bool BeginText();
  // Files the font under /Font of what is being drawn, when anything is; the name to buffer.
  void AddFontResource(PdfDictionary* font, char* name, int32_t size);
  PdfDictionary* Registered(PdfDictionary* font);  // the font, filed as AddFontResource files it
  // The box of an advance of text at the text origin.
  void AddTextBox(double advance);
  // Shows the codes of text re-encoded through the code map.
  void ShowCodes(const uint8_t* codes, int32_t count);
  // Files the item in the resources of the pattern or form being drawn, else of the page; the
  // name goes to the buffer.
  void AddResource(const char* category, PdfItem* item, char* name, int32_t size);
  void ResetBox();
  void AddToBox(double x, double y) { AddToBox(x, y, fLineWidth); }
  void AddToBox(double x, double y, double lineWidth);
  void BoxFromWriter();
  void SetColor(PdfRWColor& record, int kind, const double* components, bool stroke);
  PdfStream* BeginPattern(int paintType, double width, double height, double xStep, double yStep);
  void SetPattern(PdfDictionary* pattern, bool stroke);
  void ArcSweep(double cx, double cy, double radius, double start, double sweep);
  PdfDictionary* PageDict(int32_t index);  // fatal "assert: page" for an unknown page
  PdfStream* NewXObjectImage(int32_t width, int32_t height);
  PdfStream* NewJpeg(const char* path, int32_t* width, int32_t* height);
  static const char* MaskKey(PdfStream* mask);  // /SMask or /Mask by its depth; SyntaxError else

  PdfDictionary* fPage = nullptr;       // borrowed from the document
  int32_t fPageIndex = -1;
  PDiOut* fWriter = nullptr;            // owned
  FFs* fStream = nullptr;               // owned: the current writer's stream
  SavedWriter fStack[kMaxWriters] = {};
  int fDepth = 0;
  PdfStream* fPattern = nullptr;        // tiling pattern being drawn (borrowed)
  PdfDictionary* fMesh = nullptr;       // mesh shading pattern being drawn (borrowed)
  PdfStream* fForm = nullptr;           // borrowed
  PdfDictionary* fAnnotation = nullptr; // whose appearance is being drawn (borrowed)
  PdfDictionary* fLocalResources = nullptr;  // borrowed
  PdfArray* fStencilSpaces[3] = {};     // [/Pattern /DeviceGray|RGB|CMYK], borrowed
  int fEvenOdd = 0;
  bool fHasPoint = false;
  PointRecord fPoint;
  PdfRWColor fFill, fStroke;
  bool fInText = false;
  MatrixRecord fTextMatrix = kIdentityMatrix;
  PdfDictionary* fFont = nullptr;   // borrowed from the document
  double fFontSize = 0;
  Fnt* fWidthFont = nullptr;        // owned: the widths of a font without code map
  PdfCodeMap* fCodeMap = nullptr;   // borrowed from its font
  double fCharWidth = -1;           // of the Type 3 glyph being drawn
  MatrixRecord fBoxMatrix = kIdentityMatrix;
  RectRecord fBox;
  double fLineWidth = 0;
  bool fFinished = false;
  struct MeshState;
  MeshState* fMeshState = nullptr;  // owned
};

}  // namespace pdfengine
