// The automatic blockout tool: over a markup it is the edit tool (select, move, resize); over
// the page's text it selects text, and at the release the host blocks out every occurrence of
// the selected text (a double click blocks out the word it selects).
#pragma once

#include "view/ZODRedlineEditTool.h"

namespace OXU {

class CRedlineCreate_AutoBlockoutTool : public ZODRedlineEditTool {
 public:
  // The tool's own cursor, shown as the edit tool's default one.
  static constexpr int kOwnCursor = 59;
  static constexpr int kEditCursor = 11;

  CRedlineCreate_AutoBlockoutTool(int toolId, int cursorId, int32_t markupType);

  // The blockouts' redaction colour and edges, which the blockouts it makes take.
  int GetPropertyMask() const override { return 0x600000; }
  void Attach(ZODViewState* state) override;
  void Detach() override;
  int GetCursorId() const override;
  void OnLButtonDown() override;
  void OnLButtonDrag() override;
  void OnLButtonUp() override;
  void OnLButtonDblClk() override;
  bool IsTextMode() const { return textMode_; }

 private:
  // The pointer is on the page's text and on no handle or editable markup.
  bool OverText() const;
  void ClearTextSelection();

  bool textMode_ = false;
};

}  // namespace OXU
