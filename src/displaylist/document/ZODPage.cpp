/*
 * Builds and holds one display-list page from records. InsertRecord is the loader's way in: a
 * record is first offered to the reference and command handlers, and otherwise becomes an element
 * that is initialised under the current matrix, added to the page and noted in the content flags.
 * The current group is the main list, or a block definition between its header and end records. A
 * loading context, present while records arrive, lets text be measured in its place; FinishLoading
 * then binds block inserts and settles the extents.
 */
#include "displaylist/document/ZODPage.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "displaylist/document/CLoadingContextRenderer.h"
#include "displaylist/elements/CreateDLElement.h"
#include "displaylist/elements/ZODAttributes.h"
#include "displaylist/elements/ZODBlocks.h"
#include "displaylist/elements/ZODElementBases.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODLoadingTextState.h"
#include "displaylist/elements/ZODPenProperties.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU {

namespace {

constexpr const char16_t* kLoaderVersionPrefix = u"Loader Version Info:";
// A string-table index beyond this is no table a loader builds; it would only cost memory.
constexpr int32_t kMaxStringTableIndex = 1 << 20;
// The raster operation that copies the source (R2_COPYPEN).
constexpr int32_t kCopyRasterOperation = 13;

}  // namespace

ZODPage::ZODPage() : currentGroup_(&displayList_) {}

ZODPage::~ZODPage() {
  // The manager holds this page as its listener, so it is detached before the page goes.
  if (listenedFonts_) listenedFonts_->SetListener(nullptr);
  displayList_.DeleteAll();
  for (auto& definition : blockDefinitions_) definition->DeleteAll();
  propTable_.DeleteAll();
}

// The font and raster managers, the callback, the page index and any loading context survive.
// Header, layers, open attributes and the handle map only point at elements or lists deleted here,
// so they must be cleared along with them.
void ZODPage::ResetContent() {
  displayList_.DeleteAll();
  for (auto& definition : blockDefinitions_) definition->DeleteAll();
  blockDefinitions_.clear();
  blockByHandle_.clear();
  propTable_.DeleteAll();
  // The current group may have been a block definition that was just freed.
  currentGroup_ = &displayList_;
  lastTableDefinition_ = nullptr;
  matrix_ = DLMatrix();
  strings_.clear();
  layers_.clear();
  openAttributes_.clear();
  hasAttributes_ = false;
  attributeBlocks_.clear();
  attributeBlockByKey_.clear();
  header_ = nullptr;
  scale_ = 1.0f;
  scaleSet_ = false;
  extents_ = DLRect();
  extentsSet_ = false;
  usedFonts_.clear();
  loaderName_.Empty();
  loaderVersion_.Empty();
  textRunAnalysis_ = true;
  holdsCJKText_ = hasDrawables_ = hasGraphics_ = hasRasterOperations_ = hasTransparency_ = false;
  hasRasterReferences_ = has1BitRasters_ = false;
  rasterMemory_.clear();
  rasterMemoryTotal_ = 0;
  rasterFilesWritten_.clear();
  burntAreas_.clear();
  builtByLoader_ = contentPassesDone_ = loadingFinished_ = textCleanedUp_ = textLinesDeferred_ = false;
  textOrder_.Clear();
  extraText_.Empty();
  elementIndex_ = 0;
  savedMatrices_.clear();
  readingReference_ = resolvingReferences_ = false;
  referenceRectangle_ = DLRect();
  referencePlacement_ = DLMatrix();
}

// Runs when all records are in, so an insert can precede the definition it names. Definitions are
// walked too, because a block may insert another block.
void ZODPage::InitBlocks() {
  auto bind = [this](ZODElementGroup& group) {
    for (auto it = group.GetBeginNode(); it != group.GetEndNode(); ++it)
      if (*it && ZODDrawBlock::HasBlockTypeCode(**it)) {
        if (auto* insert = dynamic_cast<ZODDrawBlock*>(*it)) insert->ResolveReferences(this);
      }
  };
  bind(displayList_);
  for (const auto& definition : blockDefinitions_) bind(*definition);
}

bool ZODPage::DrawsRasters() {
  if (hasRasterReferences_) return true;
  for (auto it = displayList_.GetBeginNode(); it != displayList_.GetEndNode(); ++it) {
    int width = 0, height = 0, dpi = 0;
    bool monochrome = false;
    CRasterImage* image = nullptr;
    DLMatrix matrix;
    if (*it && ((*it)->GetTypeCode() == TypeCode::kRasterReference ||
                (*it)->GetRasterInfo(width, height, dpi, monochrome, image, matrix)))
      return true;
  }
  return false;
}

