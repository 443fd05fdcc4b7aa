// The side panel of checkviews: the checkviews of the open markups in page order with their
// state, "Checked n / m" above them, the instructions and replies of the selected one below, and
// the answers Ok and Not Ok a reviewer gives it (also from the keyboard: Ctrl+K, Ctrl+X, Ctrl+U
// for unchecked, Enter and a double click to edit, Delete, Ctrl+Z and Ctrl+Y).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win/Win.h"
#include "ui/shell/COXDialogBar.h"

namespace OXU {

class CChangemarkDetailsWnd;
class COXTBButton;
class CRedlineElement;
class IChangemarkDetailsOwner;
class ICheckviewPanelOwner;
class ZODMarkupManager;

class CCheckviewPanel : public COXDialogBar {
 public:
  static constexpr int kTemplate = 3656;
  static constexpr int32_t kList = 3657, kDetails = 3658, kOk = 3659, kNotOk = 3660, kStatus = 3661, kHelp = 3662;
  static constexpr int32_t kInstructions = 3735;
  static constexpr int kHelpTopic = 56;

  CCheckviewPanel(HWND parent, IContainerOwner* containerOwner, ICheckviewPanelOwner* owner,
                  IChangemarkDetailsOwner* detailsOwner);
  ~CCheckviewPanel() override;

  int32_t GetThickness() const override { return 0; }
  int32_t GetCtrlId() const override { return 2400; }
  DLString GetWindowName() const override { return DLString(u"CheckviewPanel"); }
  int32_t GetPanelId() const override { return 32; }
  // The counts start again: the total when a markup file closes, both when a document opens or
  // the view is reset.
  void OnMarkupClosed() override;
  void OnDocumentLoaded() override { ResetCounts(); }
  void OnViewReset() override { ResetCounts(); }
  void OnControlClicked(int32_t controlId) override;
  void Refresh() override;
  void DestroyControls() override;

  // Lists the checkviews again with their states and the checked count.
  void RefillList();
  // Selects the checkview of that id in the list and shows its details, without going to it
  // again (the view is on its way there); nothing for a markup that is no live checkview.
  void SelectCheckview(const GUID& guid);
  // The answer to the selected checkview: 1 Ok, 2 Not Ok (with its reply asked), 0 unchecked.
  void Answer(int status);
  int GetTotal() const { return total_; }
  int GetChecked() const { return checked_; }

 protected:
  void CreateControls() override;
  void LayoutBar() override;
  bool HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  struct Item {
    GUID guid;
    int status;
  };
  void ResetCounts();
  // "Checked n / m" of the counts.
  void ShowCounts();
  ZODMarkupManager* Markups() const;
  CRedlineElement* FindCheckview(const GUID& guid) const;
  int SelectedIndex() const;
  void SelectIndex(int index);
  // Shows the selected item's checkview (selected for editing only for its author); false when
  // there was none to go to.
  bool GoToSelected();
  void ShowDetails(const CRedlineElement* checkview);
  void UpdateButtons();
  void OnListNotify(const NMHDR& header);
  void OnKey(WORD key);
  // The selected item's instructions, edited by the markup manager.
  void EditSelected();
  // After a dialog, the keyboard goes on in the list.
  void KeepKeysInList();
  // After an answer, the next item still unchecked from where the answered one stood.
  void SelectNextUnchecked(int answered);

  ICheckviewPanelOwner* owner_;
  IChangemarkDetailsOwner* detailsOwner_;
  std::unique_ptr<CChangemarkDetailsWnd> details_;
  COXTBButton* okButton_ = nullptr;
  COXTBButton* notOkButton_ = nullptr;
  COXTBButton* helpButton_ = nullptr;
  std::vector<Item> items_;
  int total_ = 0;
  int checked_ = 0;
  // The column the list is sorted by, as its header was last clicked: 0 keeps the page order,
  // 1 puts the unchecked checkviews first.
  int sortColumn_ = 0;
  // While the list is filled or an item selected for the control, a newly selected item is
  // not gone to.
  bool filling_ = false;
};

}  // namespace OXU
