/*
 * Implements what each kind of event does to one markup, and what it must remember to take that
 * back. Some kinds capture the earlier state in AddElement, one entry per markup, and find it
 * again by the index that the base class passes to RedoElement and UndoElement. Others capture it
 * during Redo and use a flag to tell whether there is anything to put back. Text and grouped
 * peek-through events are instead handed the states before and after by their caller. Kinds made
 * for one type of markup cast to it and leave other markups alone.
 */
#include "markup/model/ZODRedlineEventKinds.h"

#include <ctime>
#include <utility>

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "markup/model/RedlineCheckviewElements.h"
#include "markup/model/RedlineSignatureElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineTextElement.h"
#include "markup/model/ZODRedlineDocument.h"

namespace OXU {

namespace {

CRedlineElement* FindByGuid(const ZODRedlineDocument* document, const GUID& guid) {
  return document != nullptr ? document->FindElementByGuid(guid) : nullptr;
}

// Expects exactly one property bit. A mask with two bits set matches no case and changes nothing,
// and the other fields of the values are ignored.
void SetChangedProperty(CRedlineElement& element, PropertyMask bit, const CRedlineElementProperties& v) {
  using namespace RedlineMask;
  switch (bit) {
    case kLineWidth: element.SetLineWidth(v.LineWidth); break;
    case kLineStyle: element.SetLineStyle(v.LineStyle); break;
    case kColor: element.SetColor(v.Color); break;
    case kDrawStyle: element.SetDrawStyle(v.DrawStyle); break;
    case kFontSize: element.SetFontSize(v.FontSize); break;
    case kItalic: element.SetItalic(v.Italic); break;
    case kBold: element.SetBold(v.Bold); break;
    case kOpaque: element.SetOpaque(v.Opaque); break;
    case kFontName: element.SetFontName(v.FontName); break;
    case kUnderline: element.SetUnderline(v.Underline); break;
    case kHyperlink: element.SetHyperlink(v.Hyperlink); break;
    case kComment: element.SetComment(v.Comment); break;
    case kSecondaryColor: element.SetSecondaryColor(v.SecondaryColor); break;
    case kHasArrow1: element.SetHasArrow1(v.HasArrow1); break;
    case kArrow1Type: element.SetArrow1Type(v.Arrow1Type); break;
    case kArrow1Width: element.SetArrow1Width(v.Arrow1Width); break;
    case kArrow1Length: element.SetArrow1Length(v.Arrow1Length); break;
    case kHasArrow2: element.SetHasArrow2(v.HasArrow2); break;
    case kArrow2Type: element.SetArrow2Type(v.Arrow2Type); break;
    case kArrow2Width: element.SetArrow2Width(v.Arrow2Width); break;
    case kArrow2Length: element.SetArrow2Length(v.Arrow2Length); break;
    case kBlockoutColor: element.SetBlockoutColor(v.BlockoutColor); break;
    case kBlockoutEdge: element.SetBlockoutEdge(v.BlockoutEdge); break;
    case kMeasureCategoryGuid: element.SetMeasureCategoryGuid(v.MeasureCategoryGuid); break;
    case kInvertMeasurements: element.SetInvertMeasurements(v.InvertMeasurements); break;
    case kLeaderVisible: element.SetLeaderVisible(v.LeaderVisible); break;
    case kSignatureType: element.SetSignatureType(v.SignatureType); break;
    default: break;  // no single property: nothing changes
  }
}

// Reads the same five fields that SetNoteFields writes. A field added to one must be added to the
// other, or undo will not bring it back.
ChangemarkNoteFields NoteFieldsOf(const CRedlineChangemarkElement& changemark) {
  ChangemarkNoteFields fields;
  changemark.GetNoteFields(fields.title, fields.comment, fields.state, fields.category, fields.stateColor);
  return fields;
}

void SetNoteFields(CRedlineChangemarkElement& changemark, const ChangemarkNoteFields& fields) {
  changemark.Title = fields.title;
  changemark.Comment = fields.comment;
  changemark.State = fields.state;
  changemark.Category = fields.category;
  changemark.StateColor = fields.stateColor;
}

}  // namespace

// --- Create and delete ---

void ZODRedlineCreateEvent::RedoElement(CRedlineElement& element, int) { element.UnDelete(); }

// A deleted markup can still be found by its GUID, which is what lets a later Redo bring it back
// with UnDelete. It is deselected first, so that the selection does not keep a deleted markup.
void ZODRedlineCreateEvent::UndoElement(CRedlineElement& element, int) {
  element.Deselect();
  element.Delete();
}

void ZODRedlineDeleteEvent::RedoElement(CRedlineElement& element, int) {
  element.Deselect();
  element.Delete();
}

void ZODRedlineDeleteEvent::UndoElement(CRedlineElement& element, int) { element.UnDelete(); }

// --- Transforms ---

void ZODRedlineTransformEvent::AddElement(const GUID& guid) {
  // A GUID that the document does not know is dropped before anything is stored, which keeps the
  // matrices in step with the GUIDs. Without a page there is no document, and so every GUID would
  // be dropped.
  CRedlineElement* element = FindByGuid(GetDocument(), guid);
  if (element == nullptr) return;
  ZODRedlineEvent::AddElement(guid);
  matrices_.push_back(*std::as_const(*element).GetElementToWorldMatrix());
  Capture(*element);
}

// Puts the whole captured matrix back rather than applying an inverse, so repeated redo and undo
// gather no rounding error.
void ZODRedlineTransformEvent::UndoElement(CRedlineElement& element, int index) {
  if (index < static_cast<int>(matrices_.size())) element.SetElementToWorldMatrix(matrices_[index]);
}

// The offset counts from the captured matrix, because Redo puts that matrix back first while
// UndoBeforeRedo is true. A caller that drags sets the total offset, not the last step.
void ZODRedlineMoveEvent::RedoElement(CRedlineElement& element, int) { element.Move(dx, dy); }

void ZODRedlineResizeEvent::RedoElement(CRedlineElement& element, int) {
  // Resize gets copies, so the vectors of the event stay as they were set for the next Redo.
  DLVector first = axis, second = cross;
  element.Resize(anchor, first, second);
}

void ZODRedlineAspectResizeEvent::Capture(CRedlineElement& element) {
  if (element.GetTypeId() == kRedlineText) capturedFontSize_ = element.GetFontSize();
}

// The font size is set outright, not scaled, so redoing the event several times gives the same
// size. It needs its own capture because the matrix does not bring it back.
void ZODRedlineAspectResizeEvent::RedoElement(CRedlineElement& element, int index) {
  ZODRedlineResizeEvent::RedoElement(element, index);
  if (element.GetTypeId() == kRedlineText) element.SetFontSize(fontSize);
}

void ZODRedlineAspectResizeEvent::UndoElement(CRedlineElement& element, int index) {
  ZODRedlineTransformEvent::UndoElement(element, index);
  if (element.GetTypeId() == kRedlineText) element.SetFontSize(capturedFontSize_);
}

void ZODRedlineRotateEvent::RedoElement(CRedlineElement& element, int) { element.Rotate(centre, radians); }

// --- Points ---

void ZODRedlineMovePointEvent::RedoElement(CRedlineElement& element, int) {
  // A markup without a point at this index is left alone. The old point is read afresh at each
  // Redo; it stays the original one as long as the base class has taken the previous move back
  // first.
  if (!element.GetPoint(oldPoint_, pointIndex)) return;
  captured_ = true;
  element.MovePoint(newPoint, pointIndex);
}

void ZODRedlineMovePointEvent::UndoElement(CRedlineElement& element, int) {
  // Redo may call Undo before the event has ever run. The flag keeps that first call from moving
  // the point to an old point that was never read.
  if (captured_) element.MovePoint(oldPoint_, pointIndex);
}

void ZODRedlineMoveLeaderPointEvent::RedoElement(CRedlineElement& element, int) {
  element.GetLeaderPoint(oldPoint_);
  // Set only once the old leader point has been read, so an Undo before the first Redo leaves the
  // leader where it is.
  captured_ = true;
  element.SetLeaderPoint(newPoint);
}

void ZODRedlineMoveLeaderPointEvent::UndoElement(CRedlineElement& element, int) {
  if (captured_) element.SetLeaderPoint(oldPoint_);
}

// --- Properties and content ---

void ZODRedlineChangePropertyEvent::AddElement(const GUID& guid) {
  // As with the transforms, unknown GUIDs are dropped so that the property copies and the GUIDs
  // share their indexes.
  CRedlineElement* element = FindByGuid(GetDocument(), guid);
  if (element == nullptr) return;
  ZODRedlineEvent::AddElement(guid);
  before_.push_back(*std::as_const(*element).GetProperties());
}

void ZODRedlineChangePropertyEvent::RedoElement(CRedlineElement& element, int) {
  SetChangedProperty(element, changedProperty, newValues);
}

// Redo sets one property, but Undo puts back the full set captured when the markup was added.
void ZODRedlineChangePropertyEvent::UndoElement(CRedlineElement& element, int index) {
  if (index < static_cast<int>(before_.size())) element.SetProperties(before_[index]);
}

namespace {

// A full copy of a text markup (text, caret, page and states), which a text change puts back.
std::unique_ptr<CRedlineTextElement> TextCopyOf(const CRedlineElement& element) {
  // Gives null for a markup that is not text; the text event then has no state to put back on that
  // side.
  const auto* text = dynamic_cast<const CRedlineTextElement*>(&element);
  if (text == nullptr) return nullptr;
  auto copy = std::make_unique<CRedlineTextElement>();
  copy->CopyFrom(*text);
  return copy;
}

// The state is copied into the existing markup object, which is not replaced. Nothing happens when
// the markup is not text or the state was not supplied.
void PutTextBack(CRedlineElement& element, const CRedlineTextElement* copy) {
  auto* text = dynamic_cast<CRedlineTextElement*>(&element);
  if (text != nullptr && copy != nullptr) text->CopyFrom(*copy);
}

}  // namespace

// Call this before the text is edited and SetAfter once the edit is done. Each call replaces the
// state stored earlier on its side, so SetAfter can be repeated as typing goes on.
void ZODRedlineTextChangeEvent::SetBefore(const CRedlineElement& text) { before_ = TextCopyOf(text); }

void ZODRedlineTextChangeEvent::SetAfter(const CRedlineElement& text) { after_ = TextCopyOf(text); }

void ZODRedlineTextChangeEvent::RedoElement(CRedlineElement& element, int) { PutTextBack(element, after_.get()); }

void ZODRedlineTextChangeEvent::UndoElement(CRedlineElement& element, int) { PutTextBack(element, before_.get()); }

void ZODRedlineAlterChangemarkEvent::RedoElement(CRedlineElement& element, int) {
  auto* changemark = dynamic_cast<CRedlineChangemarkElement*>(&element);
  if (changemark == nullptr) return;
  // Captured on the first Redo only. Later Redos with a newer note keep the fields from before the
  // first change, so one Undo takes back the whole edit.
  if (!captured_) {
    before_ = NoteFieldsOf(*changemark);
    captured_ = true;
  }
  SetNoteFields(*changemark, after);
  if (GetView() != nullptr) GetView()->RequestRedraw();
}

void ZODRedlineAlterChangemarkEvent::UndoElement(CRedlineElement& element, int) {
  auto* changemark = dynamic_cast<CRedlineChangemarkElement*>(&element);
  if (changemark != nullptr && captured_) SetNoteFields(*changemark, before_);
}

// --- Blockout peek-throughs ---

void ZODRedlineBlockoutPeekThroughEvent::AddElement(const GUID& guid) {
  CRedlineElement* element = FindByGuid(GetDocument(), guid);
  if (element == nullptr) return;
  ZODRedlineEvent::AddElement(guid);
  // The number of points tells Redo and Undo whether the peek-through is already in the markup.
  pointCounts_.push_back(element->GetPointCount());
}

void ZODRedlineBlockoutPeekThroughEvent::RedoElement(CRedlineElement& element, int index) {
  auto* blockout = dynamic_cast<CRedlineBlockoutElement*>(&element);
  // Adds the peek-through only while the markup has its captured number of points, so a second
  // Redo in a row does not cut it twice. With 4 points captured, a markup that now has 8 is left
  // as it is.
  if (blockout != nullptr && index < static_cast<int>(pointCounts_.size()) &&
      blockout->GetPointCount() == pointCounts_[static_cast<size_t>(index)])
    blockout->AddPeekThrough(corners_);
}

void ZODRedlineBlockoutPeekThroughEvent::UndoElement(CRedlineElement& element, int index) {
  auto* blockout = dynamic_cast<CRedlineBlockoutElement*>(&element);
  // Removes a peek-through only if the markup has more points than at capture. In an Undo that
  // runs ahead of the first Redo the counts are equal, and an older peek-through stays in place.
  if (blockout != nullptr && index < static_cast<int>(pointCounts_.size()) &&
      blockout->GetPointCount() > pointCounts_[static_cast<size_t>(index)])
    blockout->RemoveLastPeekThrough();
}

// Registers the markup itself, so AddElement must not be called for it as well: a second GUID
// would shift the indexes against the snapshots.
void ZODRedlineBlockoutPeekThroughGroupEvent::CaptureBefore(const CRedlineBlockoutElement& blockout) {
  ZODRedlineEvent::AddElement(blockout.GetGuid());
  before_.push_back(blockout.TakeSnapshot());
}

// Call this in the same order as CaptureBefore, since the snapshots are matched to the GUIDs by
// position alone. A markup with no snapshot here is skipped by RedoElement.
void ZODRedlineBlockoutPeekThroughGroupEvent::CaptureAfter(const CRedlineBlockoutElement& blockout) {
  after_.push_back(blockout.TakeSnapshot());
}

void ZODRedlineBlockoutPeekThroughGroupEvent::RedoElement(CRedlineElement& element, int index) {
  auto* blockout = dynamic_cast<CRedlineBlockoutElement*>(&element);
  if (blockout != nullptr && index < static_cast<int>(after_.size()))
    blockout->RestoreSnapshot(after_[static_cast<size_t>(index)]);
}

void ZODRedlineBlockoutPeekThroughGroupEvent::UndoElement(CRedlineElement& element, int index) {
  auto* blockout = dynamic_cast<CRedlineBlockoutElement*>(&element);
  if (blockout != nullptr && index < static_cast<int>(before_.size()))
    blockout->RestoreSnapshot(before_[static_cast<size_t>(index)]);
}

// --- Checkview text ---

void ZODRedlineAlterCheckviewEvent::RedoElement(CRedlineElement& element, int) {
  auto* checkview = dynamic_cast<CRedlineCheckviewElement*>(&element);
  if (checkview == nullptr) return;
  // The old text is kept from the first Redo, so redoing with another new text does not overwrite
  // what Undo returns to.
  if (!captured_) {
    oldText_ = checkview->GetText();
    captured_ = true;
  }
  checkview->SetText(newText);
  if (GetView() != nullptr) GetView()->RequestRedraw();
}

void ZODRedlineAlterCheckviewEvent::UndoElement(CRedlineElement& element, int) {
  auto* checkview = dynamic_cast<CRedlineCheckviewElement*>(&element);
  if (checkview != nullptr && captured_) checkview->SetText(oldText_);
}

// --- Signature pictures ---

namespace {

// Tells a real picture from an image object that was never filled; Undo relies on this to know
// whether there was an earlier picture.
bool HasPixels(const CRasterImage& image) {
  return image.GetBits() != nullptr && image.GetWidth() > 0 && image.GetHeight() > 0;
}

}  // namespace

void SetSignatureImageEvent::RedoElement(CRedlineElement& element, int) {
  auto* signature = dynamic_cast<CRedlineSignatureElement*>(&element);
  if (signature == nullptr) return;
  // Must run before the new picture is set. If the markup has no picture, the old image stays
  // unfilled.
  if (!captured_) {
    if (const CColorRasterImage* current = signature->GetSignatureImage()) oldImage_.AssignFrom(*current);
    captured_ = true;
  }
  // The file is read until a picture comes of it. The pixels are then kept in the event and the
  // name is emptied, so later Redos no longer depend on the file. If no picture results, the name
  // stays and the next Redo tries again.
  if (imageFileName.GetLength() > 0) {
    signature->LoadSignatureImage(imageFileName);
    if (const CColorRasterImage* loaded = signature->GetSignatureImage()) {
      newImage.AssignFrom(*loaded);
      imageFileName.Empty();
    }
  } else {
    signature->SetSignatureImage(&newImage);
  }
  // Each Redo stamps the current time, not that of the first signing. Only the low 32 bits of the
  // time are kept, so 2147483648 is stored as -2147483648.
  signature->SignedTime = static_cast<int32_t>(static_cast<uint32_t>(std::time(nullptr)));
  const ZODRedlineDocument* document = GetDocument();
  // The signer is the author name of the document at the time of the Redo, not the author stored
  // in the event.
  signature->Signer = document != nullptr ? document->GetAuthorName() : DLString();
}

void SetSignatureImageEvent::UndoElement(CRedlineElement& element, int) {
  auto* signature = dynamic_cast<CRedlineSignatureElement*>(&element);
  if (signature == nullptr) return;
  if (HasPixels(oldImage_)) {
    signature->SetSignatureImage(&oldImage_);
  } else {
    signature->LoadSignatureImage(DLString());
  }
  signature->SignedTime = 0;
  signature->Signer.Empty();
}

}  // namespace OXU
