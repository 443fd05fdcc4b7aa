// The modal "Takeoff Export" dialog: the takeoff categories handed in, all selected at first,
// and their totals copied to the clipboard or saved to a comma-separated file, one line per
// selected category. A file that cannot be written is reported by name and left as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class CMeasureCategoryRecord;

class CMeasureExportDlg {
 public:
  static constexpr int kTemplate = 3030;
  static constexpr int kList = 3032;
  static constexpr int kSelectAll = 3033, kDeselectAll = 3034;
  static constexpr int kToClipboard = 3035, kToFile = 3036;
  static constexpr int kHelp = 3169;
  static constexpr int kHelpTopic = 1004;
  // The longest name a row shows.
  static constexpr int kMaxRowName = 255;

  struct Setup {
    HWND centreOver = nullptr;
    // Asks for the file to save to, over the dialog; false when the user chose none.
    std::function<bool(HWND dialog, DLString& path)> chooseFile;
    std::function<void(int topic)> showHelp;
  };

  // The categories stay the caller's and live through the run.
  CMeasureExportDlg(Setup setup, std::vector<const CMeasureCategoryRecord*> categories)
      : setup_(std::move(setup)), categories_(std::move(categories)) {}

  // IDOK for Close, IDCANCEL for Escape; -1 when the dialog could not be made.
  intptr_t DoModal(HWND parent);
  // The lines of the rows selected, from the first row to the last.
  DLString BuildExportText() const;

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInit();
  bool OnCommand(int id, int code);
  void SelectAll(bool selected);
  void UpdateButtons();
  void ExportToClipboard();
  void ExportToFile();

  Setup setup_;
  std::vector<const CMeasureCategoryRecord*> categories_;
  HWND window_ = nullptr;
};

}  // namespace OXU
