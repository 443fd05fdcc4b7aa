// The modal dialog a publish writes its file under: it starts the write from its own first
// showing, shows the pages (and, for TIFF, the bands of a page) written, and offers Cancel when
// allowed. A hidden one is shrunk to nothing but still runs the write, with the wait cursor and
// the mouse captured.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class ZODExportManager;

class ZODExportStatusDlg {
 public:
  static constexpr int kTemplate = 919;
  static constexpr int kPageText = 920;
  static constexpr int kPageBar = 921;
  static constexpr int kBandText = 1041;
  static constexpr int kBandBar = 1042;
  static constexpr int kCancel = 3854;
  // The rows shown: the pages, the bands, or both.
  enum Layout { kPagesOnly = 0, kBandsOnly = 1, kBothRows = 2 };

  explicit ZODExportStatusDlg(ZODExportManager& runner) : runner_(runner) {}

  // -1 once the write ended; success() then says whether the file was written.
  intptr_t DoModal(HWND parent);
  void SetPageProgress(const DLString& text, int percent, bool restart);
  void SetBandProgress(const DLString& text, int percent, bool restart);
  bool Succeeded() const { return success_; }
  HWND GetWindow() const { return window_; }

  bool hidden = false;
  bool noCancel = false;
  Layout layout = kPagesOnly;

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void StackRows();
  void RunWrite();
  bool HoldsThePointer() const { return hidden || noCancel; }

  ZODExportManager& runner_;
  HWND window_ = nullptr;
  DLString pageText_;
  bool success_ = false;
  bool captured_ = false;
  bool started_ = false;
};

}  // namespace OXU
