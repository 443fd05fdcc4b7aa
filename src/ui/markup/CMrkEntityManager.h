// The control's service for single markups addressed from outside the drawing window: selects
// or deselects a markup by its id, brings one into view, walks a markup tour (first, last, next,
// previous) showing each markup it reaches, maps the automation interface's category names to
// markup types, and collects the reasons of the redactions. A container without a window.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "foundation/DLString.h"
#include "ui/markup/IMarkupManagerOwner.h"
#include "ui/shell/COX2DControlContainer.h"

namespace OXU {

class CRedlineElement;
class IRedlineableDocument;
class RedlineElementTour;

// Every distinct reason of the host's redactions that are not deleted, the empty one included;
// the set is cleared first and stays empty without a host.
void CollectRedactionReasons(IRedlineableDocument* host, std::set<DLString>& reasons);

class CMrkEntityManager : public COX2DControlContainer {
 public:
  CMrkEntityManager(HWND parentWindow, IContainerOwner* containerOwner, IMarkupManagerOwner* owner);

  // The markup of that id (32 hexadecimal digits) among the open document's markups; null
  // without one.
  CRedlineElement* FindMarkup(const DLString& id) const;
  // The markups of those ids join the selection; the engine hears of the change once, so that
  // the selection's properties are read once however many markups join. False when none of the
  // ids names a markup that can be selected, or without a view.
  bool SelectMarkupsById(const std::vector<DLString>& ids);
  bool DeselectMarkupById(const DLString& id);
  bool SelectMarkup(CRedlineElement* markup, bool clearSelectionFirst);
  // Draws a redaction as visited (or not); false for any other markup.
  bool MarkRedaction(CRedlineElement* markup, bool on);
  bool IsMarkupInView(CRedlineElement* markup);
  bool GoToMarkup(CRedlineElement* markup);
  bool ShowMarkup(CRedlineElement* markup);

  // The tours belong to the callers.
  bool VisitFirstMarkup(RedlineElementTour* tour);
  bool VisitLastMarkup(RedlineElementTour* tour);
  bool VisitNextMarkup(RedlineElementTour* tour, bool returnToCurrent);
  bool VisitPreviousMarkup(RedlineElementTour* tour, bool returnToCurrent);
  bool IsTourCurrentInView(RedlineElementTour* tour);
  bool IsTourCurrentDeleted(RedlineElementTour* tour);

  // The markup types of a category name of any letter case; empty (every type) for an
  // unknown name.
  static std::set<int32_t> CategoryElementTypes(const DLString& category);
  // Every distinct reason of the redactions that are not deleted, the empty one included.
  void CollectRedactionReasons(std::set<DLString>& reasons) const;

 private:
  void RedrawView();
  // Unselects or unmarks the markup the tour stands on before it moves.
  void LeaveCurrentMarkup(RedlineElementTour* tour);
  bool VisitStep(RedlineElementTour* tour, bool returnToCurrent, bool forwards);

  IMarkupManagerOwner* owner_;
};

}  // namespace OXU
