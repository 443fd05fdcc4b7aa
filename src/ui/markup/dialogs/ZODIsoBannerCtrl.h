// The banner and watermark dialog: the watermark and the twelve positions of the print or the
// publish set, and in print mode also the screen watermark and banner, each edited line by line
// in a tree. Texts the document fixes show locked and cannot be edited. Apply and OK write the
// texts whose lines were filled into the application's banners; Clear All empties every
// editable text.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"
#include "platform/win/Win.h"
#include "platform/win/controls/CommonControls.h"
#include "ui/markup/dialogs/CTokenTextEdit.h"
#include "ui/shell/COX2DControlContainer.h"

namespace OXU {

class IMarkupDialogOwner;
class ZODBannerSet;
class ZODIsoBanners;
struct BannerLine;

class ZODIsoBannerCtrl : public COX2DControlContainer {
 public:
  static constexpr int kTemplate = 143;
  static constexpr int kApply = 328;
  static constexpr int kList = 329;
  static constexpr int kClearAll = 330;
  static constexpr int kFont = 331;
  static constexpr int kTree = 332;
  static constexpr int kHelp = 333;
  static constexpr int kOk = 334;
  static constexpr int kListText = 376;
  // Posted to start editing the remembered line.
  static constexpr UINT kMessageEditLine = 1144;
  static constexpr int kLinesPerText = 10;
  static constexpr int kMaxLabel = 255;
  // The images and item data of the tree's items.
  static constexpr int kNodeItem = 0;
  static constexpr int kEditableLine = 1;
  static constexpr int kLockedLine = 2;
  static constexpr INT_PTR kResultOk = -1;
  static constexpr INT_PTR kResultCancel = 2;

  // Shows `source` and writes `target` (the application's banners), the print or publish set
  // by `printMode`.
  ZODIsoBannerCtrl(HWND parent, IMarkupDialogOwner* owner, const ZODIsoBanners& source, bool printMode,
                   ZODIsoBanners& target);
  ~ZODIsoBannerCtrl() override;

  // kResultOk after OK, kResultCancel after Cancel; -1 also when the dialog could not be made.
  INT_PTR DoModal();
  HWND GetHwnd() const override { return window_; }

 private:
  // One text of the tree: its node, where it is read from and written to, and how many lines
  // it has.
  struct Node {
    unsigned label;
    const BannerLine* source;
    BannerLine* target;
    bool screen;  // a screen text marks the configuration changed, the others the set
    int lines;
    HTREEITEM item = nullptr;
  };

  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  bool OnCommand(int id);
  LRESULT OnNotify(const NMHDR& header);
  void OnInitDialog();
  void BuildTree();
  void FillTree();
  // Nothing for an empty text; else its lines (at most ten) go into the node's line items.
  void SetNodeLines(const Node& node, const DLString& text, bool editable);
  // The node's editable lines (or all of them) joined by line feeds; false, with an empty text,
  // when none held more than the blank mark.
  bool GetNodeText(const Node& node, bool allLines, DLString& text) const;
  void ApplyChanges();
  void OnClearAll();
  void RefillLockedTexts();
  void OnToggleList();
  DLString BuildListText() const;
  void OnFont();
  HTREEITEM InsertItem(HTREEITEM parent, const DLString& label, int kind);
  void SetItem(HTREEITEM item, const DLString& label, int kind);
  LPARAM ItemData(HTREEITEM item) const;
  DLString ItemLabel(HTREEITEM item) const;
  void RememberAndEdit(HTREEITEM item, bool onlyEditable);

  IMarkupDialogOwner* owner_;
  const ZODIsoBanners& source_;
  ZODIsoBanners& target_;
  bool printMode_;
  const ZODBannerSet& sourceSet_;
  ZODBannerSet& targetSet_;
  std::vector<Node> nodes_;
  HWND parent_;
  HWND window_ = nullptr;
  HWND tree_ = nullptr;
  HIMAGELIST images_ = nullptr;
  bool clearPending_ = false;
  bool listMode_ = false;
  bool locked_ = false;
  HTREEITEM remembered_ = nullptr;
  CTokenTextEdit lineEditor_;
  DLString tooltip_;
};

}  // namespace OXU
