/*
 * Writes drawn pages into a PDF through the engine's writer. OpenDocument creates writer_ on the
 * target or, for fast web view, on a temporary file; pages are then started, drawn in one or more
 * passes between Begin and EndDraw, and ended. Meanwhile Begin records each output page's matrix
 * and height and AddPageLinks collects the page links, since a link may lead to a page not drawn
 * yet. FinishDocument turns those records into links and outline items, closes the writer and,
 * where a temporary file was used, rewrites it linearized into the target.
 */
#include "export/ZODPdfExportRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "displaylist/document/ZODBookMark.h"
#include "export/CPDFFontSet.h"
#include "export/CPDFGDIPathifier.h"
#include "export/PdfExportState.h"
#include "foundation/SecretWipe.h"
#include "pdfengine/pdfdoc/pdflayer.h"
#include "pdfengine/pdfdoc/pdfoutline.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfupd/pdfa1b.h"
#include "pdfengine/pdfupd/pdflinear.h"
#include "pdfengine/pdfupd/pdfrw.h"
#include "pdfengine/pdfupd/pdfupd.h"
#include "platform/kernel/temp_files.h"
#include "platform/kernel/utf16_path.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

constexpr char kProducer[] = "Quenderal Pictorials Corp. PDF Writer: 4.5.0.125";
constexpr int kSecurityWeak = 259;    // 40-bit RC4
constexpr int kSecurityStrong = 260;  // 128-bit RC4
enum LinkKind : int { kAttributeLink = 0, kWebLink = 1, kPageLink = 2, kFileLink = 3 };
constexpr int kDestFitR = 5;

std::string Utf8(const DLString& text) {
  return kernel::ToUtf8(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())));
}

// A narrow copy of a secret, wiped when it goes.
class NarrowSecret {
 public:
  explicit NarrowSecret(const DLString& text) : text_(Utf8(text)) {}
  ~NarrowSecret() {
    std::fill(text_.begin(), text_.end(), '\0');
    // The empty assembler statement claims to read the buffer, so the compiler cannot drop the
    // fill above as a write to memory that is about to be freed.
    asm volatile("" : : "r"(text_.data()) : "memory");
  }
  // The pointer is valid only while this object lives, so the object has to outlast the engine
  // call that takes it.
  const char* c_str() const { return text_.c_str(); }

 private:
  std::string text_;
};

// The page a link's text names: hexadecimal after "0x", else decimal; 0 when empty.
int LinkTargetPage(const DLString& text) {
  const std::string narrow = Utf8(text);
  if (narrow.empty()) return 0;
  // "0x1F" gives 31 and "12" gives 12. A bare "0x" has no digits after the prefix and is read as
  // decimal, which gives 0, as does text that starts with no number.
  const bool hex = narrow.size() > 2 && narrow[0] == '0' && (narrow[1] == 'x' || narrow[1] == 'X');
  return static_cast<int>(std::strtol(narrow.c_str() + (hex ? 2 : 0), nullptr, hex ? 16 : 10));
}

// The position of a page in the export's page list; -1 when it is not there.
int PositionOf(const std::vector<int>& pages, int page) {
  // With the pages {4, 7}, page 7 is at position 1 and page 5 gives -1. For a page listed twice
  // the first position counts.
  const auto found = std::find(pages.begin(), pages.end(), page);
  return found == pages.end() ? -1 : static_cast<int>(found - pages.begin());
}

}  // namespace

int32_t PdfPermissionWord(int flags) {
  if (flags == 7) return -3904;
  if ((flags & 4) != 0) return -20;
  if ((flags & 1) != 0) return -8;
  if ((flags & 2) != 0) return -12;
  // With none of the three flags set only the two lowest bits are clear, which the PDF standard
  // reserves as 0; every right is granted.
  return -4;
}

// UTF-16 with the high byte first, after the byte order mark by which a PDF reader tells it from
// single-byte text: "A" becomes FE FF 00 41. The result holds zero bytes, so callers must pass its
// size along and not treat it as a C string. Empty text still gives the two mark bytes.
std::string PdfTextString(const DLString& text) {
  std::string bytes = "\xFE\xFF";
  for (int i = 0; i < text.GetLength(); ++i) {
    const char16_t unit = text.GetAt(i);
    bytes += static_cast<char>(unit >> 8);
    bytes += static_cast<char>(unit & 0xFF);
  }
  return bytes;
}

