// The undo event kinds: what each records of its markups when they are added, and what its Redo
// and Undo do to each markup. Creators fill the public parameters before the first Redo.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "geometry/DLMatrix.h"
#include "geometry/DLPoint.h"
#include "geometry/DLVector.h"
#include "markup/model/IMeasureCategoryList.h"
#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/RedlineElementProperties.h"
#include "raster/ColorRasterImage.h"
#include "markup/model/RedlineTextElement.h"
#include "markup/model/ZODRedlineEvent.h"

namespace OXU {

class ZODRedlineCreateEvent final : public ZODRedlineEvent {
 public:
  ZODRedlineCreateEvent() : ZODRedlineEvent(kRedlineEventCreate) {}
  bool UndoBeforeRedo() const override { return false; }

 protected:
  void RedoElement(CRedlineElement& element, int index) override;
  void UndoElement(CRedlineElement& element, int index) override;
};

class ZODRedlineDeleteEvent final : public ZODRedlineEvent {
 public:
  ZODRedlineDeleteEvent() : ZODRedlineEvent(kRedlineEventDelete) {}
  bool UndoBeforeRedo() const override { return false; }

 protected:
  void RedoElement(CRedlineElement& element, int index) override;
  void UndoElement(CRedlineElement& element, int index) override;
};

// Kinds that change a markup's matrix: each markup's matrix when it was added is what Undo puts
// back. Markups that cannot be found when added are not taken, so the matrices stay in step.
class ZODRedlineTransformEvent : public ZODRedlineEvent {
 public:
  void AddElement(const GUID& guid) override;

 protected:
  explicit ZODRedlineTransformEvent(int32_t kind) : ZODRedlineEvent(kind) {}
  void UndoElement(CRedlineElement& element, int index) override;
  // What else a kind keeps of a markup when it is added.
  virtual void Capture(CRedlineElement& /*element*/) {}

 private:
  std::vector<DLMatrix> matrices_;
};

class ZODRedlineMoveEvent final : public ZODRedlineTransformEvent {
 public:
  ZODRedlineMoveEvent() : ZODRedlineTransformEvent(kRedlineEventMove) {}
  float dx = 0.0f;
  float dy = 0.0f;

 protected:
  void RedoElement(CRedlineElement& element, int index) override;
};

class ZODRedlineResizeEvent : public ZODRedlineTransformEvent {
 public:
  ZODRedlineResizeEvent() : ZODRedlineTransformEvent(kRedlineEventResize) {}
  DLPoint anchor;
  DLVector axis;
  DLVector cross;

 protected:
  explicit ZODRedlineResizeEvent(int32_t kind) : ZODRedlineTransformEvent(kind) {}
  void RedoElement(CRedlineElement& element, int index) override;
};

// A resize that also gives text markups a new font size.
class ZODRedlineAspectResizeEvent final : public ZODRedlineResizeEvent {
 public:
  ZODRedlineAspectResizeEvent() : ZODRedlineResizeEvent(kRedlineEventAspectResize) {}
  float fontSize = 0.0f;

 protected:
  void Capture(CRedlineElement& element) override;
  void RedoElement(CRedlineElement& element, int index) override;
  void UndoElement(CRedlineElement& element, int index) override;

 private:
  float capturedFontSize_ = 0.0f;
};

class ZODRedlineRotateEvent final : public ZODRedlineTransformEvent {
 public:
  ZODRedlineRotateEvent() : ZODRedlineTransformEvent(kRedlineEventRotate) {}
  float radians = 0.0f;
  DLPoint centre;

 protected:
  void RedoElement(CRedlineElement& element, int index) override;
};

// Kept for files of the undo history's kinds; an arc's sweep is changed through its points.
class ZODRedlineChangeArcSweepEvent final : public ZODRedlineEvent {
 public:
  ZODRedlineChangeArcSweepEvent() : ZODRedlineEvent(kRedlineEventChangeArcSweep) {}
};

// Moves one point; the old point is read at every Redo, after the Undo before it put it back.
class ZODRedlineMovePointEvent final : public ZODRedlineEvent {
 public:
  ZODRedlineMovePointEvent() : ZODRedlineEvent(kRedlineEventMovePoint) {}
  int pointIndex = 0;
  DLPoint newPoint;

 protected:
  void RedoElement(CRedlineElement& element, int index) override;
  void UndoElement(CRedlineElement& element, int index) override;

 private:
  DLPoint oldPoint_;
  bool captured_ = false;
};

class ZODRedlineMoveLeaderPointEvent final : public ZODRedlineEvent {
 public:
  ZODRedlineMoveLeaderPointEvent() : ZODRedlineEvent(kRedlineEventMoveLeaderPoint) {}
  DLPoint newPoint;

 protected:
  void RedoElement(CRedlineElement& element, int index) override;
  void UndoElement(CRedlineElement& element, int index) override;

 private:
  DLPoint oldPoint_;
  bool captured_ = false;
};

// Redo sets the one property the bit names from `newValues`; Undo restores each markup's whole
// set as it was when the markup was added.
class ZODRedlineChangePropertyEvent final : public ZODRedlineEvent {
 public:
  ZODRedlineChangePropertyEvent() : ZODRedlineEvent(kRedlineEventChangeProperty) {}
  void AddElement(const GUID& guid) override;
  CRedlineElementProperties newValues;
  PropertyMask changedProperty = 0;

 protected:
  void RedoElement(CRedlineElement& element, int index) override;
  void UndoElement(CRedlineElement& element, int index) override;

