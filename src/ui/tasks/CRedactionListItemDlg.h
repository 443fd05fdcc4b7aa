// The window in which the user keeps one privacy list: add, edit and delete entries, clear the
// list, save it to and open it from a comma-delimited file. It works on the caller's copy of
// the list, which the caller keeps only when the window ends with OK. Its list box sorts the
// lines, so each line names its entry by the entry's index in its item data.
#pragma once

#include <functional>

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"
#include "ui/tasks/RedactionListManagers.h"

namespace OXU {

// The file dialogs of the list files; without them Save and Open do nothing. Each answers false
// when the user cancelled, else the path chosen (starting from the one given).
struct ListFileDialogs {
  std::function<bool(DLString& path)> save;
  std::function<bool(DLString& path)> open;
};

class CRedactionListItemDlg {
 public:
  static constexpr int kTemplate = 2433;
  static constexpr int kText = 2441;
  static constexpr int kList = 2442;
  static constexpr int kAdd = 2374;
  static constexpr int kDelete = 2443;
  static constexpr int kEdit = 2451;
  static constexpr int kSave = 2454;
  static constexpr int kOpen = 2455;
  static constexpr int kClearAll = 2444;
  static constexpr int kHelp = 2440;

  CRedactionListItemDlg(unsigned titleId, unsigned textId, IRedactionListItemManager& list, ListFileDialogs files,
                        std::function<void(int topic)> showHelp)
      : titleId_(titleId), textId_(textId), list_(list), files_(std::move(files)), showHelp_(std::move(showHelp)) {}

  intptr_t DoModal(HWND parent);
  // The file the list was last saved to or opened from: set before, read after.
  DLString filePath;

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInit();
  bool OnCommand(int id, int code);
  void FillList();
  void UpdateButtons();
  int SelectedLine() const;
  int AddLine(int index);
  void OnAdd();
  void OnDelete();
  void OnEdit();
  void OnClearAll();
  bool SaveList();
  void OnOpen();
  void OnOK();
  // Yes to "save your changes?".
  bool AskToSave();
  void Tell(const DLString& message);

  unsigned titleId_;
  unsigned textId_;
  IRedactionListItemManager& list_;
  ListFileDialogs files_;
  std::function<void(int topic)> showHelp_;
  bool modified_ = false;
  HWND window_ = nullptr;
};

}  // namespace OXU