ZODPdfExportRenderer::ZODPdfExportRenderer()
    : writtenPen_(std::make_unique<PenSettings>()),
      pathifier_(std::make_unique<CPDFGDIPathifier>(this)),
      fonts_(std::make_unique<CPDFFontSet>()) {
  rendererKind_ = kPdfExportRenderer;
  // At 72 units to the inch one device unit is one PDF point, the same scale StartPage uses for
  // the page size.
  deviceResolution_ = 72;
}

ZODPdfExportRenderer::~ZODPdfExportRenderer() {
  // For a document that was never finished: the writer is released without Finish. After
  // FinishDocument writer_ is already null and this only empties the raster cache.
  CloseWriter(false);
  RemoveTemporaryFile();
  WipeSecret(ownerPassword_);
  WipeSecret(userPassword_);
}

// ---------------------------------------------------------------- the document

bool ZODPdfExportRenderer::OpenDocument(const DLString& path, int pageCount) {
  attributeCounter_ = 0;
  target_ = Utf8(path);
  pageCount_ = pageCount;
  openLayer_ = -1;
  rasterCacheBytes_ = 0;
  // A temporary file left by an earlier run goes first, or its path would be overwritten below and
  // the file would stay on disk. An empty tempPath_ also tells the rest of the class that the
  // writer works directly on the target.
  RemoveTemporaryFile();
  if (options_.fastWebView) {
    tempPath_ = kernel::ToUtf8(kernel::CreateUniqueFile(kernel::TempFolder(), u"PDF"));
    if (tempPath_.empty()) return false;
  }
  writer_ = pdfengine::PdfRW::Create(tempPath_.empty() ? target_.c_str() : tempPath_.c_str(),
                                     options_.pdfA2b ? 0x107 : 0x104);
  return writer_ != nullptr;
}

void ZODPdfExportRenderer::RemoveTemporaryFile() {
  if (tempPath_.empty()) return;
  std::remove(tempPath_.c_str());
  tempPath_.clear();
}

// At most one mark is set; when several options are on, the first in this order wins. It needs the
// open writer, so it has to run before CloseWriter.
void ZODPdfExportRenderer::MarkArchive() {
  pdfengine::PdfUpd* doc = writer_->Doc();
  if (options_.pdfA1a) pdfengine::PdfDoc_MarkPdfA1a(doc);
  else if (options_.pdfA1b) pdfengine::PdfDoc_MarkPdfA1b(doc);
  else if (options_.pdfA2b) pdfengine::PdfDoc_MarkPdfA2b(doc);
  else if (options_.pdfE1) pdfengine::PdfDoc_MarkPdfE1(doc);
}

// Needs the temporary file complete, so the writer must be closed before. False when the file
// cannot be opened or the user password does not unlock it; the target is then not written. The
// temporary file is removed on every way out.
bool ZODPdfExportRenderer::LinearizeIntoTarget() {
  pdfengine::rt_ErrorValues failure;
  pdfengine::PdfDoc* doc = pdfengine::PdfDoc::Open(&pdfengine::PdfDoc::gClass, nullptr, tempPath_.c_str(), &failure);
  bool written = false;
  pdfengine::PdfLinearizer* linearizer = nullptr;
  try {
    const NarrowSecret user(userPassword_);
    // Without a user password the file opens with the empty one, an owner password or not.
    if (doc != nullptr && (!doc->IsEncrypted() || doc->SetPassword(user.c_str()) != 0)) {
      linearizer = pdfengine::PdfLinearizer::New(doc);
      linearizer->Prepare();
      linearizer->Write(target_.c_str());
      written = true;
    }
  } catch (...) {
    // An engine error goes on to the exporter with its name; the temporary file goes first.
    pdfengine::gco_Release(linearizer);
    pdfengine::gco_Release(doc);
    RemoveTemporaryFile();
    throw;
  }
  // The linearizer works on the document and is released before it; the file is removed only after
  // the document reading it has been released.
  pdfengine::gco_Release(linearizer);
  pdfengine::gco_Release(doc);
  RemoveTemporaryFile();
  return written;
}

