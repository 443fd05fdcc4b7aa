// The find bar in the information bar: the search text with its history, Clear Search, the Find
// split button whose drop-down holds the search options, and Search Results. A search steps from
// hit to hit through the document's text; at the document's end it asks whether to go on at the
// other end; with Term Hit every hit stays highlighted. After the first hit of a text, a timer
// collects every hit page by page for the results dialog, slowly while the dialog is closed and
// as fast as messages allow while it is open.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/DLString.h"
#include "ui/shell/COXDialogBar.h"
#include "ui/tasks/FindBarSearch.h"
#include "ui/tasks/IFindBarOwner.h"

namespace OXU {

class COXTBButton;
class CFindEdit;
class CSearchResultsDlg;

class CFindbarCtrl : public COXDialogBar {
 public:
  static constexpr int kTemplate = 2882;
  static constexpr int32_t kOxid = 1300;
  static constexpr int32_t kCommand = 158;
  static constexpr int32_t kSearchCombo = 2883, kClearButton = 3820, kFindButton = 2884, kResultsButton = 3841;
  static constexpr int kOptionsMenu = 341;
  static constexpr int kDown = 32801, kUp = 32802, kMatchCase = 32803, kWholeWord = 42002, kRegularExpression = 42085,
                       kTermHit = 42005;
  static constexpr UINT_PTR kCollectTimer = 1002;
  static constexpr UINT kSlowCollectInterval = 100;
  // The wait dialog's operation: a search step over pages that load first.
  static constexpr int32_t kSearchOperation = 0;
  // The longest search text read from the box.
  static constexpr int kMaxSearchText = 32767;
  // Search states: start afresh; continued at the beginning, or at the end, after the question.
  enum SearchState : int32_t { kContinuedDown = 1, kFresh = 2, kContinuedUp = 3 };

  // `highlightTerms` is the host's term text: it is the last searched text and turns Term Hit on.
  CFindbarCtrl(HWND parent, IContainerOwner* containerOwner, IFindBarOwner* owner, const DLString& highlightTerms);
  ~CFindbarCtrl() override;

  int32_t GetThickness() const override;
  int32_t GetRequiredExtent() const override;
  int32_t GetCtrlId() const override { return kOxid; }
  DLString GetWindowName() const override { return u"TextSearchBar"; }

  void OnControlClicked(int32_t controlId) override;
  void OnControlDropDown(int32_t controlId) override;
  void Refresh() override;
  int32_t GetMenuItemOxid(int32_t command) const override;
  void PaintOverlay() override;

  // A search from the box's text: with restart, or for a text that differs (ignoring case)
  // from the last searched one, the old search is reset first.
  void Search(bool restart);
  void DoSearch();
  // Stops the collection and clears the highlights, the hits and the last searched text.
  void ResetSearch();
  void ClearSearch();
  // The text goes into the box and the history.
  void SetSearchText(const DLString& text);
  // False when the history holds the text already (letter case aside).
  bool AddToHistory(const DLString& text);
  void HighlightAll();
  // The host's terms: every hit highlighted from the page shown, Term Hit on; empty terms leave
  // nothing highlighted. False, with the search's reason, when the terms do not compile as a
  // search with the bar's options: nothing is highlighted then.
  bool ShowTerms(const DLString& terms, DLString& reason);
  bool HasSearchText() const;
  void StartCollecting();
  void StopCollecting();
  void ShowResults();
  // The box's text was typed into: the next search starts afresh.
  void ForgetLastSearch() { lastSearchedText_.Empty(); }

  DLString GetSearchText() const;
  // The caret goes into the search box, its text selected to be typed over; false when the bar
  // has no box.
  bool FocusSearchBox();
  // Whether the keyboard focus is in the search box.
  bool HasSearchFocus() const;
  const DLString& LastSearchedText() const { return lastSearchedText_; }
  const std::vector<DLString>& History() const { return history_; }
  int32_t GetSearchState() const { return searchState_; }
  const FindOptions& Options() const { return options_; }
  bool IsTermHitOn() const { return termHit_; }
  bool IsCollecting() const { return collecting_; }
  UINT CollectInterval() const { return collectInterval_; }
  // The box's text is a pattern of the search language by itself: whole word does not apply.
  static bool IsPatternText(const DLString& text);

 protected:
  void CreateControls() override;
  void LayoutBar() override;
  bool HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void OnBarDestroyed() override;
  void RunOperation(int32_t operation) override;

 private:
  COXTBButton* AddButton(int32_t item, int32_t oxid, int32_t command, int32_t light, int32_t dark, int32_t tooltip);
  void ShowOptionsMenu();
  void UpdateOptionsMenu(HMENU menu) const;
  void OnOption(int command);
  void OnHistoryChosen();
  void CollectStep();
  void RunStep(FindFrom from);
  bool NeedsPageLoading(const DLString& text) const;
  void ShowNotFound(const DLString& text, const DLString& reason);
  bool AskToContinue();
  void LoadHistory();
  void SaveHistory();
  HWND ComboWindow() const;
  HWND SearchEditWindow() const;

  IFindBarOwner* owner_;
  std::unique_ptr<CFindEdit> edit_;
  COXTBButton* findButton_ = nullptr;
  FindOptions options_;
  bool termHit_;
  DLString lastSearchedText_;
  std::vector<DLString> history_;
  bool historyLoaded_ = false;
  int32_t searchState_ = kFresh;
  bool collecting_ = false;
  UINT collectInterval_ = kSlowCollectInterval;
  CSearchResultsDlg* resultsDialog_ = nullptr;
};

}  // namespace OXU
