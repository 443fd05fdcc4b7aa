// The host's sets of hidden and disabled controls and switched-off shortcuts, the command
// states it reads, its restrictions of the document rights, and the view pins and history.
#include "control/COrlixXView.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/services/ZODTriadManager.h"
#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/extensibility/LegacyUIAdjustment.h"
#include "ui/customisation/extensibility/SystemExceptions.h"

namespace OXU {

namespace {

// The commands of the view-pin and history members.
constexpr int kViewPinCountCommand = 196;
constexpr int kAddViewPinCommand = 197;
constexpr int kNextViewPinCommand = 198;
constexpr int kPreviousViewPinCommand = 199;
constexpr int kClearViewPinsCommand = 200;
constexpr int kBackViewCommand = 201;
constexpr int kForwardViewCommand = 202;
constexpr int kGoToViewPinCommand = 207;
constexpr int kSaveViewStatesCommand = 208;

LONG AsLong(bool value) { return value ? 1 : 0; }

// Shift is folded into the id by adding kAcceleratorShift, so a key with Shift and the same key
// without it are switched separately. Getter and setter must both build the id here to meet in the
// same entry.
int32_t AcceleratorId(LONG key, LONG shift) { return key + (shift != 0 ? kAcceleratorShift : 0); }

// Built getters answer S_OK on every path, a missing out pointer included.
HRESULT GetFlag(LONG* result, bool value) {
  if (result != nullptr) *result = AsLong(value);
  return S_OK;
}

// The step runs only while its command is available; the member answers S_OK either way.
template <class Step>
HRESULT WhileAvailable(const CUICustomizationManager& manager, int command, Step step) {
  // The step runs before this function returns, which is why a caller's lambda may capture its
  // arguments by reference, as GoToViewPin does.
  if (manager.IsCommandEnabled(command)) step();
  return S_OK;
}

}  // namespace

HRESULT COrlixXView::CtrlDisplayed(LONG ctrlID, LONG* pVal) {
  return GetFlag(pVal, !customization->IsCtrlHidden(ctrlID));
}

HRESULT COrlixXView::DisplayCtrl(LONG ctrlID, LONG show) {
  // The host says "show" but the set records what is hidden, so the value is turned round: 0 hides
  // the control, anything else shows it.
  customization->SetCtrlHidden(ctrlID, show == 0);
  // The set alone changes nothing on screen; this brings the controls in line with it at once.
  UpdateControlVisibility();
  return S_OK;
}

HRESULT COrlixXView::CtrlEnabled(LONG ctrlID, LONG* pVal) {
  return GetFlag(pVal, !customization->IsCtrlDisabled(ctrlID));
}

HRESULT COrlixXView::EnableCtrl(LONG ctrlID, LONG enable) {
  // Reversed as in DisplayCtrl: the set holds the disabled controls, so 0 adds to it.
  customization->SetCtrlDisabled(ctrlID, enable == 0);
  UpdateControlVisibility();
  return S_OK;
}

HRESULT COrlixXView::AcceleratorKeyEnabled(LONG KeyID, LONG Shift, LONG* pVal) {
  return GetFlag(pVal, customization->IsAcceleratorKeyEnabled(AcceleratorId(KeyID, Shift)));
}

HRESULT COrlixXView::EnableAcceleratorKey(LONG KeyID, LONG Shift, LONG enable) {
  customization->SetAcceleratorKeyEnabled(AcceleratorId(KeyID, Shift), enable != 0);
  return S_OK;
}

HRESULT COrlixXView::ApplyUIAdjustment(BSTR AdjustData, LONG IsFile) {
  const char16_t* data = AdjustData != nullptr ? AdjustData : u"";
  // No adjustment adjusts nothing.
  if (*data == 0) return S_OK;
  // The check applies only when AdjustData names a file; adjustment text handed over directly is
  // read for every caller. An empty AdjustData has already answered S_OK by now, whoever calls.
  if (IsFile != 0 && CallerUntrusted()) return E_ACCESSDENIED;
  // The data is read into this local object first and applied only after the whole of it has been
  // read, so a read that throws leaves the customization as it was.
  Extensibility::LegacyUIAdjustment adjustment;
  try {
    if (IsFile != 0) {
      adjustment.Read(data);
    } else {
      adjustment.ReadFromString(data);
    }
  } catch (const System::BaseException& error) {
    // The exception must not cross the COM boundary, so it becomes E_INVALIDARG with its message
    // as the error text for the host.
    return com::ReportError(E_INVALIDARG, u"OrlixClientX.OrlixClientXView_1", error.Message().c_str());
  }
  customization->ApplyAdjustment(adjustment);
  LayoutChildWindows();
  return S_OK;
}

// Builds the getter and setter for one field of the local rights. Without rights information the
// getter answers 0 with S_OK, while the setter answers E_UNEXPECTED because it has nowhere to keep
// the value.
#define OXU_LOCAL_RIGHT(Name, field)                                   \
  HRESULT COrlixXView::get_KL##Name##Enabled(LONG* result) {           \
    return GetFlag(result, rightsInfo && rightsInfo->Local().field);   \
  }                                                                    \
  HRESULT COrlixXView::put_KL##Name##Enabled(LONG value) {             \
    if (!rightsInfo) return E_UNEXPECTED;                              \
    rightsInfo->Local().field = value != 0;                            \
    return S_OK;                                                       \
  }