void ZODPdfExportRenderer::SetSecurity(const DLString& owner, const DLString& user, int permissionFlags,
                                       int strength) {
  // Kept beyond this call because LinearizeIntoTarget needs the user password to reopen an
  // encrypted temporary file. The destructor wipes both.
  ownerPassword_ = owner;
  userPassword_ = user;
  // Without a writer the passwords are only stored, and OpenDocument does not apply them later:
  // call this after OpenDocument for the file to be encrypted.
  if (writer_ == nullptr) return;
  const NarrowSecret ownerText(owner), userText(user);
  writer_->SetSecurity(strength != 0 ? kSecurityStrong : kSecurityWeak, ownerText.c_str(), userText.c_str(),
                       PdfPermissionWord(permissionFlags));
}

// The order matters: links, fonts, document information, outline and archive mark all go through
// the open writer, so CloseWriter comes after them. Linearizing comes last because it reads the
// closed file. An empty `pages` means that document page numbers are output positions already.
bool ZODPdfExportRenderer::FinishDocument(const std::vector<int>& pages,
                                          const std::vector<std::unique_ptr<ZODBookMark>>* bookmarks) {
  if (writer_ == nullptr) return false;
  for (const InternalLink& link : links_) {
    // Links were collected with document page numbers and become output positions here. With the
    // pages {4, 7}, a link from 4 to 7 goes from position 0 to 1, while a link to page 5 is
    // dropped.
    const int source = pages.empty() ? link.source : PositionOf(pages, link.source);
    const int target = pages.empty() ? link.target : PositionOf(pages, link.target);
    if (source < 0 || target < 0 || source >= pageCount_ || target >= pageCount_) continue;
    // PDF measures y upwards from the bottom edge, so the page height is the top of the target
    // page. A page without a record gets 0.
    const double top = target < static_cast<int>(pageRecords_.size())
                           ? std::trunc(pageRecords_[static_cast<size_t>(target)].height)
                           : 0.0;
    const pdfengine::RectRecord rect{link.rect[0], link.rect[1], link.rect[2], link.rect[3]};
    writer_->AddGoToLink(source, rect, 0.0, 0, target, top);
  }
  links_.clear();
  fonts_->FinishAll(*writer_);
  pdfengine::PdfUpd* doc = writer_->Doc();
  pdfengine::PdfDictionary* trailer = doc->GetTrailer();
  pdfengine::PdfDictionary* info = trailer->GetDict("/Info");
  if (info == nullptr) {
    info = pdfengine::PdfDictionary::New(doc);
    // Made an indirect object before the trailer refers to it. Our own reference is released once
    // the trailer has it.
    info->MakeIndirect();
    trailer->Put("/Info", info);
    info->Release();
  }
  info->PutString("/Producer", kProducer, static_cast<int32_t>(sizeof kProducer - 1));
  if (bookmarks != nullptr) {
    for (const auto& bookmark : *bookmarks)
      if (bookmark != nullptr) AddOutlineItem(nullptr, *bookmark, pages);
  }
  MarkArchive();
  const bool written = CloseWriter(true);
  if (tempPath_.empty()) return written;
  // After a failed write the temporary file is incomplete, so it is removed and never linearized.
  return written ? LinearizeIntoTarget() : (RemoveTemporaryFile(), false);
}

