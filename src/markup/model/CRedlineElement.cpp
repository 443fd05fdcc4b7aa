// The markup base: construction, copies, registration with the markup host, states and the
// property accessors that write the activity log.
#include "markup/model/CRedlineElement.h"

#include <map>
#include <mutex>
#include <string>

#include "foundation/Guid.h"
#include "markup/model/CMeasureCategory.h"
#include "markup/model/CRedlineElementCollection.h"
#include "markup/model/IRedlineableDisplayListApp.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/RedlineElementLogEvents.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"
#include "platform/kernel/guid.h"

namespace OXU {

namespace {

// Every markup of a type shares the one text of its type name.
const DLString* SharedTypeName(const char16_t* name) {
  static std::mutex guard;
  static std::map<std::u16string, DLString> names;
  // The lock lets markups be made on several threads at once. Entries are never erased and a
  // std::map doesn't move its nodes, so the returned pointer stays good for as long as the map
  // exists.
  const std::lock_guard<std::mutex> lock(guard);
  return &names.try_emplace(name, name).first->second;
}

// Metadata is copied only where there is some to copy or to replace.
void CopyMetadata(OnDemand<CXMLElement>& target, const OnDemand<CXMLElement>& source) {
  if (source.IsMade() || target.IsMade()) target.Edit().CopyFrom(source.Get());
}

}  // namespace

CRedlineElement::CRedlineElement(int32_t typeId, const char16_t* typeName)
    : typeId_(typeId), mask_(PropertyMaskForType(typeId)), typeName_(SharedTypeName(typeName)) {}

// Unbinds the markup from its category, which would otherwise keep a dangling pointer. It does not
// unregister: that has to happen earlier, while the page is still set, because the host is reached
// through the page.
CRedlineElement::~CRedlineElement() {
  ReleasePointsAndCategory();
  guid_ = GUID{};
}

void CRedlineElement::BecomeType(int32_t typeId, const char16_t* typeName, bool ownMask) {
  typeId_ = typeId;
  typeName_ = SharedTypeName(typeName);
  // Without ownMask the markup keeps the property mask of its former type.
  if (ownMask) mask_ = PropertyMaskForType(typeId);
}

// Only points, category and transformation are reset; GUID, properties and registration stay.
void CRedlineElement::Reset() {
  ReleasePointsAndCategory();
  elementToWorld_.Edit() = DLMatrix();
}

void CRedlineElement::ReleasePointsAndCategory() {
  FreePoints();
  // The category must drop its pointer to this markup before the markup forgets the category.
  if (measureCategory_ != nullptr) measureCategory_->RemoveElement(this);
  measureCategory_ = nullptr;
}

ZODRedlineDocument* CRedlineElement::GetRedlineDocument() const {
  return page_ != nullptr ? page_->GetRedlineDocument() : nullptr;
}

IRedlineableDocument* CRedlineElement::GetHost() const {
  const ZODRedlineDocument* document = GetRedlineDocument();
  return document != nullptr ? document->GetMarkupHost() : nullptr;
}

// Null for anything but a changemark with an author on a page of a document, so callers can use
// the result as the test for whether the registry is concerned.
IRedlineableDisplayListApp* CRedlineElement::GetChangemarkRegistry() const {
  const ZODRedlineDocument* document = GetRedlineDocument();
  if (typeId_ != kRedlineChangemark || author_ == nullptr || document == nullptr) return nullptr;
  return document->GetOwner();
}

bool CRedlineElement::IsOwnChangemark() const {
  const ZODRedlineDocument* document = GetRedlineDocument();
  return document != nullptr && author_ != nullptr && document->IsEditable() &&
         SameTextNoCase(author_->GetAuthorName(), document->GetAuthorName());
}

// --- Registration ---

void CRedlineElement::Register(bool detached) {
  // A detached markup is only marked here; a later RegisterNow, for example through Unsuppress,
  // puts it in the managers.
  detached_ = detached;
  if (!detached) RegisterNow();
}

// Puts the markup into the host's managers, where a GUID may stand for one markup only. If another
// markup holds the GUID, one of three things happens: the holder is suppressed, this markup is
// suppressed, or this markup gets a new GUID. Calling it again once registered does nothing.
void CRedlineElement::RegisterNow() {
  if (suppressed_ || registered_) return;
  ZODRedlineDocument* document = GetRedlineDocument();
  IRedlineableDocument* host = GetHost();
  // A host is reached only through page and document, so past this line both are known to be
  // non-null and are used unchecked.
  if (host == nullptr) return;
  if (CRedlineElement* holder = host->FindElementByGuid(&guid_); holder != nullptr && holder != this) {
    const ZODRedlineDocument* holderDocument = holder->GetRedlineDocument();
    const bool holderRenews = holderDocument != nullptr && holderDocument->RenewsDuplicateGuids();
    // Example: this document is editable and the holder's doesn't renew GUIDs, so the holder gives
    // way. If this document is not editable, the markup is renewed when its document or page asks
    // for renewal, and otherwise suppressed itself.
    if (document->IsEditable() && !holderRenews) {
      // The markup being edited wins: the other one is set aside.
      host->ReportDuplicateGuid(holderDocument != nullptr ? holderDocument->GetFileName() : DLString(),
                                System::GuidToHexString(guid_));
      // Takes the holder out of the managers before this markup is added under the same GUID.
      holder->Suppress();
    } else if (!document->RenewsDuplicateGuids() && page_->GetGuidRenewalCount() <= 0) {
      host->ReportDuplicateGuid(document->GetFileName(), System::GuidToHexString(guid_));
      // The flag is set directly, since there is no registration to undo yet.
      suppressed_ = true;
      return;
    } else {
      GUID renewed{};
      CoCreateGuid(&renewed);
      // SetGuid is not needed here: the managers don't know this markup yet, so only the indexing
      // collection has to follow.
      ReplaceGuid(renewed);
    }
  }
  host->AddToManagers(&guid_, this);
  // A markup made detached (read from a pasted block) is in the managers from now on, and
  // leaves them again when it is unregistered.
  detached_ = false;
  if (IRedlineableDisplayListApp* registry = GetChangemarkRegistry())
    registry->AddChangemark(document, &guid_, IsOwnChangemark() ? 1 : 0);
  registered_ = true;
}

// A registered markup leaves the managers whatever its GUID, so that no manager keeps a markup
// that is about to be destroyed.
void CRedlineElement::Unregister() {
  IRedlineableDocument* host = GetHost();
  // Needs the page to be still set, since without a host nothing is removed and the markup goes on
  // counting as registered.
  if (host == nullptr || !registered_) return;
  if (!detached_) host->RemoveFromManagers(&guid_);
  registered_ = false;
  if (IRedlineableDisplayListApp* registry = GetChangemarkRegistry()) registry->RemoveChangemark(&guid_);
}

void CRedlineElement::SetGuid(const GUID* guid) {
  // The old GUID is kept in a member because the managers need it to find the entry they are to
  // replace. A null argument sets the zero GUID.
  formerGuid_ = guid_;
  ReplaceGuid(guid != nullptr ? *guid : GUID{});
  IRedlineableDocument* host = GetHost();
  if (registered_ && !detached_ && host != nullptr) host->ReplaceGuidInManagers(&formerGuid_, &guid_, this);
}

// Both ways of changing the GUID of an existing markup, SetGuid and the renewal in RegisterNow,
// pass through here so that the collection's index follows.
void CRedlineElement::ReplaceGuid(const GUID& guid) {
  const GUID former = guid_;
  guid_ = guid;
  if (indexingCollection_ != nullptr) indexingCollection_->NoteGuidChanged(*this, former);
}

// --- States ---

void CRedlineElement::Delete() {
  // Deleting only sets a flag: the markup stays on its page and in the managers so that UnDelete
  // can bring it back. Just the changemark registry drops it. A second call is neither logged nor
  // passed on.
  if (deleted_) return;
  if (registered_) {
    if (IRedlineableDisplayListApp* registry = GetChangemarkRegistry()) registry->RemoveChangemark(&guid_);
  }
  { CRedlineElement_Delete_LogEvent event(&guid_); }
  deleted_ = true;
}

void CRedlineElement::UnDelete() {
  if (!deleted_) return;
  deleted_ = false;
  CRedlineElement_UnDelete_LogEvent event(&guid_);
  if (registered_) {
    if (IRedlineableDisplayListApp* registry = GetChangemarkRegistry())
      registry->AddChangemark(GetRedlineDocument(), &guid_, IsOwnChangemark() ? 1 : 0);
  }
}

void CRedlineElement::Suppress() {
  if (suppressed_) return;
  // Comes before the flag is set. From then on RegisterNow refuses the markup until Unsuppress.
  Unregister();
  suppressed_ = true;
}

void CRedlineElement::Unsuppress() {
  if (!suppressed_) return;
  // The flag has to fall first, because RegisterNow returns at once for a suppressed markup. If
  // another markup still holds the GUID, the call can end with this one suppressed again.
  suppressed_ = false;
  RegisterNow();
}

bool CRedlineElement::IsEditable() const {
  const ZODRedlineDocument* document = GetRedlineDocument();
  return author_ != nullptr && document != nullptr && document->IsEditable() && !IsDeleted() && !IsSuppressed();
}

bool CRedlineElement::IsSelectable() const {
  // IsEditable comes first because it guarantees an author and a document, which the name
  // comparison then uses without a check.
  if (!IsEditable() || !SameTextNoCase(author_->GetAuthorName(), GetRedlineDocument()->GetAuthorName())) return false;
  return measureCategory_ == nullptr || measureCategory_->IsVisible();
}

// --- Logged and cache-clearing setters ---

void CRedlineElement::SetBlockoutColor(DLColor value) {
  // As in the other logged setters, the event is built from the GUID and the new value before the
  // property changes.
  CRedlineElement_SetBlockoutColor_LogEvent event(&guid_, value);
  properties_.Edit().BlockoutColor = value;
}

void CRedlineElement::SetBlockoutEdge(bool value) {
  CRedlineElement_SetBlockoutEdge_LogEvent event(&guid_, value);
  properties_.Edit().BlockoutEdge = value;
}

void CRedlineElement::SetHyperlink(const DLString& value) {
  CRedlineElement_SetHyperlink_LogEvent event(&guid_, value);
  properties_.Edit().Hyperlink = value;
}

void CRedlineElement::SetComment(const DLString& value) {
  CRedlineElement_SetComment_LogEvent event(&guid_, value);
  properties_.Edit().Comment = value;
}

// Lets the callback work on a copy of each text and stores it only when the callback returns true,
// so unchanged properties are never opened for writing. Unlike SetComment and SetHyperlink, this
// writes no log event.
bool CRedlineElement::RewriteTexts(const MarkupTextRewrite& rewrite) {
  bool changed = false;
  for (DLString CRedlineElementProperties::*text : {&CRedlineElementProperties::Comment, &CRedlineElementProperties::Hyperlink}) {
    DLString value = properties_.Get().*text;
    if (!rewrite(value)) continue;
    properties_.Edit().*text = value;
    changed = true;
  }
  return changed;
}

void CRedlineElement::SetMeasureCategoryGuid(const DLString& value) {
  CRedlineElement_SetMeasureCategory_LogEvent event(&guid_, value);
  properties_.Edit().MeasureCategoryGuid = value;
}

void CRedlineElement::SetInvertMeasurements(bool value) {
  properties_.Edit().InvertMeasurements = value;
  // Needed because cached results may still reflect the measurement before the change.
  InvalidateCache();
}

void CRedlineElement::SetLeaderVisible(bool value) {
  properties_.Edit().LeaderVisible = value;
  InvalidateCache();
}

void CRedlineElement::SetSignatureType(RedlineSignatureType value) {
  properties_.Edit().SignatureType = value;
  InvalidateCache();
}

// Reads through the getters and not from the stored properties, so the result holds what other
// callers of the getters see. A new property has to be added here as well, or the comparison of
// common properties will work with its default.
CRedlineElementProperties CRedlineElement::GetPropertiesThroughGetters() const {
  CRedlineElementProperties p;
  p.LineWidth = GetLineWidth();
  p.LineStyle = GetLineStyle();
  p.Color = *GetColor();
  p.SecondaryColor = *GetSecondaryColor();
  p.BlockoutColor = *GetBlockoutColor();
  p.BlockoutEdge = GetBlockoutEdge();
  p.DrawStyle = GetDrawStyle();
  p.FontSize = GetFontSize();
  p.Italic = GetItalic();
  p.Bold = GetBold();
  p.Underline = GetUnderline();
  p.Opaque = GetOpaque();
  p.FontName = GetFontName();
  p.Hyperlink = GetHyperlink();
  p.Comment = GetComment();
  p.HasArrow1 = GetHasArrow1();
  p.Arrow1Type = GetArrow1Type();
  p.Arrow1Width = GetArrow1Width();
  p.Arrow1Length = GetArrow1Length();
  p.HasArrow2 = GetHasArrow2();
  p.Arrow2Type = GetArrow2Type();
  p.Arrow2Width = GetArrow2Width();
  p.Arrow2Length = GetArrow2Length();
  p.MeasureCategoryGuid = GetMeasureCategoryGuid();
  p.InvertMeasurements = GetInvertMeasurements();
  p.LeaderVisible = GetLeaderVisible();
  p.SignatureType = GetSignatureType();
  return p;
}

// Called once for each markup of a set, with first true for the first one only. Both masks are
// only ever narrowed, so the caller must start them with every bit of interest set. Afterwards a
// value in the result is common to the set where both masks have its bit.
void CRedlineElement::AccumulateCommonProperties(CommonProperties& out, PropertyMask& uniform,
                                                 PropertyMask& applicable, bool first) const {
  using namespace RedlineMask;
  const CRedlineElementProperties own = GetPropertiesThroughGetters();
  PropertyMask mask = mask_;
  // With a draw style in this range, line style and width drop out for this markup, and through
  // the narrowing of applicable for the whole set.
  if ((mask & kDrawStyle) != 0 && own.DrawStyle >= kDrawSolid && own.DrawStyle <= kDrawHide)
    mask &= ~(kLineStyle | kLineWidth);
  applicable &= mask;
  if (first) {
    out.values.AssignMasked(applicable, own);
    if ((applicable & kMeasureCategoryGuid) != 0)
      out.measureCategory = measureCategory_ != nullptr ? measureCategory_->GetName() : own.MeasureCategoryGuid;
    return;
  }
  // Runs up to the signature type as the highest bit; a property with a higher bit would be left
  // out. With line widths 2 and 3 the width bit is cleared, and later markups skip it.
  for (PropertyMask bit = 1; bit <= kSignatureType; bit <<= 1) {
    if ((applicable & uniform & bit) == 0) continue;
    const bool differs = bit == kMeasureCategoryGuid ? measureCategory_ != nullptr
                                                     : !own.EqualsMasked(bit, out.values);
    if (differs) uniform &= ~bit;
  }
}

// --- Copies ---

void CRedlineElement::SharePropertiesWhenSame(CopyOnWrite<CRedlineElementProperties>& handedOver) {
  // Shares one property block between equal markups; the test is full identity, as sharing merely
  // similar blocks would change a markup.
  properties_.ShareWhenSame(handedOver, [](const CRedlineElementProperties& own, const CRedlineElementProperties& other) {
    return own.IsIdentical(other);
  });
}

// Gives the target the look and shape of this markup but none of its place in a document: page,
// author, times and sequence number are reset. GUID and category pointer are not copied, though
// the properties still carry the category's GUID text, so binding the copy to a category is a
// separate step.
void CRedlineElement::CopyBaseTo(CRedlineElement& target) const {
  target.elementToWorld_.Edit() = elementToWorld_.Get();
  target.deleted_ = false;
  target.suppressed_ = false;
  target.selected_ = false;
  target.typeId_ = typeId_;
  target.sequenceId_ = -1;
  target.deviceBounds_ = RECT{0, 0, 0, 0};
  target.properties_ = properties_;
  target.mask_ = mask_;
  target.page_ = nullptr;
  target.author_ = nullptr;
  target.creationTime_ = 0;
  target.modificationTime_ = 0;
  target.closed_ = closed_;
  target.SetPoints(points_.get(), pointCount_);
  CopyMetadata(target.metadata_, metadata_);
}

void CRedlineElement::CopyFrom(const CRedlineElement& other) {
  // Copying from itself would hand SetPoints the markup's own point array as its source.
  if (&other == this) return;
  // Unlike CopyBaseTo, this leaves type, mask, page, author and states as they are, so the markup
  // keeps its identity and takes only the other's content, device bounds included.
  elementToWorld_.Edit() = other.elementToWorld_.Get();
  properties_ = other.properties_;
  deviceBounds_ = other.deviceBounds_;
  closed_ = other.closed_;
  SetPoints(other.points_.get(), other.pointCount_);
  CopyMetadata(metadata_, other.metadata_);
  InvalidateCache();
}

std::unique_ptr<CRedlineElement> CRedlineElement::Clone() const {
  // Null when no markup can be made for the type, and the caller must check for it. The copy
  // belongs to the caller and is not registered here.
  std::unique_ptr<CRedlineElement> copy = CreateRedlineElement(typeId_);
  if (copy != nullptr) CopyBaseTo(*copy);
  return copy;
}

}  // namespace OXU
