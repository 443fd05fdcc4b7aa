// The side panel in which a reviewer checks the redactions before publishing: it steps through
// the document's blockouts (all of them, those of one reason or those of one colour), showing
// "Redaction n of m" and the description of the reason in hand; or it steps through the pages
// that are pure images, with the document's text hidden so that images needing redaction stand
// out.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "markup/model/ZODRedlineElementFilter.h"
#include "ui/shell/COXDialogBar.h"
#include "ui/shell/IVerifyPanelOwner.h"

namespace OXU {

class COXColorButton;
class COXTBButton;
class RedlineElementTour;

class CVerifyPanel : public COXDialogBar {
 public:
  static constexpr int kTemplate = 2838;
  static constexpr int32_t kFirst = 1309, kPrevious = 1310, kNext = 1311, kLast = 3273, kHelp = 1333;
  static constexpr int32_t kAllRadio = 2425, kReasonRadio = 2426, kColourRadio = 2505, kColourButton = 2430;
  static constexpr int32_t kReasonCombo = 2429, kTargetCombo = 1308, kResultText = 1330;
  static constexpr int32_t kHiddenTextNote = 2246, kDescriptionLabel = 3590, kDescription = 3591;
  // A label never shown: the spoken name of the target box.
  static constexpr int32_t kTargetName = 3561;
  // Sent to the panel by the image scan with the index of each page whose text is ready.
  static constexpr UINT kMessagePageScanned = WM_USER + 114;
  // The characters of a reason or description shown; longer ones show their beginning.
  static constexpr int kMaxReasonLength = 1024;
  static constexpr int kMaxDescriptionLength = 8192;
  enum Target : int { kRedactions = 0, kImageAreas = 1 };

  CVerifyPanel(HWND parent, IContainerOwner* containerOwner, IVerifyPanelOwner* owner);
  ~CVerifyPanel() override;

  int32_t GetThickness() const override { return 0; }
  int32_t GetCtrlId() const override { return 400; }
  DLString GetWindowName() const override { return DLString(u"VerifyPanel"); }
  void OnControlClicked(int32_t controlId) override;
  void GetCtrlCustomizationState(int32_t oxid, int32_t& state) const override;
  void Refresh() override;
  void RunOperation(int32_t operation) override;
  void DestroyControls() override;
  void PaintOverlay() override;
  void OnDocumentLoaded() override;
  void OnDocumentClosed();
  void OnMarkupClosed() override;

  // Selects the kind of verification without the handling of a changed choice.
  void SetTarget(int kind);
  int GetTarget() const;
  void SetFilterColour(COLORREF colour);
  void GoFirst();
  void GoLast();
  void GoNext();
  void GoPrevious();
  int GetMatchCount() const { return matchCount_; }
  const std::vector<int>& GetImagePages() const { return imagePages_; }

 protected:
  void CreateControls() override;
  void LayoutBar() override;
  bool HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void OnBarDestroyed() override;

 private:
  bool HasDocument() const;
  bool IsChecked(int32_t radio) const;
  void Check(int32_t radio);
  void OnFilterChanged();
  void OnTargetChanged();
  void OnShown(bool shown);
  void LayoutDescription();
  void RebuildReasonsAndFilter();
  void FillReasonList();
  void AddReason(const DLString& reason);
  void CountRedactions();
  void RefreshImageAreas();
  void ScanImagePages();
  void OnPageScanned(int page);
  void StepImagePage(bool forwards);
  void VisitRedaction(IVerifyPanelOwner::TourStep step);
  void UpdateDescription();
  void DrawTextAgain();
  void SetResult(const DLString& text);
  void SetButtonTooltips(bool pages);
  void UpdateTargetAccName(bool pages);

  IVerifyPanelOwner* owner_;
  COXTBButton* firstButton_ = nullptr;
  COXTBButton* previousButton_ = nullptr;
  COXTBButton* nextButton_ = nullptr;
  COXTBButton* lastButton_ = nullptr;
  COXTBButton* helpButton_ = nullptr;
  COXColorButton* colorButton_ = nullptr;
  bool visible_ = false;
  bool initialized_ = false;
  bool imageScanDone_ = false;
  std::vector<int> imagePages_;
  int imagePageIndex_ = -1;
  ZODRedlineElementFilter filter_;
  std::unique_ptr<RedlineElementTour> tour_;
  int matchCount_ = 0;
  bool noImageAreas_ = false;
  // The reasons the reason list shows, by item data: the list shows them cleaned and clipped,
  // the filter needs them whole.
  std::vector<DLString> listedReasons_;
};

}  // namespace OXU
