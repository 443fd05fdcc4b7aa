// What the focused review's bars and drawing area ask of the review window that holds them:
// its view and controller (none before the review starts and after it ends), the band's
// size, the review's buttons and what the control answers about the document.
#pragma once

#include <cstdint>

#include "platform/win/WinTypes.h"

namespace OXU {

class ZODFocusController;
class ZODFocusView;

class IFocusReviewOwner {
 public:
  virtual ~IFocusReviewOwner() = default;
  virtual ZODFocusController* FocusController() const = 0;
  virtual ZODFocusView* FocusView() const = 0;
  virtual int32_t GetFocusSize() const = 0;
  // Kept within 50..200; the drawing area is drawn again with it.
  virtual void SetFocusSize(int64_t pixels) = 0;
  // A line or a page on or back, running on into the next or the previous page.
  virtual void Scroll(bool down, bool byPage) = 0;
  virtual void Close() = 0;
  virtual void Restart() = 0;
  virtual void ShowHelp() = 0;
  // The page shown (from 1) and the document's pages, as the control answers them.
  virtual int GetCurrentPageNumber() const = 0;
  virtual int GetTotalPages() const = 0;
  // Whether the control is editing a markup's text now.
  virtual bool IsEditingMarkupText() const = 0;
  // The control's tool key for a key code, 0 for none.
  virtual int MapToolKey(UINT key) const = 0;
  // A Ctrl character the control's shortcut table answers (copy, paste, undo...).
  virtual void ForwardShortcutCharacter(WPARAM character) = 0;
  // The keyboard focus back to the drawing area, where the keys read on.
  virtual void ResumeReading() = 0;
  // The info bar's progress and page text follow every picture of the drawing area.
  virtual void OnDrawingAreaPainted() = 0;
};

}  // namespace OXU
