/*
 * Serves the information bar and the about panel through one object, since both interfaces need
 * much the same of the control. Most answers pass straight through; the integration texts come
 * from automation getters and go through Answered, which turns their strings into DLString.
 */
#include "control/ControlInfoAndSplashOwner.h"

#include "control/COrlixXView.h"
#include "generator/ModuleFolders.h"
#include "platform/com/Bstr.h"

namespace OXU {
namespace {

// The getter hands over a string that the caller must free, so it is copied first and released
// after. The length comes from the string itself rather than from a search for a terminator. A
// failure and a null string both give an empty answer.
DLString Answered(HRESULT (IOrlixClientXView_1::*getter)(BSTR*), COrlixXView& control) {
  BSTR text = nullptr;
  IOrlixClientXView_1& automation = control;
  if (FAILED((automation.*getter)(&text)) || text == nullptr) return DLString();
  DLString answer(text, static_cast<int>(SysStringLen(text)));
  SysFreeString(text);
  return answer;
}

}  // namespace

bool ControlInfoAndSplashOwner::IsDocumentLoaded() const { return control_.documentOpen; }
DLString ControlInfoAndSplashOwner::GetDocumentTitle() const { return control_.GetDocumentTitle(false); }
void ControlInfoAndSplashOwner::DisplayHelpTopic(int topic) { control_.DisplayHelpTopic(topic); }
bool ControlInfoAndSplashOwner::IsSplashShowing() const { return control_.splashShown; }
void ControlInfoAndSplashOwner::ShowSplash() { control_.ShowSplash(); }
void ControlInfoAndSplashOwner::HideSplash() { control_.HideSplash(); }
DLString ControlInfoAndSplashOwner::BuildProductInfoQuery(int page) { return control_.BuildProductInfoQuery(page); }
void ControlInfoAndSplashOwner::LaunchHyperlink(const DLString& address) { control_.LaunchHyperlink(address, false); }
// The namespace is needed: the bare name would find this method, which takes no argument.
DLString ControlInfoAndSplashOwner::GetModuleFolder() const { return OXU::GetModuleFolder(ControlModule()); }
DLString ControlInfoAndSplashOwner::GetBuildNumberText() const { return control_.versionString; }
DLString ControlInfoAndSplashOwner::GetProductTitle() const { return DLString(kProductName); }

DLString ControlInfoAndSplashOwner::GetIntegrationDescription() {
  return Answered(&IOrlixClientXView_1::get_IntegrationDescription, control_);
}

DLString ControlInfoAndSplashOwner::GetIntegrationVersionInfo() {
  return Answered(&IOrlixClientXView_1::get_IntegrationVersionInfo, control_);
}

}  // namespace OXU
