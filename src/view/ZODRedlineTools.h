// The markup tools the markup controller owns: one object per tool id, each knowing the kind of
// markup it makes (which decides the properties that apply to it). The tools take the pointer
// through the text selection they share with the select tool; what each one draws and creates
// arrives tool by tool; the select-and-edit tool has its own files (ZODRedlineEditTool.h).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/wintypes.h"
#include "view/ZODSelectionTools.h"

namespace OXU {

class ZODRedlineTool : public ZODSourceDocSelectTextTool {
 public:
  // `markupType` 0: the tool makes no markup of its own.
  ZODRedlineTool(int toolId, int cursorId, int32_t markupType);

  // The properties of the markup kind the tool makes.
  int GetPropertyMask() const override;
  // Between the press that starts a markup and the event that finishes it.
  virtual bool IsInOperation() const { return IsLeftDown() || IsRightDown(); }
  // Whether a value handed through the controller restarts the tool; none does yet.
  virtual bool AcceptsValue(int /*value*/) const { return false; }
  // Forgets any operation begun.
  virtual void Reset() {}
  int32_t GetMarkupType() const { return markupType_; }

 private:
  int32_t markupType_;
};

// A tool id, its cursor and the kind of markup the tool makes.
struct RedlineToolEntry {
  int toolId;
  int cursorId;
  int32_t markupType;
};

// The 41 markup tools in the order they are made.
const std::vector<RedlineToolEntry>& RedlineToolTable();
// The tools of the table but the measurement tools (ZODRedlineMeasureTools.h), configured, for
// the controller.
std::vector<std::unique_ptr<ZODRedlineTool>> MakeRedlineTools(ZODController* controller);

}  // namespace OXU
