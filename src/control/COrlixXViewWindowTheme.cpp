// The look the control's window opens with: the first built-in theme, then the user's own theme
// file from the settings folder when there is one.
#include "control/COrlixXView.h"
#include "control/services/CControlParameters.h"
#include "platform/kernel/debug_output.h"
#include "platform/kernel/files.h"
#include "ui/customisation/extensibility/BuiltInThemes.h"

namespace OXU {

namespace {

constexpr const char16_t* kUserThemeFile = u"OrlixClientTheme.xml";

}  // namespace

void COrlixXView::LoadWindowTheme() {
  Extensibility::Theme builtIn;
  if (Extensibility::LoadBuiltInTheme(ControlModule(), Extensibility::kFirstBuiltInTheme, builtIn)) {
    theme = builtIn;
    themePending = true;
  }
  if (!parameters) return;
  DLString path = parameters->GetSettingsFolder();
  if (path.GetLength() == 0) return;
  if (path.GetAt(path.GetLength() - 1) != u'/' && path.GetAt(path.GetLength() - 1) != u'\\') path += u"/";
  path += kUserThemeFile;
  if (GetFileAttributesW(path.GetData()) == INVALID_FILE_ATTRIBUTES) return;
  Extensibility::Theme own;
  try {
    own.Read(path.GetData());
  } catch (const System::BaseException& error) {
    // A theme file that does not read leaves the built-in theme; the control opens as usual.
    const std::u16string warning = u"The theme file " + std::u16string(path.GetData()) + u" was not applied: " +
                                   error.Message() + u"\n";
    OutputDebugStringW(warning.c_str());
    return;
  }
  theme = own;
  themePending = true;
}

}  // namespace OXU
