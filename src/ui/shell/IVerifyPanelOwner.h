// What the verify panel asks of the control that owns it, without knowing the control: the open
// document's redactions and their tour, the reasons and their host descriptions, the mouse tool
// and selection the description follows, and the pages that are pure images with the view's
// text drawing that hides them.
#pragma once

#include <set>
#include <vector>

#include "foundation/DLString.h"
#include "platform/win/Win.h"

namespace OXU {

class RedlineElementTour;
class ZODRedlineElementManager;

class IVerifyPanelOwner {
 public:
  enum class TourStep { kFirst, kLast, kNext, kPrevious };

  virtual ~IVerifyPanelOwner() = default;
  virtual bool HasVerifyDocument() = 0;
  // The open document's markups in position order; null without a document.
  virtual ZODRedlineElementManager* GetPositionOrderedMarkups() = 0;
  // Every distinct reason of the redactions that are not deleted, the empty one included.
  virtual void CollectRedactionReasons(std::set<DLString>& reasons) = 0;
  // Moves the tour and shows the markup it reaches; false when there is none in that direction.
  virtual bool VisitMarkup(RedlineElementTour* tour, TourStep step) = 0;
  virtual bool IsTourMarkupDeleted(RedlineElementTour* tour) = 0;
  virtual int GetCurrentMouseTool() = 0;
  // The reason a new redaction gets.
  virtual DLString GetNewRedactionReason() = 0;
  // The reasons of the selected redactions that are not deleted.
  virtual std::vector<DLString> GetSelectedRedactionReasons() = 0;
  // The host's two descriptions of a reason; false when the host cannot be asked.
  virtual bool GetReasonDescriptions(const DLString& reason, DLString& shortDescription,
                                     DLString& longDescription) = 0;

  virtual int GetPageCount() = 0;
  virtual bool AreAllPagesLoaded() = 0;
  // Makes each page's text ready in turn and sends `window` the scan message with the index of
  // every page for which that succeeded.
  virtual void ScanImagePages(HWND window) = 0;
  virtual bool IsImagePage(int page) = 0;
  virtual void ShowPage(int pageNumber) = 0;
  virtual bool IsTextDrawn() = 0;
  virtual void SetTextDrawn(bool drawn) = 0;
  virtual void DisplayHelpTopic(int topic) = 0;
};

}  // namespace OXU
