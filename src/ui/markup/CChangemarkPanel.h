// The side panel of changemarks: the document's changemarks with their replies as a list sorted
// by one of seven keys and narrowed by search terms, stepping through them with wrap-around, the
// selected one with its replies in the details view below, its type and state (in the state's
// colour), and the "Add Reply" link that answers it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/DLString.h"
#include "platform/win/Win.h"
#include "ui/markup/CChangemarksCopyDlg.h"
#include "ui/markup/ChangemarkPanelList.h"
#include "ui/shell/COXDialogBar.h"

namespace OXU {

class CChangemarkDetailsWnd;
class CRedlineChangemarkElement;
class IChangemarkDetailsOwner;
class IChangemarkPanelOwner;
struct ChangemarkReportOptions;

class CChangemarkPanel : public COXDialogBar {
 public:
  static constexpr int kTemplate = 2861;
  static constexpr int32_t kPrevious = 2543, kNext = 2544, kCopy = 2555, kSort = 2554, kHelp = 2552;
  static constexpr int32_t kSeparator = 2553, kList = 2542, kSearch = 2548, kFind = 2545, kShowAll = 2547;
  static constexpr int32_t kDetails = 2551, kAddReply = 3094, kType = 2559, kState = 2560;
  static constexpr int kHelpTopic = 57;
  static constexpr int kSortMenu = 2539, kFindOptionsMenu = 2542;
  // Sort commands run over 42050..42054, then Position and Replies.
  static constexpr UINT kSortTitleCommand = 42050, kSortPositionCommand = 42091, kSortRepliesCommand = 42099;
  static constexpr UINT kCumulativeCommand = 42058, kWholeWordCommand = 42059, kMatchCaseCommand = 42060;
  static constexpr UINT kTermHitCommand = 42090;
  // Enter in the search box.
  static constexpr UINT kSearchMessage = WM_USER + 115;

  CChangemarkPanel(HWND parent, IContainerOwner* containerOwner, IChangemarkPanelOwner* owner,
                   IChangemarkDetailsOwner* detailsOwner);
  ~CChangemarkPanel() override;

  int32_t GetCtrlId() const override { return 600; }
  DLString GetWindowName() const override { return DLString(u"ChangemarkPanel"); }
  int32_t GetPanelId() const override { return 12; }
  void OnControlClicked(int32_t controlId) override;
  void OnControlDropDown(int32_t controlId) override;
  void UpdateControl(int32_t controlId) override;
  DLString GetTooltipText(int32_t index) const override;
  LRESULT OnCtlColor(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  void Refresh() override;
  void DestroyControls() override;
  void OnDocumentLoaded() override { Refresh(); }
  // The list is collected again, reselected, at the next refresh.
  void OnMarkupClosed() override;
  void OnViewReset() override { ShowAll(); }

  // The list's selection moves with wrap-around (from nothing selected to the first item) and
  // the document goes to that changemark.
  void GoToNext();
  void GoToPrevious();
  void GoToListItem(int index);
  // The search box's text joins the terms (or replaces them without Cumulative) and the list
  // shows only the changemarks that match every term.
  void ApplySearch();
  void ShowAll();
  void ShowAllAndGoFirst();
  // Opens the reply dialog for the selected changemark, starting an edit markup when none is loaded.
  void AddReply();
  // Asks in the copy dialog what to copy and puts the report of the selected or all listed
  // changemarks on the clipboard; all of them with their pictures copy under the progress window.
  void CopyNotes();
  void SetSortKey(int key);
  int GetSortKey() const { return sortKey_; }
  void SetCumulative(bool on) { cumulative_ = on; }
  const std::vector<DLString>& GetSearchTerms() const { return terms_; }
  COLORREF GetStateColor() const { return stateColor_; }

 protected:
  void CreateControls() override;
  void LayoutBar() override;
  bool HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  enum RefreshBits : uint16_t { kSyncSelection = 1, kRefill = 2, kReselect = 4 };

  HWND Item(int32_t id) const { return GetDlgItem(GetHwnd(), id); }
  int ListCount() const;
  int SelectedIndex() const;
  CRedlineChangemarkElement* ItemChangemark(int index) const;
  CRedlineChangemarkElement* GetCurrentChangemark() const;
  void GoToChangemark(CRedlineChangemarkElement* changemark);
  void RefillList(bool reselect);
  void SyncSelection();
  void ShowChangemark(CRedlineChangemarkElement* changemark);
  void SetBoxes(const DLString& type, const DLString& state);
  void OnListSelChange();
  void TrackMenu(int resourceId, int32_t buttonId);
  void OnMenuCommand(UINT command);
  TermMatcher Matcher() const;
  bool MayCopy() const;
  void RunCopy(const ChangemarkReportOptions& report);

  IChangemarkPanelOwner* owner_;
  IChangemarkDetailsOwner* detailsOwner_;
  std::unique_ptr<CChangemarkDetailsWnd> details_;
  HBRUSH stateBrush_ = nullptr;
  HBRUSH linkBrush_ = nullptr;
  COLORREF stateColor_ = RGB(255, 255, 255);
  bool visible_ = false;
  bool cumulative_ = false;
  bool wholeWord_ = false;
  bool matchCase_ = false;
  bool termHit_ = true;
  std::vector<DLString> terms_;
  ChangemarkCopyOptions copyOptions_;
  DLString fontName_ = u"Arial";
  uint16_t pending_ = 0;
  int fontSize_ = 12;  // points
  int charSet_ = 0;
  int sortKey_ = kSortTitle;
};

}  // namespace OXU