// Adds the bookmark and, by recursion, its children. A bookmark whose page is not exported stays
// as a heading without a destination if it has children; with neither page nor children it gets no
// item. A null parent puts the item at the top level.
void ZODPdfExportRenderer::AddOutlineItem(pdfengine::PdfDictionary* parent, const ZODBookMark& bookmark,
                                          const std::vector<int>& pages) {
  const int page = pages.empty() ? bookmark.page : PositionOf(pages, bookmark.page);
  const bool hasPage = page >= 0 && page < pageCount_;
  pdfengine::PdfDictionary* item = parent;
  if (hasPage || !bookmark.GetChildren().empty()) {
    double rect[4] = {-1, -1, -1, -1};
    int kind = 0;
    if (hasPage && static_cast<size_t>(page) < pageRecords_.size()) {
      const PageRecord& record = pageRecords_[static_cast<size_t>(page)];
      const DLPoint corners[2] = {DLPoint(bookmark.centreX - bookmark.width / 2, bookmark.centreY - bookmark.height / 2),
                                  DLPoint(bookmark.centreX + bookmark.width / 2, bookmark.centreY + bookmark.height / 2)};
      DLDoublePoint mapped[2];
      // Mapped with the matrix and height recorded for the target page, because the current view
      // belongs to whichever page was drawn last.
      TransformPoints(corners, mapped, 2, &record.matrix, record.height);
      // The flip of y, or a turned view, can swap the corners, so they are sorted again, and
      // negative values become 0. On a page 792 high with an identity matrix, y values 100 and 300
      // map to 692 and 492, giving a bottom of 492 and a top of 692.
      rect[0] = std::max(0.0, std::min(mapped[0].x, mapped[1].x));
      rect[1] = std::max(0.0, std::min(mapped[0].y, mapped[1].y));
      rect[2] = std::max(0.0, std::max(mapped[0].x, mapped[1].x));
      rect[3] = std::max(0.0, std::max(mapped[0].y, mapped[1].y));
      kind = kDestFitR;
    }
    pdfengine::PdfOutline* outlines = writer_->GetOutlines();
    item = outlines->AddItem("", 0, parent, hasPage ? page : 0, hasPage ? kind : 0, hasPage ? rect : nullptr);
    const std::string title = PdfTextString(bookmark.name);
    // Set separately with its byte count, since the UTF-16 text contains zero bytes.
    item->PutString("/Title", title.data(), static_cast<int32_t>(title.size()));
  }
  for (const auto& child : bookmark.GetChildren())
    if (child != nullptr) AddOutlineItem(item, *child, pages);
  // The outline keeps the item; the reference it was made with is ours.
  if (item != parent) item->Release();
}

bool ZODPdfExportRenderer::CloseWriter(bool write) {
  // Closing without writing counts as success; asking to write with no writer open gives false.
  // The pointer is cleared after the release, so a later call, such as the destructor's, does not
  // release it twice.
  bool written = !write;
  if (writer_ != nullptr) {
    if (write) {
      fonts_->FinishAll(*writer_);
      written = writer_->Finish();
    }
    writer_->Release();
    writer_ = nullptr;
  }
  ReleaseRasterCache();
  return written;
}

// ---------------------------------------------------------------- pages

ZODRenderer* ZODPdfExportRenderer::GetPageRenderer(const ZODLayerVisibilityTable* layers, const DLRect&,
                                                   int page, const DLString&, ZODFontManager*, bool) {
  // Cleared for every page, so that SetLayer and ReleasePageRenderer ignore layers on a page that
  // has none or is exported without layering.
  pageHasLayers_ = false;
  if ((layeringMode_ == kAllLayers || layeringMode_ == kVisibleLayers) && layers != nullptr &&
      layers->GetLayerCount() > 0) {
    pageHasLayers_ = true;
    CreateLayerGroups(*layers, page);
  }
  MarkStateUnknown();
  fontHandle_ = nullptr;
  fontHandleSize_ = 0.0;
  return this;
}

void ZODPdfExportRenderer::CreateLayerGroups(const ZODLayerVisibilityTable& layers, int page) {
  if (page == 0) writer_->AddLayerLabel("Layer Group");
  // Pages with an equal layer table share the groups already made, so a layer is not repeated in
  // the reader's list for each page. A different table starts a new set of groups.
  if (writtenLayers_ != nullptr && writtenLayers_->Equals(layers)) return;
  writtenLayers_ = std::make_unique<ZODLayerVisibilityTable>(layers);
  layerGroups_.clear();
  int position = 0;
  layers.ForEachLayer([&](int id, bool visible, const DLString& layerName) {
    // An unnamed layer is named by its position, counted from 0 over all layers, named and hidden
    // ones included: the third layer becomes "2".
    DLString name = layerName.GetLength() > 0 ? layerName : DLString(position);
    ++position;
    pdfengine::PdfLayer* group = nullptr;
    if (layeringMode_ == kAllLayers || visible) {
      group = writer_->AddLayer("", visible ? 1 : 0);
      const std::string text = PdfTextString(name);
      group->GetDict()->PutString("/Name", text.data(), static_cast<int32_t>(text.size()));
    }
    // A hidden layer in visible-layers mode is entered with a null group, which SetLayer takes as
    // having nothing to open.
    layerGroups_[id] = group;
  });
}

