// How engine code reaches the host's active document, controller and view, and the host's way
// of writing a time. The viewer control implements it.
#pragma once

#include <cstdint>

namespace OXU {

class DLString;
class IRedlineableController;
class IRedlineableDocument;
class IRedlineableView;
class CChangemarkNavigator;

class IAppController {
 public:
  virtual ~IAppController() = default;

  // The markup part of the active document (the compare document when the compare view is
  // attached and one is open); null without a document.
  virtual IRedlineableDocument* GetActiveMarkupLayer() = 0;
  // The markup part of the active controller; null without one.
  virtual IRedlineableController* GetMarkupController() = 0;
  virtual CChangemarkNavigator* GetChangemarkNavigator() = 0;
  // The rendering part of the active view; null without one.
  virtual IRedlineableView* GetActiveViewPart() = 0;
  // The host's text for a point in time (seconds since 1970), in UTC or local time.
  virtual bool FormatTime(int64_t time, DLString& out, bool utc) = 0;
};

}  // namespace OXU
