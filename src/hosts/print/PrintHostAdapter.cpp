/*
 * Answers the print right from the view and keeps the name of a refusing printer as UTF-8.
 */
#include "hosts/print/PrintHostAdapter.h"

#include "markup/model/CRedlineableDisplayListApp.h"
#include "platform/kernel/utf16_path.h"
#include "view/ZODController.h"
#include "view/ZODView.h"

namespace printhost {

OXU::CDisplayListApp* PrintHostAdapter::GetApp() { return &app_; }

bool PrintHostAdapter::MayPrint() { return view_.IsRightGranted(OXU::ZODController::kRightPrint); }

// Each refusal overwrites the one before, so RefusedBy gives the last.
void PrintHostAdapter::ReportJobRefused(const OXU::DLString& printer) {
  refusedBy_ = kernel::ToUtf8(std::u16string_view(printer.GetData(), static_cast<size_t>(printer.GetLength())));
}

}  // namespace printhost