 private:
  std::vector<CRedlineElementProperties> before_;
};

// A text markup's content before and after an edit, as copies of the markup.
class ZODRedlineTextChangeEvent final : public ZODRedlineEvent {
 public:
  ZODRedlineTextChangeEvent() : ZODRedlineEvent(kRedlineEventTextChange) {}
  bool UndoBeforeRedo() const override { return false; }
  void SetBefore(const CRedlineElement& text);
  void SetAfter(const CRedlineElement& text);

 protected:
  void RedoElement(CRedlineElement& element, int index) override;
  void UndoElement(CRedlineElement& element, int index) override;

 private:
  std::unique_ptr<CRedlineTextElement> before_;
  std::unique_ptr<CRedlineTextElement> after_;
};

// The fields of a changemark's note that an edit of the note changes.
struct ChangemarkNoteFields {
  DLString title;
  DLString comment;
  DLString state;
  DLString category;
  DLColor stateColor{255, 255, 255};
};

// The note's fields before are taken at the first Redo; Undo before that changes nothing.
class ZODRedlineAlterChangemarkEvent final : public ZODRedlineEvent {
 public:
  ZODRedlineAlterChangemarkEvent() : ZODRedlineEvent(kRedlineEventAlterChangemark) {}
  ChangemarkNoteFields after;

 protected:
  void RedoElement(CRedlineElement& element, int index) override;
  void UndoElement(CRedlineElement& element, int index) override;

 private:
  ChangemarkNoteFields before_;
  bool captured_ = false;
};

// Adds a peek-through to blockouts; each markup's point count when it was added tells whether
// the peek-through is there to take back or still to add.
class ZODRedlineBlockoutPeekThroughEvent final : public ZODRedlineEvent {
 public:
  ZODRedlineBlockoutPeekThroughEvent() : ZODRedlineEvent(kRedlineEventBlockoutPeekThrough) {}
  void AddElement(const GUID& guid) override;
  // The peek-through, in world coordinates.
  void SetCorners(const DLPoint corners[4]) { std::copy(corners, corners + 4, corners_); }

 protected:
  void RedoElement(CRedlineElement& element, int index) override;
  void UndoElement(CRedlineElement& element, int index) override;

 private:
  DLPoint corners_[4];
  std::vector<int> pointCounts_;
};

// Blockouts before and after an edit of several peek-throughs at once, as snapshots.
class ZODRedlineBlockoutPeekThroughGroupEvent final : public ZODRedlineEvent {
 public:
  ZODRedlineBlockoutPeekThroughGroupEvent() : ZODRedlineEvent(kRedlineEventBlockoutPeekThroughGroup) {}
  // Adds the blockout to the event with its state before the edit.
  void CaptureBefore(const CRedlineBlockoutElement& blockout);
  // Its state after the edit (no GUID is added).
  void CaptureAfter(const CRedlineBlockoutElement& blockout);

 protected:
  void RedoElement(CRedlineElement& element, int index) override;
  void UndoElement(CRedlineElement& element, int index) override;

 private:
  std::vector<CRedlineBlockoutElement::Snapshot> before_;
  std::vector<CRedlineBlockoutElement::Snapshot> after_;
};

// Signs a signature markup with a picture from a file (loaded at the first Redo, kept after)
// or a given picture; the picture before is taken at the first Redo.
class SetSignatureImageEvent final : public ZODRedlineEvent {
 public:
  SetSignatureImageEvent() : ZODRedlineEvent(kRedlineEventSetSignatureImage) {}
  DLString imageFileName;
  CColorRasterImage newImage;

 protected:
  void RedoElement(CRedlineElement& element, int index) override;
  void UndoElement(CRedlineElement& element, int index) override;

 private:
  CColorRasterImage oldImage_;
  bool captured_ = false;
};

// A checkview's instruction; the text before is taken at the first Redo.
class ZODRedlineAlterCheckviewEvent final : public ZODRedlineEvent {
 public:
  ZODRedlineAlterCheckviewEvent() : ZODRedlineEvent(kRedlineEventAlterCheckview) {}
  DLString newText;

 protected:
  void RedoElement(CRedlineElement& element, int index) override;
  void UndoElement(CRedlineElement& element, int index) override;

 private:
  DLString oldText_;
  bool captured_ = false;
};

// The three measure-category kinds work on the document's category list, not on markups.
class CreateMeasureCategoryEvent final : public ZODRedlineEvent {
 public:
  CreateMeasureCategoryEvent() : ZODRedlineEvent(kRedlineEventCreateMeasureCategory) {}
  void Redo(bool log) override;
  void Undo(bool log) override;
  MeasureCategoryValues values;
  const GUID& GetCategoryGuid() const { return category_; }

 private:
  GUID category_{};
  bool created_ = false;
};

class EditMeasureCategoryEvent final : public ZODRedlineEvent {
 public:
  EditMeasureCategoryEvent() : ZODRedlineEvent(kRedlineEventEditMeasureCategory) {}
  void Redo(bool log) override;
  void Undo(bool log) override;
  // The category and its new values; its current values become the old ones. False (nothing
  // kept) when the document's list has no such category.
  bool SetValues(const GUID& category, const MeasureCategoryValues& values);

 private:
  void Apply(const MeasureCategoryValues& values) const;

  GUID category_{};
  bool hasCategory_ = false;
  MeasureCategoryValues new_;
  MeasureCategoryValues old_;
  bool done_ = false;
};

class DeleteMeasureCategoryEvent final : public ZODRedlineEvent {
 public:
  DeleteMeasureCategoryEvent() : ZODRedlineEvent(kRedlineEventDeleteMeasureCategory) {}
  void Redo(bool log) override;
  void Undo(bool log) override;
  GUID category{};

 private:
  bool done_ = false;
};

}  // namespace OXU
