// The view that shows markups: it draws the markups of the current page into the overlay, keeps
// a second set of text highlights and a second text selection for the markup tools, and reaches
// the document's markup layer and the markup controller through IRedlineableView. Its magnifier
// also draws markups.
#pragma once

#include <memory>
#include <vector>

#include "view/IRedlineableView.h"
#include "view/ZODMagnifier.h"
#include "view/ZODView.h"

namespace OXU {

class ZODRedlineableView : public ZODView, public IRedlineableView {
 public:
  ZODRedlineableView() = default;

  // --- IRedlineableView ---
  void AttachRedlineDocument(IRedlineableDocument* document) override;
  void OnRedlineDocumentClosed(IRedlineableDocument* document) override;
  void SetMarkupController(IRedlineableController* controller) override { markupController_ = controller; }
  void ClearMarkupController() override { markupController_ = nullptr; }
  ZODRedlineDocument* GetActiveRedlineDocument() const override;
  std::vector<ZODRedlineDocument*> GetRedlineDocumentList() const override;
  bool HasActiveRedlineDocument() const override { return GetActiveRedlineDocument() != nullptr; }
  void CopyMarkups() override;
  void PasteMarkupsAt(DLPoint& point, std::vector<GUID>& pasted) override;
  CRedlineElement* PickMarkupAt(int x, int y, bool& label) override;
  void SetMarkupsChanged(bool changed) override { markupsChanged_ = changed; }
  IRedlineableDocument* GetRedlineDocument() const override { return markupLayer_; }
  IRedlineableDocument* GetAttachedRedlineDocument() const override { return markupLayer_; }
  void PasteMarkupsOnPage(int page) override;
  void SetMarkupTextHighlights(const std::vector<ZODTextHighlight>& records) override { markupHighlights_ = records; }
  std::vector<ZODTextHighlight>& GetMarkupTextHighlights() override { return markupHighlights_; }
  void ClearMarkupTextHighlights() override { markupHighlights_.clear(); }
  void ApplyDocumentSearchToAllPages() override { ApplyDocumentSearch(-1); }
  void SetMarkupTextSelectionActive(bool active) override { markupSelectionActive_ = active; }
  void ClearMarkupTextSelection() override;
  bool IsMarkupTextSelectionActive() const override { return markupSelectionActive_; }
  void SetMarkupTextSelection(int page, int index) override;
  void GetMarkupTextSelection(bool& active, int& page, int& index) const override;
  void SetShowAllMarkups(bool show) override;
  bool GetShowAllMarkups() const override { return showAllMarkups_; }

  // --- ZODView ---
  void DeselectMarkup(const uint8_t* id) override;
  void RequestRedraw() override;
  void MarkMarkupsChanged() override { markupsChanged_ = true; }
  // Only a page of the document is gone to; every markup document follows to it.
  void GoToPage(int page, bool backwards) override;
  void SetMarkupsChangedFlag(bool changed) override { markupsChanged_ = changed; }
  bool GetMarkupsChangedFlag() const override { return markupsChanged_; }
  HDC GetMarkupPickTarget(const RECT& rect, CRasterImage*& image) override;
  // The markups of the page, then (on the screen) the markup text highlights.
  void DrawMarkups(ZODRenderer& renderer, int page, bool offscreen) override;
  void BlitMarkupPickImage(HDC dc, const RECT& rect) override;
  // The owner's changemark counter.
  void SetChangemarkNumber(int value) override;
  // The find-all search the document keeps, run by the markup controller over the page.
  void ApplyDocumentSearch(int page) override;
  // Also the markup side: the markup layer and controller, the flags, the markup text
  // highlights and selection.
  void CopyFrom(const ZODView& other) override;

 protected:
  std::unique_ptr<ZODView> NewMagnifier() override;

 private:
  IRedlineableDocument* markupLayer_ = nullptr;       // not owned
  IRedlineableController* markupController_ = nullptr;  // not owned
  // The markups' picks, drawn with the overlay while a markup document is open.
  std::unique_ptr<CColorRasterImageDC> markupPickImage_;
  bool markupsChanged_ = true;
  std::vector<ZODTextHighlight> markupHighlights_;
  bool markupSelectionActive_ = false;
  int markupSelectionPage_ = -1;
  int markupSelectionIndex_ = -1;
  bool showAllMarkups_ = true;
};

// A markup view that draws into its magnifier's frame.
class ZODRedlineableMagView : public ZODRedlineableView {
 public:
  void Draw(HDC dc, const RECT&) override { DrawMagnified(*this, dc); }
};

class ZODRedlineableMagnifier : public ZODRedlineableMagView, public ZODMagnifier {
 public:
  ZODMagnifier* GetMagnifierPart() override { return this; }
};

}  // namespace OXU
