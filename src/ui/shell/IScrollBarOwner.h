// What the view's scroll bars ask of the control that owns them, without knowing the control.
#pragma once

namespace OXU {

class ZODController;

class IScrollBarOwner {
 public:
  virtual ~IScrollBarOwner() = default;
  // The controller of the active view; null while there is none.
  virtual ZODController* GetActiveController() const = 0;
  virtual bool IsDocumentOpen() const = 0;
  // The open document is a sealed container, whose rights the rights button shows.
  virtual bool IsSealedContainer() const = 0;
  virtual void ShowDocumentRights() = 0;
  // The keys go back to the document after every scroll action.
  virtual void FocusDocumentWindow() = 0;
};

}  // namespace OXU
