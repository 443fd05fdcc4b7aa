// The "Copy Changemarks" dialog: the selected changemark or all listed ones, whether images,
// hyperlinks and the bookmark page go along, and the font and image size of the Rich Text.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/win/Win.h"

namespace OXU {

class IMarkupDialogOwner;

// What the changemark panel keeps between copies.
struct ChangemarkCopyOptions {
  bool selectedOnly = false;
  bool images = true;
  bool hyperlinks = true;
  bool bookmarkPage = true;
  LOGFONTW font{};  // height: minus the size in points
  int imageSizeIndex = 0;
  double imageWidth = 0;  // inches
  double imageHeight = 0;
};

class CChangemarksCopyDlg {
 public:
  static constexpr int kTemplate = 1137;
  static constexpr int kHelp = 1138;
  static constexpr int kSelected = 1139;
  static constexpr int kAll = 1140;
  static constexpr int kImages = 1141;
  static constexpr int kHyperlinks = 1142;
  static constexpr int kBookmarkPage = 1143;
  static constexpr int kFont = 1144;
  static constexpr int kImageSize = 1145;
  static constexpr int kHelpTopic = 114;
  static constexpr unsigned kFirstImageSizeString = 1175;
  static constexpr int kImageSizes = 3;

  // The selected changemark's index in the changemark list (-1: none). A stored image-size
  // index is taken without its sign, and one beyond the list as its last entry.
  CChangemarksCopyDlg(IMarkupDialogOwner* owner, int selectedIndex, const ChangemarkCopyOptions& options);

  // IDOK or IDCANCEL; -1 when the dialog could not be made.
  intptr_t DoModal(HWND parent);
  // The choices, with the image size as 2 x (index + 1) inches each way.
  ChangemarkCopyOptions GetOptions() const;

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  void OnOk(HWND dialog);
  void ChooseFont(HWND dialog);

  IMarkupDialogOwner* owner_;
  int selectedIndex_;
  ChangemarkCopyOptions options_;
};

}  // namespace OXU
