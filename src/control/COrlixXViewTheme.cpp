// The host's theme and extension: read, kept, applied to the containers once the control is
// initialised, and the drop-down part of a declared button.
#include "control/COrlixXView.h"
#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"
#include "ui/customisation/extensibility/BuiltInThemes.h"
#include "ui/shell/ContainerCustomisation.h"

namespace OXU {

namespace {

constexpr const char16_t* kErrorSource = u"OrlixClientX.OrlixClientXView_1";

// How a theme names itself to ApplyColorCustomization.
enum ThemeSource : LONG { kThemeFile = 0, kThemeText = 1, kBuiltInThemeName = 2 };

}  // namespace

Extensibility::ImageSources COrlixXView::CustomisationImageSources() {
  return CallerUntrusted() ? Extensibility::ImageSources::kUrlsAndControlFolder : Extensibility::ImageSources::kAny;
}

HRESULT COrlixXView::ApplyColorCustomization(BSTR ColorData, LONG DataSource) {
  const char16_t* data = ColorData != nullptr ? ColorData : u"";
  // No theme changes nothing.
  if (*data == 0) return S_OK;
  if (DataSource == kThemeFile && CallerUntrusted()) return E_ACCESSDENIED;
  Extensibility::Theme incoming;
  try {
    switch (DataSource) {
      case kThemeFile:
        incoming.Read(data);
        break;
      case kThemeText:
        incoming.ReadFromString(data);
        break;
      case kBuiltInThemeName:
        if (!Extensibility::FindBuiltInTheme(ControlModule(), data, incoming))
          return com::ReportError(E_INVALIDARG, kErrorSource, u"No built-in theme bears that name");
        break;
      default:
        return E_INVALIDARG;
    }
  } catch (const System::BaseException& error) {
    // The current theme stays.
    return com::ReportError(E_INVALIDARG, kErrorSource, error.Message().c_str());
  }
  theme = incoming;
  themePending = true;
  if (initialised) ApplyPendingCustomisation();
  return S_OK;
}

HRESULT COrlixXView::EnumerateSkinNames(BSTR* Names) {
  if (Names == nullptr) return E_POINTER;
  *Names = com::Bstr(Extensibility::BuiltInThemeNames(ControlModule()).c_str()).Detach();
  return S_OK;
}

HRESULT COrlixXView::ApplyCustomButtons(BSTR ButtonData, LONG IsFile) {
  const char16_t* data = ButtonData != nullptr ? ButtonData : u"";
  // No extension changes nothing.
  if (*data == 0) return S_OK;
  if (IsFile != 0 && CallerUntrusted()) return E_ACCESSDENIED;
  auto incoming = std::make_unique<Extensibility::Extension>();
  try {
    if (IsFile != 0) {
      incoming->Read(data);
    } else {
      incoming->ReadFromString(data);
    }
  } catch (const System::BaseException& error) {
    // The current extension stays; the warning names the file it came from.
    std::u16string warning = IsFile != 0 ? std::u16string(data) + u": " : std::u16string();
    warning += error.Message();
    return com::ReportError(E_INVALIDARG, kErrorSource, warning.c_str());
  }
  extension = std::move(incoming);
  extensionPending = true;
  if (!initialised) return S_OK;
  try {
    ApplyPendingCustomisation();
  } catch (const System::BaseException& error) {
    return com::ReportError(E_INVALIDARG, kErrorSource, error.Message().c_str());
  }
  return S_OK;
}

void COrlixXView::ApplyPendingCustomisation() {
  if (themePending) {
    themePending = false;
    ApplyThemeToContainers(theme, containers, CustomisationImageSources());
    if (Window() != nullptr) InvalidateRect(Window(), nullptr, TRUE);
  }
  if (extensionPending && extension) {
    extensionPending = false;
    ApplyExtensionToContainers(*extension, delegates, containers, CustomisationImageSources());
    if (Window() != nullptr) InvalidateRect(Window(), nullptr, TRUE);
  }
}

LRESULT COrlixXView::OnCustomContextMenu(UINT, WPARAM, LPARAM controlId, BOOL&) {
  const auto xid = static_cast<int32_t>(controlId);
  const CustomButtonDrop drop =
      RunCustomButtonDrop(delegates, xid, customization.get(), containers, Window(), CustomisationImageSources());
  if (drop.outcome == CustomButtonDrop::Outcome::kDropInvoked) viewEvents.Fire_CustomButtonDropInvoked(drop.xid);
  if (drop.outcome == CustomButtonDrop::Outcome::kInvoked) viewEvents.Fire_CustomButtonInvoked(drop.xid);
  return 0;
}

}  // namespace OXU