// Expands to get_KLMeasurementEnabled and put_KLMeasurementEnabled, both working on
// Local().measurement. Another right needs one more such line before the #undef.
OXU_LOCAL_RIGHT(Measurement, measurement)
#undef OXU_LOCAL_RIGHT

HRESULT COrlixXView::get_NumberOfViewPins(INT* result) {
  // While the count command is disabled the answer is 0, even if pins exist.
  if (result != nullptr)
    *result = customization->IsCommandEnabled(kViewPinCountCommand) ? viewStates->GetViewPinCount() : 0;
  return S_OK;
}

HRESULT COrlixXView::AddViewPin() {
  return WhileAvailable(*customization, kAddViewPinCommand, [this] { viewStates->AddViewPin(); });
}

HRESULT COrlixXView::NextViewPin() {
  return WhileAvailable(*customization, kNextViewPinCommand, [this] { viewStates->NextViewPin(); });
}

HRESULT COrlixXView::PreviousViewPin() {
  return WhileAvailable(*customization, kPreviousViewPinCommand, [this] { viewStates->PreviousViewPin(); });
}

HRESULT COrlixXView::ClearViewPins() {
  return WhileAvailable(*customization, kClearViewPinsCommand, [this] { viewStates->ClearViewPins(); });
}

HRESULT COrlixXView::BackView() {
  return WhileAvailable(*customization, kBackViewCommand, [this] { viewStates->BackView(); });
}

HRESULT COrlixXView::ForwardView() {
  return WhileAvailable(*customization, kForwardViewCommand, [this] { viewStates->ForwardView(); });
}

HRESULT COrlixXView::GetViewPinsInfo(INT* NumPins, INT* CurrentPinIndex) {
  // Unlike get_NumberOfViewPins, this asks for no command, so it gives the real count even when
  // that member answers 0. Either out pointer may be null if the caller wants just the other
  // value.
  if (NumPins != nullptr) *NumPins = viewStates->GetViewPinCount();
  if (CurrentPinIndex != nullptr) *CurrentPinIndex = viewStates->GetPinPosition();
  return S_OK;
}

HRESULT COrlixXView::GetAutoSavedViewStateInfo(INT* NumViewStates, INT* CurrentViewStateIndex) {
  // The same pattern for the automatically kept history, the entries that RecordViewHistory adds.
  if (NumViewStates != nullptr) *NumViewStates = viewStates->GetHistoryCount();
  if (CurrentViewStateIndex != nullptr) *CurrentViewStateIndex = viewStates->GetHistoryPosition();
  return S_OK;
}

HRESULT COrlixXView::GoToViewPin(INT PinIndex) {
  // PinIndex goes on unchanged; no range is checked at this level.
  return WhileAvailable(*customization, kGoToViewPinCommand, [&] { viewStates->GoToViewPin(PinIndex); });
}

void COrlixXView::RecordViewHistory() {
  // Not during a drag, nor while the view animates towards its next place.
  const HWND capture = GetCapture();
  // Mouse capture held by the control's window or its drawing window means a drag is under way
  // there. Capture held by another window doesn't stop the recording.
  if (capture != nullptr && (capture == Window() || (documentDrawingWnd && capture == documentDrawingWnd->GetHwnd())))
    return;
  if (!documentOpen || !customization->IsCommandEnabled(kSaveViewStatesCommand)) return;
  const ZODView* view = triadManager->GetView();
  // Skipping the animated frames keeps places the view merely passes through out of the history
  // that BackView and ForwardView step through.
  if (view == nullptr || view->IsAnimating()) return;
  viewStates->AddHistoryEntry();
}

}  // namespace OXU