void ZODPdfExportRenderer::StartPage(float widthInches, float heightInches) {
  // Inches to points: 8.5 by 11 inches becomes 612 by 792. pageHeight_ is also what
  // TransformPoints flips y against, so it must be set before anything is drawn on the page.
  pageWidth_ = widthInches * 72.0f;
  pageHeight_ = heightInches * 72.0f;
  writer_->AddPage(pageWidth_, pageHeight_);
  writer_->SetEvenOdd(1);
  MarkStateUnknown();
  fontHandle_ = nullptr;
  fontHandleSize_ = 0.0;
  suppressGraphics_ = false;
}

void ZODPdfExportRenderer::BeginPage(float widthInches, float heightInches, int) {
  StartPage(widthInches, heightInches);
  clipLevels_ = 0;
  BeginClipLevel();
}

void ZODPdfExportRenderer::BeginPageEx(float widthInches, float heightInches, const DLString&, int) {
  StartPage(widthInches, heightInches);
}

void ZODPdfExportRenderer::ReleasePageRenderer() {
  if (pageHasLayers_) CloseLayer();
}

void ZODPdfExportRenderer::EndPage() {
  // Graphics states still pushed are popped before the page closes, because saves and restores
  // must balance within a page's content.
  ResetPageState();
  while (!alphaStack_.empty()) PopGraphicsState();
  writer_->ClosePage();
  alphaStates_.clear();
  suppressGraphics_ = false;
}

void ZODPdfExportRenderer::MarkStateUnknown() {
  *writtenPen_ = PenSettings();
}

// ---------------------------------------------------------------- binding and passes

void ZODPdfExportRenderer::Begin(HDC dc, CRasterImage* target, HDC hitMapDC, CRasterImage* hitMapRaster,
                                 ZODViewState* view, ZODLayerVisibilityTable* layers, ZODRendererFontManager* fonts,
                                 CDisplayListAppServices* app) {
  ZODRenderer::Begin(dc, target, hitMapDC, hitMapRaster, view, layers, fonts, app);
  deviceResolution_ = 72;
  // Closes a layer that an earlier pass left open, so this pass starts outside any group.
  SetLayer(-1);
  const DLColor white(255, 255, 255), black(0, 0, 0);
  SetColorReplacement(&white, &black);
  MarkStateUnknown();
  PageRecord record;
  if (view != nullptr) record.matrix = view->GetPageToDevice();
  record.width = pageWidth_;
  record.height = pageHeight_;
  // One record per output page: a page drawn in several passes keeps its first.
  if (pageRecords_.size() <= static_cast<size_t>(outputIndex_)) pageRecords_.resize(outputIndex_ + 1);
  // A height of 0 marks a record not filled yet, such as those the resize adds for positions
  // skipped over. StartPage must have run before, since the height stored here comes from it.
  if (pageRecords_[static_cast<size_t>(outputIndex_)].height == 0.0f) pageRecords_[static_cast<size_t>(outputIndex_)] = record;
}

void ZODPdfExportRenderer::BeginDraw(HDC dc) {
  ZODRenderer::BeginDraw(dc);
  // Paired with the pop at the end of EndDraw; a pass that never reaches EndDraw has its state
  // popped by EndPage.
  PushGraphicsState();
}

void ZODPdfExportRenderer::EndDraw(HDC dc) {
  ZODRenderer::EndDraw(dc);
  clipList_.clear();
  ReapplyClip();
  PopGraphicsState();
}

void ZODPdfExportRenderer::SetState(const ZODRenderState* in) {
  MarkStateUnknown();
  ZODRenderer::SetState(in);
}

bool ZODPdfExportRenderer::IsCurrentLayerVisible() {
  // In all-layers mode hidden layers are drawn too: their groups are written switched off, and a
  // reader can switch them on only if the content is there.
  return layeringMode_ == kAllLayers || ZODRenderer::IsCurrentLayerVisible();
}

void ZODPdfExportRenderer::SetLayer(int id) {
  ZODRenderer::SetLayer(id);
  // Setting the layer that is already open changes nothing, so consecutive elements of one layer
  // share a single section.
  if (!pageHasLayers_ || id == openLayer_ || writer_ == nullptr) return;
  // One layer is open at a time. A negative id, or one without a group, just closes the current
  // layer, and what follows is written outside any group.
  CloseLayer();
  if (id < 0) return;
  const auto found = layerGroups_.find(id);
  if (found == layerGroups_.end() || found->second == nullptr) return;
  writer_->BeginLayer(found->second);
  openLayer_ = id;
}