int64_t ZODPage::GetMemoryFootprint() {
  int64_t bytes = rasterMemoryTotal_;
  auto add = [&bytes](ZODElementGroup& group) {
    for (auto it = group.GetBeginNode(); it != group.GetEndNode(); ++it)
      if (*it) bytes += (*it)->GetObjectSize();
  };
  add(displayList_);
  for (const auto& definition : blockDefinitions_) add(*definition);
  for (const auto& [type, definitions] : propTable_.GetEntriesByType())
    for (const ZODElement* definition : definitions) bytes += definition->GetObjectSize();
  return bytes;
}

void ZODPage::FinishLoading() {
  if (loadingFinished_) return;
  loadingFinished_ = true;
  // Inserts are bound first, so that the extents are measured with their blocks in place.
  InitBlocks();
  DLRect drawn;
  if (!extentsSet_ && displayList_.GetExtents(drawn, nullptr)) SetExtents(drawn);
}

// Without a font manager the context exists but is not begun, and the page listens to no fonts.
void ZODPage::CreateLoadingContext(ZODFontManager* fonts) {
  loadingContext_ = std::make_unique<CLoadingContextRenderer>();
  loadingRenderer_ = loadingContext_.get();
  if (!fonts) return;
  loadingContext_->Begin(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, fonts, nullptr);
  fonts->SetListener(this);
  listenedFonts_ = fonts;
}

void ZODPage::NoteFontUsed(const ZODFontRef& font) {
  if (!font) return;
  // Fonts are compared by identity, so each font object is kept once.
  const auto same = [&font](const ZODFontRef& used) { return used.Get() == font.Get(); };
  if (std::none_of(usedFonts_.begin(), usedFonts_.end(), same)) usedFonts_.push_back(font);
}

void ZODPage::ReleaseLoadingContext() {
  ZODElement* last = displayList_.GetLast();
  if (!last || last->GetTypeCode() != TypeCode::kEnd) {
    // InsertRecord ignores a null record, so the end record is given the address of a dummy value.
    int32_t nothing = 0;
    InsertRecord(TypeCode::kEnd, &nothing);
  }
  // This is a plain alias of the context, so it is cleared before the context is destroyed. Both
  // stay until the end record has been inserted.
  loadingRenderer_ = nullptr;
  loadingContext_.reset();
  if (listenedFonts_) listenedFonts_->SetListener(nullptr);
  listenedFonts_ = nullptr;
}

void ZODPage::SetScale(float scale) {
  scale_ = scale;
  scaleSet_ = true;
  if (header_) header_->SetScale(scale);
}

void ZODPage::SetExtents(const DLRect& extents) {
  extents_ = extents;
  extentsSet_ = true;
  if (header_) header_->SetExtents(extents);
}

DLRect ZODPage::GetExtents() const {
  return extentsSet_ ? extents_ : DLRect::FromBounds(0.0f, 0.0f, 8.5f, 11.0f);
}

// The split is at the last blank, so a name may contain blanks: "Loader Version Info: My Loader
// 7.1" gives "My Loader" and "7.1". With no blank left after trimming, the earlier name and
// version stay. The comment must start with the prefix, since its length is cut off unchecked.
void ZODPage::NoteLoaderVersion(const DLString& comment) {
  // "Loader Version Info:" name, a blank, and the dotted version.
  DLString rest = comment.Right(comment.GetLength() - DLString(kLoaderVersionPrefix).GetLength());
  rest.Trim();
  int blank = -1;
  for (int i = rest.GetLength() - 1; i >= 0; --i) {
    if (rest.GetData()[i] == u' ') {
      blank = i;
      break;
    }
  }
  if (blank < 0) return;
  loaderName_ = rest.Left(blank);
  loaderName_.Trim();
  loaderVersion_ = rest.Mid(blank + 1, rest.GetLength() - blank - 1);
}

void ZODPage::SetStringTableEntry(int32_t index, const DLString& text) {
  if (index < 0 || index > kMaxStringTableIndex) return;
  // Skipped indexes become empty strings: index 5 in an empty table makes six entries, and 0 to 4
  // then answer an empty string, not null. Growing may move the entries, so pointers from
  // GetStringTableEntry should not be kept across this call.
  if (strings_.size() <= static_cast<size_t>(index)) strings_.resize(index + 1);
  strings_[index] = text;
}

