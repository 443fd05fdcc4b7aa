// The measurement markup tools (ids 42 to 47): each draws its shape with the gesture of the
// measuring tool of the same shape (ZODMeasureTools.h) and, when the shape is complete, makes it
// a measurement markup of the active markup document. CRedlineMeasureBaseTool adds to a
// measuring gesture what all of them share: the drawing in the current category's colour, the
// markup's creation and the document the measurement belongs to.
//
// For the bars and panels that sit on top of them:
// - Live results. While a measurement is drawn the tool keeps the controller's results
//   (ZODController::GetMeasurementResults: page coordinates and page lengths) up to date and
//   announces each change as engine event 14; GetMeasurementValues gives them in measurement
//   units. They stay after the markup is made, until the next gesture or a tool switch.
// - Category binding. The current measure category is the one whose GUID text is the
//   MeasureCategoryGuid of the controller's markup property defaults
//   (IRedlineableController::SetCategoryGuid(guid, false)), looked up in the active markup
//   document's category list. Its colour draws the shape (an area category also fills it) and
//   the markup is bound to it. Without one the shape is blue and filled (a count green) and the
//   markup stays unbound.
// - A finished measurement is one create undo event, one "RedlineElement_Create" log record and
//   engine event 36 with a pointer to the new markup's GUID, and comes out selected.
//
// A measurement belongs to the page and the markup document that were current when it began:
// when that document closes, another page is shown or the view lets its document go, the shape
// is dropped and nothing is made.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "view/ZODMeasureTools.h"

namespace OXU {

class CMeasureCategory;
class ZODRedlineDocument;

template <class Gesture>
class CRedlineMeasureBaseTool : public Gesture {
 public:
  // `toolId` and `cursorId` of the tool table; `markupType` the measurement markup it makes;
  // `more` what the gesture takes after the tool id.
  template <class... More>
  CRedlineMeasureBaseTool(int toolId, int cursorId, int32_t markupType, More... more)
      : Gesture(toolId, more...), markupType_(markupType) {
    this->cursorId_ = cursorId;
  }

  // A measurement is being drawn: set by the press that begins it, cleared once its markup is
  // made or the shape is dropped.
  void SetInProgress(bool on);
  bool IsInProgress() const { return inProgress_; }
  // The current measure category (see above), or null.
  CMeasureCategory* GetCurrentCategory() const;

  // The markup type's properties without the hyperlink, the comment and the category, which
  // only a finished measurement has.
  int GetPropertyMask() const override;
  void Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) override;
  void Attach(ZODViewState* state) override;
  void Detach() override;
  bool Cancel() override;
  void HandleCommand(int code, int arg) override;
  void OnLButtonDown() override;
  void OnLButtonDrag() override;
  void OnLButtonUp() override;
  void OnHover() override;
  void OnLButtonDblClk() override;
  void OnRButtonDown() override;

 protected:
  void OnMeasurementComplete() override { CreateMeasureMarkup(); }
  // Makes the measurement markup of the points, when the measurement's markup document is still
  // the active one; then the measurement is over.
  void CreateMeasureMarkup();

 private:
  ZODRedlineDocument* ActiveDocument() const;
  // The measurement's markup document went (closed, or another one became active) or another
  // page is shown: the shape is dropped. True when it did.
  bool DropOrphanedShape();

  int32_t markupType_;
  bool inProgress_ = false;
  // The markup document the measurement began in, told apart from a later one at the same
  // address by its instance number.
  ZODRedlineDocument* document_ = nullptr;
  uint64_t documentInstance_ = 0;
  int page_ = -1;
};

class CRedline_MeasureLineTool : public CRedlineMeasureBaseTool<ZODMeasureLineTool> {
 public:
  CRedline_MeasureLineTool(int toolId, int cursorId, int32_t markupType)
      : CRedlineMeasureBaseTool(toolId, cursorId, markupType) {}
};

// The circle markup keeps its centre first and the point it passes through second.
class CRedline_MeasureCircleTool : public CRedlineMeasureBaseTool<ZODMeasureCircleTool> {
 public:
  CRedline_MeasureCircleTool(int toolId, int cursorId, int32_t markupType)
      : CRedlineMeasureBaseTool(toolId, cursorId, markupType) {}
};

class CRedline_MeasurePolygonTool : public CRedlineMeasureBaseTool<ZODMeasurePolygonTool> {
 public:
  CRedline_MeasurePolygonTool(int toolId, int cursorId, int32_t markupType, bool closed = true)
      : CRedlineMeasureBaseTool(toolId, cursorId, markupType, closed) {}
};

// The polygon's gesture with an open outline.
class CRedline_MeasurePolylineTool : public CRedline_MeasurePolygonTool {
 public:
  CRedline_MeasurePolylineTool(int toolId, int cursorId, int32_t markupType)
      : CRedline_MeasurePolygonTool(toolId, cursorId, markupType, false) {}
};

class CRedline_MeasureRectangleTool : public CRedlineMeasureBaseTool<ZODMeasureRectTool> {
 public:
  CRedline_MeasureRectangleTool(int toolId, int cursorId, int32_t markupType)
      : CRedlineMeasureBaseTool(toolId, cursorId, markupType) {}
};

// Every click makes one count markup where it is released; the press shows the count symbol,
// which follows a drag.
class CRedline_MeasureCountTool : public CRedlineMeasureBaseTool<ZODMeasureBaseTool> {
 public:
  CRedline_MeasureCountTool(int toolId, int cursorId, int32_t markupType)
      : CRedlineMeasureBaseTool(toolId, cursorId, markupType) {}

  void Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) override;
  void OnLButtonDown() override;
  void OnLButtonDrag() override;
  void OnLButtonUp() override;
};

extern template class CRedlineMeasureBaseTool<ZODMeasureBaseTool>;
extern template class CRedlineMeasureBaseTool<ZODMeasureLineTool>;
extern template class CRedlineMeasureBaseTool<ZODMeasureCircleTool>;
extern template class CRedlineMeasureBaseTool<ZODMeasurePolygonTool>;
extern template class CRedlineMeasureBaseTool<ZODMeasureRectTool>;

// The six measurement markup tools of the tool table, for the controller.
std::vector<std::unique_ptr<ZODMouseTool>> MakeRedlineMeasureTools(ZODController* controller);

}  // namespace OXU