void ZODPdfExportRenderer::CloseLayer() {
  if (openLayer_ < 0) return;
  const auto found = layerGroups_.find(openLayer_);
  if (found != layerGroups_.end() && found->second != nullptr) writer_->EndLayer(found->second);
  openLayer_ = -1;
}

// ---------------------------------------------------------------- coordinates

void ZODPdfExportRenderer::TransformPoints(const DLPoint* points, DLDoublePoint* out, int count,
                                           const DLMatrix* matrix, float height) const {
  static const DLMatrix identity;
  // An explicit matrix goes with the height passed beside it; otherwise the current view's matrix,
  // or the identity without a view, goes with the height of the current page.
  const DLMatrix& m = matrix != nullptr ? *matrix : viewState_ != nullptr ? viewState_->GetPageToDevice() : identity;
  const double h = matrix != nullptr ? height : pageHeight_;
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>(points[i].x * m.m00() + points[i].y * m.m10() + m.m20());
    const float y = static_cast<float>(points[i].x * m.m01() + points[i].y * m.m11() + m.m21());
    // Device y grows downwards and PDF y upwards: on a page 792 high, 100 becomes 692. A height of
    // 0 leaves y unflipped.
    out[i] = DLDoublePoint(x, h != 0.0 ? h - y : y);
  }
}

DLDoublePoint ZODPdfExportRenderer::TransformPoint(const DLPoint& point) const {
  DLDoublePoint out;
  TransformPoints(&point, &out, 1);
  return out;
}

float ZODPdfExportRenderer::ViewScale() const { return viewState_ != nullptr ? viewState_->GetScale() : 1.0f; }

// ---------------------------------------------------------------- links

void ZODPdfExportRenderer::AddPageLinks(const std::vector<DLHyperLinkEntry>& links, bool writeAttributes,
                                        bool writeLinks, int sourcePage) {
  if (suppressGraphics_ || writer_ == nullptr) return;
  for (const DLHyperLinkEntry& link : links) {
    // All four corners are mapped, not just two opposite ones, because under a rotated view only
    // the box around all four is sure to cover the link.
    const DLPoint corners[4] = {DLPoint(link.extents.minX, link.extents.minY), DLPoint(link.extents.maxX, link.extents.minY),
                                DLPoint(link.extents.maxX, link.extents.maxY), DLPoint(link.extents.minX, link.extents.maxY)};
    DLDoublePoint mapped[4];
    TransformPoints(corners, mapped, 4);
    DLDoubleRect box(mapped[0]);
    for (const DLDoublePoint& p : mapped) box.AddPoint(p);
    const pdfengine::RectRecord rect{box.minX, box.minY, box.maxX, box.maxY};
    DLString text(link.text);
    text.Trim();
    switch (link.linkType) {
      case kAttributeLink:
        if (writeAttributes) {
          DLString name(u"attribute ");
          // The counter starts at 0 in OpenDocument and runs on across pages, which keeps the
          // names distinct: in a PDF form, fields with the same full name are treated as one
          // field.
          name += attributeCounter_++;
          pdfengine::PdfDictionary* button = writer_->AddPushButton(outputIndex_, rect, "", "");
          const std::string nameText = PdfTextString(name), tip = PdfTextString(text);
          button->PutString("/T", nameText.data(), static_cast<int32_t>(nameText.size()));
          if (text.GetLength() > 0) button->PutString("/TU", tip.data(), static_cast<int32_t>(tip.size()));
        }
        break;
      case kWebLink:
      case kFileLink:
        // Links leading out of the document are left out of PDF/A output; page links are still
        // collected.
        if (writeLinks && !options_.IsPdfA()) {
          const std::string uri = (link.linkType == kFileLink ? "file:///" : "") + Utf8(text);
          writer_->AddURILink(outputIndex_, rect, 0.0, 0, uri.c_str());
        }
        break;
      case kPageLink:
        // Held until FinishDocument, when every page has its position and height. The source is
        // stored as a document page number, unlike the other kinds, which are written at once to
        // the output position outputIndex_.
        if (writeLinks) links_.push_back({sourcePage, LinkTargetPage(text), {box.minX, box.minY, box.maxX, box.maxY}});
        break;
      default:
        break;
    }
  }
}

}  // namespace OXU
