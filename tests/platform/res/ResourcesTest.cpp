// Resources as modules carry them: the viewer's strings, the test server's files and dialog,
// and the viewer's combo boxes of each kind made from its dialogs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"
#include "platform/res/Resources.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace {

class Library {
 public:
  explicit Library(const char* path) : module_(LoadLibraryW(kernel::FromUtf8(path).c_str())) {}
  ~Library() {
    if (module_) FreeLibrary(module_);
  }
  HMODULE Get() const { return module_; }

 private:
  HMODULE module_;
};

std::string Bytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
  const HRSRC found = FindResourceW(module, name, type);
  if (found == nullptr) return {};
  const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
  return std::string(data, SizeofResource(module, found));
}

TEST(Resources, TheViewerHasItsStrings) {
  Library viewer(OXU_VIEWER_LIBRARY);
  ASSERT_NE(viewer.Get(), nullptr);
  char16_t buffer[64];
  EXPECT_EQ(LoadStringW(viewer.Get(), 180, buffer, 64), 14);
  EXPECT_EQ(std::u16string(buffer), u"No File Loaded");
  EXPECT_EQ(res::LoadString(viewer.Get(), 382), u"No Error");
  EXPECT_EQ(res::LoadString(viewer.Get(), 716), u"EN");

  // A short buffer gets the start of the text; size 0 asks for the text itself.
  EXPECT_EQ(LoadStringW(viewer.Get(), 180, buffer, 3), 2);
  EXPECT_EQ(std::u16string(buffer), u"No");
  const char16_t* text = nullptr;
  EXPECT_EQ(LoadStringW(viewer.Get(), 382, reinterpret_cast<LPWSTR>(&text), 0), 8);
  EXPECT_EQ(std::u16string(text, 8), u"No Error");

  // Missing strings are empty: in a block that exists, and in one that does not.
  buffer[0] = u'x';
  EXPECT_EQ(LoadStringW(viewer.Get(), 183, buffer, 64), 0);
  EXPECT_EQ(buffer[0], u'\0');
  EXPECT_EQ(LoadStringW(viewer.Get(), 60000, buffer, 64), 0);

  // The templates of its dialogs are there by number, and nothing of another type.
  EXPECT_NE(FindResourceW(viewer.Get(), MAKEINTRESOURCEW(267), RT_DIALOG), nullptr);
  EXPECT_NE(FindResourceW(viewer.Get(), u"#3419", RT_DIALOG), nullptr);
  EXPECT_EQ(FindResourceW(viewer.Get(), MAKEINTRESOURCEW(267), RT_MENU), nullptr);
}

TEST(Resources, FilesKeepTheirBytes) {
  Library server(OXU_TEST_SERVER);
  ASSERT_NE(server.Get(), nullptr);
  const std::string theme = Bytes(server.Get(), MAKEINTRESOURCEW(3500), u"THEME");
  EXPECT_TRUE(theme.starts_with("\xEF\xBB\xBF<?xml")) << theme;
  EXPECT_EQ(Bytes(server.Get(), MAKEINTRESOURCEW(3500), u"theme"), theme);  // type names without case

  testsupport::ScratchFolder scratch;
  const std::string png = Bytes(server.Get(), MAKEINTRESOURCEW(1), u"PNG");
  ASSERT_FALSE(png.empty());
  testsupport::WriteBytes(scratch.Native("ink.png"), png);
  const std::string report = testsupport::CommandOutput("pngcheck " + scratch.Native("ink.png") + " 2>&1");
  if (report.empty()) GTEST_SKIP() << "pngcheck (package pngcheck) is missing";
  EXPECT_TRUE(report.starts_with("OK:")) << report;

  EXPECT_EQ(res::LoadString(server.Get(), 2), u"Tab\there, line\nbreak, \u00e9 and \\");
  // The program has no table of its own.
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(1), u"PNG"), nullptr);
}

// Reads the fields of a DLGTEMPLATEEX as the dialog manager does.
class TemplateReader {
 public:
  explicit TemplateReader(std::string bytes) : bytes_(std::move(bytes)) {}
  uint16_t Word() {
    uint16_t v = 0;
    std::memcpy(&v, bytes_.data() + at_, 2);
    at_ += 2;
    return v;
  }
  uint32_t Dword() {
    const uint32_t low = Word();
    return low | (uint32_t{Word()} << 16);
  }
  std::u16string Text() {
    std::u16string text;
    for (uint16_t c; (c = Word()) != 0;) text.push_back(c);
    return text;
  }
  void Align() { at_ = (at_ + 3) & ~size_t{3}; }

