// The user's markup commands, which a host may take over: each runs while its command is
// available; when the host asked to handle its request, only the request event is fired (the
// two saves are the control's own again in file I/O integration mode); otherwise the control
// does the work through its automation member.
#include "control/COrlixXView.h"
#include "control/services/FileRequestKinds.h"
#include "control/services/ZODFileIO.h"
#include "ui/markup/ZODMarkupManager.h"

namespace OXU {

namespace {

void CloseEditAndStampTemplate(IOrlixClientXView_1& control) {
  LONG cancelled = 0;
  control.CloseMarkupEdit(1, &cancelled);
  control.CloseMarkupStampTemplate(1, &cancelled);
}

struct MarkupCommand {
  int command;
  int request;
  // The integration saves through the control, whoever handles the request.
  bool ownInIntegrationMode;
  void (*perform)(IOrlixClientXView_1& control);
};

constexpr MarkupCommand kMarkupCommands[] = {
    {COrlixXView::kSaveMarkupCommand, kRequestMarkupSave, true, [](IOrlixClientXView_1& c) { c.SaveMarkup(); }},
    {COrlixXView::kSaveStampTemplateCommand, kRequestSaveStampTemplate, true,
     [](IOrlixClientXView_1& c) { c.SaveMarkupStampTemplate(); }},
    {COrlixXView::kNewMarkupCommand, kRequestMarkupNew, false, [](IOrlixClientXView_1& c) { c.NewMarkup(); }},
    {COrlixXView::kConsolidateMarkupsCommand, kRequestMarkupConsolidation, false,
     [](IOrlixClientXView_1& c) { c.ConsolidateMarkups(); }},
    {COrlixXView::kNewStampTemplateCommand, kRequestNewStampTemplate, false,
     [](IOrlixClientXView_1& c) { c.NewMarkupStampTemplate(); }},
    {COrlixXView::kCloseMarkupCommand, kRequestCloseMarkupEdit, false, &CloseEditAndStampTemplate},
    {COrlixXView::kCloseStampTemplateCommand, kRequestCloseStampTemplate, false, &CloseEditAndStampTemplate},
};

}  // namespace

bool COrlixXView::RunMarkupCommand(int command) {
  for (const MarkupCommand& entry : kMarkupCommands) {
    if (entry.command != command) continue;
    if (!IsCommandAvailable(command) || !markupManager) return true;
    const bool hostTakesIt =
        fileIO && fileIO->IsHostHandled(entry.request) && !(entry.ownInIntegrationMode && integrationMode);
    if (hostTakesIt) {
      FireFileRequest(entry.request);
    } else {
      entry.perform(*this);
    }
    return true;
  }
  return false;
}

}  // namespace OXU
