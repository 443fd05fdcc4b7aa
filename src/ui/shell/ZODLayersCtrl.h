// The modal dialog "Set Visible Layers": the current page's layers in a check-box list, with
// buttons that show all, hide all and restore the document's defaults. Every change is applied
// to the view at once; closing keeps what was applied (there is no undo).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/DLString.h"
#include "platform/win/Win.h"
#include "ui/shell/ILayersOwner.h"

namespace OXU {

class ZODLayersCtrl {
 public:
  static constexpr int kTemplate = 108;
  static constexpr int kList = 234, kShowAll = 238, kHideAll = 239, kRestoreDefaults = 240, kHelp = 241;
  static constexpr int kHelpTopic = 72;

  explicit ZODLayersCtrl(ILayersOwner* owner) : owner_(owner) {}

  // IDOK or IDCANCEL as the dialog ended; -1 when it could not be made.
  intptr_t DoModal(HWND parent);

 private:
  // One row's layer: its visibility as last set or read, the document's default, and its id.
  struct LayerRecord {
    bool visible = false;
    bool defaultVisible = false;
    int layer = 0;
  };

  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void FillLayerList();
  void AddLayerItem(const DLString& name, int row, bool visible, LayerRecord* record);
  int MeasureItemText(const DLString& name) const;
  void OnItemChanged(int row, UINT newState);
  // Every row to the visibility the choice gives it.
  template <class Choose>
  void SetAll(Choose choose);
  LayerRecord* RecordOf(int row) const;
  void Apply(const LayerRecord& record);

  ILayersOwner* owner_;
  HWND window_ = nullptr;
  HWND list_ = nullptr;
  int checkBoxWidth_ = 16;
  std::vector<std::unique_ptr<LayerRecord>> records_;
};

}  // namespace OXU