const DLString* ZODPage::GetStringTableEntry(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= strings_.size()) return nullptr;
  return &strings_[index];
}

ZODDisplayList* ZODPage::FindBlockDefinition(int32_t handle) {
  auto it = blockByHandle_.find(handle);
  return it == blockByHandle_.end() ? nullptr : it->second;
}

// The corners array holds the primary points followed directly by the secondary ones; both are
// copied.
void ZODPage::NoteBurntArea(const DLPoint* corners, int primaryCount, int secondaryCount) {
  burntAreas_.push_back({std::vector<DLPoint>(corners, corners + primaryCount),
                         std::vector<DLPoint>(corners + primaryCount, corners + primaryCount + secondaryCount)});
}

// Keeps the loader mark as it was: a page read from a file would otherwise ask for the content
// passes again after one added record.
void ZODPage::InsertRecordBeforeEnd(uint32_t code, void* record) {
  const bool builtByLoader = builtByLoader_;
  InsertRecord(code, record);
  builtByLoader_ = builtByLoader;
  displayList_.KeepEndLast();
}

bool ZODPage::AddElement(ZODElement* element) {
  const uint32_t code = element->GetTypeCode();
  if (code == TypeCode::kBlockHeader) {
    blockDefinitions_.push_back(std::make_unique<ZODDisplayList>());
    ZODDisplayList* definition = blockDefinitions_.back().get();
    // The first definition of a handle is the one inserts find.
    blockByHandle_.emplace(static_cast<ZODBlockHeader*>(element)->GetBlockHandle(), definition);
    // Switched before AddToPage, so that the block header is added with its own definition
    // current. The block end closes the definition only after it was added, for the same reason.
    currentGroup_ = definition;
  }
  const bool stop = element->AddToPage(this);
  if (code == TypeCode::kBlockEnd) CloseBlockDefinition();
  return stop;
}

ZODElement* ZODPage::GetLayerDefinition(int32_t index) const {
  auto it = layers_.find(index);
  return it == layers_.end() ? nullptr : it->second;
}

ZODDrawStartAttrib* ZODPage::GetOpenAttribute() const {
  return openAttributes_.empty() ? nullptr : openAttributes_.back();
}

ZODDrawStartAttrib* ZODPage::PopOpenAttribute() {
  ZODDrawStartAttrib* top = GetOpenAttribute();
  if (top) openAttributes_.pop_back();
  return top;
}

DLAttributeBlock& ZODPage::LookupAttributeBlock(const DLString& key, ZODDrawStartAttrib* start) {
  if (DLAttributeBlock* found = FindAttributeBlock(key)) return *found;
  // The index is taken before the push, so it is the position the new block gets. The start
  // attribute is stored only for a new key; later lookups leave the first one in place.
  attributeBlockByKey_[key] = attributeBlocks_.size();
  attributeBlocks_.push_back(DLAttributeBlock{key, false, DLColor(), start, DLRect()});
  return attributeBlocks_.back();
}

DLAttributeBlock* ZODPage::FindAttributeBlock(const DLString& key) {
  auto it = attributeBlockByKey_.find(key);
  return it == attributeBlockByKey_.end() ? nullptr : &attributeBlocks_[it->second];
}

// False means the code is no command, and InsertRecord goes on to create an element for it.
bool ZODPage::RunPageCommand(uint32_t code, const void* record) {
  switch (code) {
    case PageCommand::kSetMatrix:
      SetMatrix(static_cast<const double*>(record));
      return true;
    case PageCommand::kTextRunAnalysis:
      textRunAnalysis_ = *static_cast<const int32_t*>(record) != 0;
      return true;
    // Both extend the innermost open start attribute and are dropped while none is open.
    case PageCommand::kAttributeText:
      if (ZODDrawStartAttrib* open = GetOpenAttribute())
        open->AddAttribute(DLString(*static_cast<const char16_t* const*>(record)));
      return true;
    case PageCommand::kAttributeStringIndex:
      if (ZODDrawStartAttrib* open = GetOpenAttribute())
        open->AddIndex(*static_cast<const int32_t*>(record));
      return true;
    default:
      return false;
  }
}

