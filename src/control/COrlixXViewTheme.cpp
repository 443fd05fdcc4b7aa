// The host's theme and extension: read, kept, applied to the containers once the control is
// initialised, and the drop-down part of a declared button.
#include "control/COrlixXView.h"
#include "platform/com/Bstr.h"
#include "platform/kernel/debug_output.h"
#include "ui/customisation/extensibility/BuiltInThemes.h"
#include "ui/shell/ContainerCustomisation.h"

namespace OXU {

namespace {

// How a theme names itself to ApplyColorCustomization.
enum ThemeSource : LONG { kThemeFile = 0, kThemeText = 1, kBuiltInThemeName = 2 };

// A theme or an extension that does not read, or does not apply, leaves the current one: the
// member ends quietly, as every member does, and says why in one line of the debug output.
void WarnNotApplied(const std::u16string& what, const std::u16string& reason) {
  OutputDebugStringW((what + u" was not applied: " + reason + u"\n").c_str());
}

}  // namespace

// Asked when a theme or extension is applied, not when it is read, so one that waited for the
// initialisation gets the sources allowed at that later moment.
Extensibility::ImageSources COrlixXView::CustomisationImageSources() {
  return CallerUntrusted() ? Extensibility::ImageSources::kUrlsAndControlFolder : Extensibility::ImageSources::kAny;
}

HRESULT COrlixXView::ApplyColorCustomization(BSTR ColorData, LONG DataSource) {
  const char16_t* data = ColorData != nullptr ? ColorData : u"";
  // No theme changes nothing.
  if (*data == 0) return S_OK;
  // Only the file source is refused, and this is the one failure code given here. Theme text and
  // built-in names stay open to every caller, and their errors end in S_OK.
  if (DataSource == kThemeFile && CallerUntrusted()) return E_ACCESSDENIED;
  // Read into a local first: an exception halfway through leaves the kept theme as it was.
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
        if (!Extensibility::FindBuiltInTheme(ControlModule(), data, incoming)) {
          WarnNotApplied(u"The theme " + std::u16string(data), u"no built-in theme bears that name");
          return S_OK;
        }
        break;
      default:
        WarnNotApplied(u"The theme", u"its source is none of file, text or built-in name");
        return S_OK;
    }
  } catch (const System::BaseException& error) {
    WarnNotApplied(DataSource == kThemeFile ? u"The theme file " + std::u16string(data) : u"The theme text",
                   error.Message());
    return S_OK;
  }
  theme = incoming;
  // Before the initialisation the theme just waits. A second one arriving meanwhile replaces the
  // first, and only the last is applied.
  themePending = true;
  if (initialised) ApplyPendingCustomisation();
  return S_OK;
}

// The string is detached from its wrapper, so it belongs to the caller, who frees it. A null Names
// is accepted and nothing is built.
HRESULT COrlixXView::EnumerateSkinNames(BSTR* Names) {
  if (Names == nullptr) return S_OK;
  *Names = com::Bstr(Extensibility::BuiltInThemeNames(ControlModule()).c_str()).Detach();
  return S_OK;
}

HRESULT COrlixXView::ApplyCustomButtons(BSTR ButtonData, LONG IsFile) {
  const char16_t* data = ButtonData != nullptr ? ButtonData : u"";
  // No extension changes nothing.
  if (*data == 0) return S_OK;
  if (IsFile != 0 && CallerUntrusted()) return E_ACCESSDENIED;
  const std::u16string what = IsFile != 0 ? u"The extension file " + std::u16string(data) : u"The extension text";
  auto incoming = std::make_unique<Extensibility::Extension>();
  try {
    if (IsFile != 0) {
      incoming->Read(data);
    } else {
      incoming->ReadFromString(data);
    }
  } catch (const System::BaseException& error) {
    WarnNotApplied(what, error.Message());
    return S_OK;
  }
  // The earlier extension is destroyed here, after the new one has been read completely. A failed
  // read returns above and keeps it.
  extension = std::move(incoming);
  extensionPending = true;
  if (!initialised) return S_OK;
  try {
    ApplyPendingCustomisation();
  } catch (const System::BaseException& error) {
    WarnNotApplied(what, error.Message());
  }
  return S_OK;
}

// Applies what is pending, theme before extension, and does nothing when neither is. Both may have
// been set before the initialisation; one call then handles both.
void COrlixXView::ApplyPendingCustomisation() {
  if (themePending) {
    themePending = false;
    ApplyThemeToContainers(theme, containers, CustomisationImageSources());
    if (Window() != nullptr) InvalidateRect(Window(), nullptr, TRUE);
  }
  if (extensionPending && extension) {
    // Cleared before the work, so an extension that throws while being applied is not tried again
    // by the next call, for instance by one that only brings a theme.
    extensionPending = false;
    ApplyExtensionToContainers(*extension, delegates, containers, CustomisationImageSources());
    if (Window() != nullptr) InvalidateRect(Window(), nullptr, TRUE);
  }
}

LRESULT COrlixXView::OnCustomContextMenu(UINT, WPARAM, LPARAM controlId, BOOL&) {
  const auto xid = static_cast<int32_t>(controlId);
  const CustomButtonDrop drop =
      RunCustomButtonDrop(delegates, xid, customization.get(), containers, Window(), CustomisationImageSources());
  // The outcome is a single value, so at most one of the two events fires, and any other outcome
  // fires none. The event carries the xid of the drop result, not the one that came with the
  // message.
  if (drop.outcome == CustomButtonDrop::Outcome::kDropInvoked) viewEvents.Fire_CustomButtonDropInvoked(drop.xid);
  if (drop.outcome == CustomButtonDrop::Outcome::kInvoked) viewEvents.Fire_CustomButtonInvoked(drop.xid);
  return 0;
}

}  // namespace OXU
