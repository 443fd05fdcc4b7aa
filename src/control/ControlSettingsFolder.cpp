// The folder of the control's persisted settings, chosen by its host before the window exists.
#include <string>

#include "control/ControlOwnOperations.h"

#include "control/COrlixXView.h"
#include "control/ControlMeasurementHost.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODTriadManager.h"
#include "platform/com/ErrorInfo.h"
#include "platform/kernel/files.h"
#include "ui/tasks/MeasurementManager.h"

namespace OXU {

namespace {

constexpr const char16_t* kSource = u"OrlixClientX.OrlixClientXView_1";
// Longer paths than the system's file calls take (PATH_MAX) are refused before any is tried.
constexpr int kLongestPath = 4095;

}  // namespace

HRESULT SetSettingsFolder(COrlixXView& control, const char16_t* folder) {
  // The window's children have read the settings by then; they would not read them again.
  if (control.windowCreated)
    return com::ReportError(E_UNEXPECTED, kSource, u"The settings folder is chosen before the window exists.");
  DLString path(folder != nullptr ? folder : u"");
  if (path.GetLength() == 0) return com::ReportError(E_INVALIDARG, kSource, u"No settings folder was given.");
  if (path.GetLength() > kLongestPath)
    return com::ReportError(E_INVALIDARG, kSource, u"The settings folder's path is too long.");
  const DWORD attributes = GetFileAttributesW(path.GetData());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return com::ReportError(E_INVALIDARG, kSource, u"There is no settings folder of that name.");
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    return com::ReportError(E_INVALIDARG, kSource, u"The settings folder's path names a file.");
  CControlParameters* parameters = control.parameters.get();
  if (parameters == nullptr || !control.triadManager)
    return com::ReportError(E_UNEXPECTED, kSource, u"The control is not made yet.");
  if (!path.EndsWith(u"/") && !path.EndsWith(u"\\")) path += u"/";

  // What the user changed since the settings were read goes to the folder it came from first,
  // and the new manager starts from the old one's options, so that a folder without settings
  // (or settings that are not persisted) drops no calibration or scale. The old manager leaves
  // the settings store before the new one joins it under the same name.
  parameters->WritePersistedSettings();
  std::unique_ptr<MeasurementManager>& manager = control.measurementManager;
  const MeasurementOptions kept = manager ? MeasurementOptions(*manager) : MeasurementOptions();
  manager.reset();
  manager = std::make_unique<MeasurementManager>(nullptr, nullptr, control.measurementHost.get());
  static_cast<MeasurementOptions&>(*manager) = kept;
  // The folder is the host's own from here; settings that are persisted are read from it. A
  // host that turned persisting off reads none, and its choice stays.
  parameters->SetParameter(u"usersettingspath", path);
  if (parameters->GetValue(DLString(u"persistusersettings")).flag) parameters->BeginPersistedSettings();
  control.triadManager->GetApp().Attach(control.GetUICallback(), true);
  manager->UpdateChildren();
  return S_OK;
}

}  // namespace OXU