 private:
  std::string bytes_;
  size_t at_ = 0;
};

TEST(Resources, DialogsAreBinaryTemplates) {
  Library server(OXU_TEST_SERVER);
  TemplateReader t(Bytes(server.Get(), MAKEINTRESOURCEW(267), RT_DIALOG));
  EXPECT_EQ(t.Word(), 1);
  EXPECT_EQ(t.Word(), 0xFFFF);
  t.Dword();                        // help id
  EXPECT_EQ(t.Dword(), 0u);         // extended style
  EXPECT_EQ(t.Dword(), 0x80C800C0u);  // popup, caption, sysmenu, modal frame, set font
  EXPECT_EQ(t.Word(), 4);           // items
  EXPECT_EQ(t.Word(), 0);
  EXPECT_EQ(t.Word(), 0);
  EXPECT_EQ(t.Word(), 243);
  EXPECT_EQ(t.Word(), 60);
  EXPECT_EQ(t.Word(), 0);           // no menu
  EXPECT_EQ(t.Word(), 0);           // the dialog class
  EXPECT_EQ(t.Text(), u"Question");
  EXPECT_EQ(t.Word(), 8);           // points
  EXPECT_EQ(t.Word(), 400);
  EXPECT_EQ(t.Word(), 0x0100);      // not italic, default character set
  EXPECT_EQ(t.Text(), u"MS Shell Dlg");
  t.Align();
  t.Dword();
  EXPECT_EQ(t.Dword(), 0u);
  EXPECT_EQ(t.Dword(), 0x50010001u);  // child, visible, tab stop, default push button
  EXPECT_EQ(t.Word(), 40);
  EXPECT_EQ(t.Word(), 37);
  EXPECT_EQ(t.Word(), 50);
  EXPECT_EQ(t.Word(), 14);
  EXPECT_EQ(t.Dword(), 1u);
  EXPECT_EQ(t.Word(), 0xFFFF);
  EXPECT_EQ(t.Word(), 0x0080);      // BUTTON
  EXPECT_EQ(t.Text(), u"Yes");
  EXPECT_EQ(t.Word(), 0);           // no creation data
}

INT_PTR QuietProcedure(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// A combo box's kind word replaces the default kind: a drop-down keeps its edit field, in which
// the user types a reason or a search text, and a drop-down list has none.
TEST(Resources, ComboBoxesHaveTheKindTheirDialogNames) {
  Library viewer(OXU_VIEWER_LIBRARY);
  ASSERT_NE(viewer.Get(), nullptr);
  const struct {
    int dialog, item;
    DWORD kind;
    bool autoScroll;
  } cases[] = {
      {1200, 1238, CBS_DROPDOWN, true},      // a script's reasons
      {2861, 2548, CBS_DROPDOWN, true},      // the changemark search
      {2975, 2563, CBS_DROPDOWNLIST, false},  // a reply's type
  };
  // The changemark panel's dialog is a child window.
  HWND parent = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 400, 400, nullptr, nullptr, nullptr, nullptr);
  for (const auto& c : cases) {
    HWND dialog = CreateDialogParamW(viewer.Get(), MAKEINTRESOURCEW(c.dialog), parent, &QuietProcedure, 0);
    ASSERT_NE(dialog, nullptr) << c.dialog;
    HWND combo = GetDlgItem(dialog, c.item);
    ASSERT_NE(combo, nullptr) << c.item;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(combo, GWL_STYLE));
    EXPECT_EQ(style & CBS_DROPDOWNLIST, c.kind) << c.item;
    EXPECT_EQ((style & CBS_AUTOHSCROLL) != 0, c.autoScroll) << c.item;
    EXPECT_EQ(style & CBS_OEMCONVERT, 0u) << c.item;
    EXPECT_EQ(GetWindow(combo, GW_CHILD) != nullptr, c.kind == CBS_DROPDOWN) << c.item;
    DestroyWindow(dialog);
  }
  DestroyWindow(parent);
}

}  // namespace