// Text height and orientation follow the matrix they were made under: the loader's own values are
// made into records again under the new matrix, so that following text is scaled and turned by it.
void ZODPage::SetMatrix(const double* m) {
  matrix_.SetAffine(m[0], m[1], m[2], m[3], m[4], m[5]);
  // A referenced page's own transform works in its units, which the reference places.
  if (readingReference_) {
    // The copy is needed because matrix_ is also the output of the product. The page's own
    // transform comes first, the placement second.
    const DLMatrix own(matrix_);
    DLMatrix::Multiply(matrix_, own, referencePlacement_);
  }
  const ZODLoadingTextState loaderText = ZODLoadingTextState::Current();
  // Both values are copied before either record goes in, so inserting the orientation cannot
  // change the height that follows. The two calls re-enter InsertRecord, which runs them under the
  // matrix just set.
  float orientation = loaderText.orientation;
  float height = loaderText.height;
  InsertRecord(TypeCode::kTextOrientation, &orientation);
  InsertRecord(TypeCode::kTextHeight, &height);
}

void ZODPage::InsertRecord(uint32_t code, void* record) {
  if (!record) return;
  builtByLoader_ = true;
  // Reference handling comes first, so that a referenced page's header and end never become
  // elements here. Commands end here as well, but have already marked the page as loader-built.
  if (TakeReferenceRecord(code, record) || RunPageCommand(code, record)) return;
  std::unique_ptr<ZODElement> element(CreateDLElement(code));
  // A code that yields no element is dropped silently.
  if (!element) return;
  element->Initialize(record, matrix_, this);
  if (TypeCode::IsTableDefinition(code)) {
    // An equal definition already in the table serves instead: the loader learns its handle.
    const auto* equal = dynamic_cast<const ZODElementTableEntry*>(propTable_.FindEqual(element.get()));
    if (equal && equal->GetTableHandle() >= 0) {
      element->ReportTableHandle(record, equal->GetTableHandle());
      return;
    }
  }
  // Applied as it arrives, so that text inserted next is measured with this property in force.
  if (loadingRenderer_ && element->IsPropertySet()) element->Render(*loadingRenderer_, nullptr);
  // From here the page owns the element; until now every early return freed it.
  ZODElement* added = element.release();
  if (TypeCode::IsTableDefinition(code)) lastTableDefinition_ = added;
  // New text makes the remembered reading order stale.
  if (added->GetTypeCode() == TypeCode::kTruetypeText) textOrder_.Clear();
  AddElement(added);
  if (DiscardIfEmpty(added)) {
    if (lastTableDefinition_ == added) lastTableDefinition_ = nullptr;
    return;
  }
  NoteContent(added);
}

// After true the element is deleted, and the caller may only compare its address, as InsertRecord
// does for the last table definition.
bool ZODPage::DiscardIfEmpty(ZODElement* element) {
  if (!element->IsEmpty()) return false;
  // Only the newest element of the group can be it: no search through a long page.
  if (currentGroup_->GetLast() == element) {
    // Puts the cursor on the last node, which was just found to be this element.
    currentGroup_->RewindToEnd();
    currentGroup_->DeleteAt(currentGroup_->GetCursorNode());
  } else {
    delete element;
  }
  return true;
}

// The content flags are only ever raised here; ResetContent lowers them. A header is remembered
// and sets no flag.
void ZODPage::NoteContent(const ZODElement* element) {
  if (!element) return;
  if (element->GetTypeCode() == TypeCode::kHeader) {
    header_ = const_cast<ZODHeader*>(static_cast<const ZODHeader*>(element));
    return;
  }
  switch (element->GetTypeCode()) {
    case TypeCode::kROPCode:
      if (static_cast<const ZODPropSetROPCode*>(element)->GetValue() != kCopyRasterOperation)
        hasRasterOperations_ = true;
      return;
    case TypeCode::kAlpha:
      // Opacity within 0.01 of 1 counts as opaque: 0.995 leaves the flag alone, 0.98 raises it.
      if (std::fabs(static_cast<const ZODPropSetAlpha*>(element)->GetValue() - 1.0f) >= 0.01f) hasTransparency_ = true;
      return;
    default:
      break;
  }
  // A clip path counts as neither a drawable nor graphics, so it leaves before both tests.
  if (element->IsClipPath()) return;
  if (!hasDrawables_ && dynamic_cast<const ZODElementDrawable*>(element)) hasDrawables_ = true;
  if (element->IsGraphicContent()) hasGraphics_ = true;
}

void ZODPage::RecordRasterEstimate(const DLString& fileName, int64_t bytes) {
  // A file name counts once: 400 bytes and later 900 for the same name leave 400 in the total,
  // which thus stays the sum of the map's values.
  if (rasterMemory_.emplace(fileName, bytes).second) rasterMemoryTotal_ += bytes;
}

}  // namespace OXU
