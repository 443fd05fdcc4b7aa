// The markup side of a view: how the document's markup layer and the markup controller reach a
// view that shows markups, its second set of text highlights and text selection for the markup
// tools, and whether it shows every markup document or only those marked for output.
#pragma once

#include <vector>

#include "displaylist/document/ZODTextHighlight.h"
#include "geometry/DLPoint.h"
#include "platform/wintypes.h"

namespace OXU {

class CRedlineElement;
class IRedlineableController;
class IRedlineableDocument;
class ZODRedlineDocument;

class IRedlineableView {
 public:
  virtual ~IRedlineableView() = default;

  // A null interface is ignored.
  virtual void AttachRedlineDocument(IRedlineableDocument* document) = 0;
  // Only the attached interface is let go.
  virtual void OnRedlineDocumentClosed(IRedlineableDocument* document) = 0;
  virtual void SetMarkupController(IRedlineableController* controller) = 0;
  virtual void ClearMarkupController() = 0;
  virtual ZODRedlineDocument* GetActiveRedlineDocument() const = 0;
  // The attached markup documents; empty without an attached interface.
  virtual std::vector<ZODRedlineDocument*> GetRedlineDocumentList() const = 0;
  virtual bool HasActiveRedlineDocument() const = 0;
  // The selected markups of the current page to the clipboard.
  virtual void CopyMarkups() = 0;
  // The clipboard's markups onto the current page where they were copied from; `point` answers
  // the middle of what was pasted, `pasted` their GUIDs.
  virtual void PasteMarkupsAt(DLPoint& point, std::vector<GUID>& pasted) = 0;
  // The markup whose pixels lie at the device point in the last drawing; null for none or a
  // deleted one. `label` tells a markup's label part from its body.
  virtual CRedlineElement* PickMarkupAt(int x, int y, bool& label) = 0;
  virtual void SetMarkupsChanged(bool changed) = 0;
  virtual IRedlineableDocument* GetRedlineDocument() const = 0;
  virtual IRedlineableDocument* GetAttachedRedlineDocument() const = 0;
  virtual void PasteMarkupsOnPage(int page) = 0;
  virtual void SetMarkupTextHighlights(const std::vector<ZODTextHighlight>& records) = 0;
  virtual std::vector<ZODTextHighlight>& GetMarkupTextHighlights() = 0;
  virtual void ClearMarkupTextHighlights() = 0;
  virtual void ApplyDocumentSearchToAllPages() = 0;
  virtual void SetMarkupTextSelectionActive(bool active) = 0;
  virtual void ClearMarkupTextSelection() = 0;
  virtual bool IsMarkupTextSelectionActive() const = 0;
  virtual void SetMarkupTextSelection(int page, int index) = 0;
  virtual void GetMarkupTextSelection(bool& active, int& page, int& index) const = 0;
  virtual void SetShowAllMarkups(bool show) = 0;
  virtual bool GetShowAllMarkups() const = 0;
};

}  // namespace OXU
