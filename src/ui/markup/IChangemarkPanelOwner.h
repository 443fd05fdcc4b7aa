// What the changemark panel and its dialogs ask of the viewer control, beyond what the markup
// dialogs ask: the open document's changemark list and markup controller, the edit markup, the
// host's parameters and date format, the document window's area and whether it may be copied.
#pragma once

#include "foundation/DLString.h"
#include "platform/wintypes.h"
#include "ui/markup/dialogs/IMarkupDialogOwner.h"

namespace OXU {

class CRedlineableDisplayListApp;
class IRedlineableController;
class ZODDocument;
class ZODRedlineElementManager;

class IChangemarkPanelOwner : public IMarkupDialogOwner {
 public:
  // The application object that lists the open document's changemarks; null without one.
  virtual CRedlineableDisplayListApp* GetChangemarkApp() = 0;
  // The open document's markup controller; null without an open document.
  virtual IRedlineableController* GetChangemarkController() = 0;
  // The open document, whose text search settings the panel's search takes, and its markups in
  // position order; null without an open document.
  virtual ZODDocument* GetChangemarkDocument() = 0;
  virtual ZODRedlineElementManager* GetChangemarkMarkups() = 0;
  virtual bool IsMarkupEditLoaded() = 0;
  // The control's new-markup command (the host may take it over).
  virtual void StartNewMarkup() = 0;
  virtual void SetControlParameter(const DLString& name, const DLString& value) = 0;
  // The host's date format when it is a valid one, else "%c".
  virtual DLString GetDateFormat() = 0;
  // The document window's client area, from (0, 0).
  virtual RECT GetDocumentArea() = 0;
  // The open document and the host both allow copying its content to the clipboard.
  virtual bool MayCopyDocument() = 0;

 protected:
  ~IChangemarkPanelOwner() = default;
};

}  // namespace OXU
