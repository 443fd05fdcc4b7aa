// The common dialogs and message boxes, answered as a user would.
#include <fstream>

#include "WinTest.h"
#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/dialogs/Dialogs.h"

namespace oxu::win::test {
namespace {

using CommonDialogs = WinTest;

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

struct SaveRecord {
  explicit SaveRecord(const std::u16string& folder) : folder(folder) {
    record.lStructSize = 88;  // the size a 32-bit caller passes
    record.lpstrFilter = filter;
    record.nFilterIndex = 1;
    record.lpstrFile = file;
    record.nMaxFile = 260;
    record.lpstrInitialDir = this->folder.c_str();
    record.lpstrDefExt = u"mrk";
    record.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  }
  static constexpr char16_t filter[] = u"Markup files\0*.mrk;*.xrl\0DXF files\0*.dxf\0All files\0*.*\0";
  std::u16string folder;
  char16_t file[260] = {};
  OPENFILENAMEW record{};
};

TEST_F(CommonDialogs, ASaveWithFilterTwoAddsItsExtension) {
  const std::u16string folder = Wide(::testing::TempDir());
  SaveRecord save(folder);
  driver.Answer(testing::Match::Kind(ModalKind::FileDialog),
                {testing::Action::SetText(kFileNameControl, u"plan"), testing::Action::Select(kFileTypeControl, 1),
                 testing::Action::Click(IDOK)});
  ASSERT_TRUE(GetSaveFileNameW(&save.record));
  EXPECT_EQ(save.record.nFilterIndex, 2u);
  std::u16string chosen(save.file);
  EXPECT_TRUE(chosen.ends_with(u"/plan.dxf")) << std::string(chosen.begin(), chosen.end());
  EXPECT_EQ(save.file + save.record.nFileOffset, std::u16string(u"plan.dxf"));
}

TEST_F(CommonDialogs, AnOverwritePromptAnsweredNoKeepsTheDialogOpen) {
  const std::string folder = ::testing::TempDir();
  std::ofstream(folder + "/taken.mrk") << "x";
  SaveRecord save(Wide(folder));
  driver.Answer(testing::Match::Kind(ModalKind::FileDialog),
                {testing::Action::SetText(kFileNameControl, u"taken"), testing::Action::Click(IDOK)});
  driver.Answer(testing::Match::Kind(ModalKind::MessageBox), {testing::Action::Click(IDNO)});
  // Still open after No: the next answer finds it and names another file.
  driver.Answer(testing::Match::Kind(ModalKind::FileDialog),
                {testing::Action::SetText(kFileNameControl, u"fresh"), testing::Action::Click(IDOK)});
  ASSERT_TRUE(GetSaveFileNameW(&save.record));
  EXPECT_TRUE(std::u16string(save.file).ends_with(u"/fresh.mrk"));
}

TEST_F(CommonDialogs, OpenRequiresAnExistingFileAndCancelSaysNothingWentWrong) {
  const std::string folder = ::testing::TempDir();
  std::ofstream(folder + "/there.mrk") << "x";
  SaveRecord open(Wide(folder));
  open.record.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  driver.Answer(testing::Match::Kind(ModalKind::FileDialog),
                {testing::Action::SetText(kFileNameControl, u"missing.mrk"), testing::Action::Click(IDOK)});
  driver.Answer(testing::Match::Kind(ModalKind::MessageBox), {testing::Action::Click(IDOK)});
  driver.Answer(testing::Match::Kind(ModalKind::FileDialog),
                {testing::Action::SetText(kFileNameControl, u"there.mrk"), testing::Action::Click(IDOK)});
  ASSERT_TRUE(GetOpenFileNameW(&open.record));
  EXPECT_TRUE(std::u16string(open.file).ends_with(u"/there.mrk"));
  driver.Answer(testing::Match::Kind(ModalKind::FileDialog), {testing::Action::Click(IDCANCEL)});
  EXPECT_FALSE(GetOpenFileNameW(&open.record));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(CommonDialogs, AColourIsChosenByItsFields) {
  COLORREF custom[16] = {};
  CHOOSECOLORW record{36, nullptr, nullptr, RGB(1, 2, 3), custom, CC_RGBINIT | CC_FULLOPEN, 0, nullptr, nullptr};
  int shownRed = -1;
  driver.Answer(testing::Match::Kind(ModalKind::ColorDialog),
                {testing::Action::Run([&](HWND dialog) { shownRed = static_cast<int>(GetDlgItemInt(dialog, kRedControl, nullptr, FALSE)); }),
                 testing::Action::SetText(kRedControl, u"250"), testing::Action::SetText(kGreenControl, u"100"),
                 testing::Action::SetText(kBlueControl, u"5"), testing::Action::Click(IDOK)});
  ASSERT_TRUE(ChooseColorW(&record));
  EXPECT_EQ(shownRed, 1);
  EXPECT_EQ(record.rgbResult, RGB(250, 100, 5));
}

TEST_F(CommonDialogs, ThePrinterDialogAsksThePrintingLayer) {
  PRINTDLGW record{};
  record.Flags = PD_RETURNDEFAULT;
  EXPECT_FALSE(PrintDlgW(&record)) << "no printing layer, no printers";
  EXPECT_EQ(CommDlgExtendedError(), PDERR_NODEFAULTPRN);
  SetPrinterCatalogue([] {
    return std::vector<PrinterInfo>{{u"Draft", u"drv", u"port1", false}, {u"Office", u"drv", u"port2", true}};
  });
  ASSERT_TRUE(PrintDlgW(&record));
  auto* names = static_cast<const DEVNAMES*>(GlobalLock(record.hDevNames));
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(names) + names->wDeviceOffset), u"Office");
  GlobalUnlock(record.hDevNames);
  record.Flags = PD_PRINTSETUP;
  driver.Answer(testing::Match::Kind(ModalKind::PrintDialog), {testing::Action::Select(kPrinterControl, 0), testing::Action::Click(IDOK)});
  ASSERT_TRUE(PrintDlgW(&record));
  auto* mode = static_cast<const DEVMODEW*>(GlobalLock(record.hDevMode));
  EXPECT_EQ(std::u16string(mode->dmDeviceName), u"Draft");
  GlobalUnlock(record.hDevMode);
  GlobalFree(record.hDevMode);
  GlobalFree(record.hDevNames);
  SetPrinterCatalogue(nullptr);
}

TEST_F(CommonDialogs, MessageBoxesAnswerWithTheirButtons) {
  struct Case {
    UINT type;
    testing::Action action;
    int result;
  } cases[] = {
      {MB_YESNO, testing::Action::Click(IDNO), IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, testing::Action::Key(VK_RETURN), IDNO},
      {MB_OK, testing::Action::Key(VK_ESCAPE), IDOK},
      {MB_OKCANCEL, testing::Action::Key(VK_ESCAPE), IDCANCEL},
  };
  for (Case& c : cases) {
    driver.Answer(testing::Match::Caption(u"Question"), {c.action});
    EXPECT_EQ(MessageBoxW(nullptr, u"Replace the file?", u"Question", c.type), c.result) << c.type;
  }
  // Esc does nothing in a box that cannot be cancelled.
  driver.Answer(testing::Match::Caption(u"Question"), {testing::Action::Key(VK_ESCAPE), testing::Action::Click(IDYES)});
  EXPECT_EQ(MessageBoxW(nullptr, u"Sure?", u"Question", MB_YESNO), IDYES);
}

}  // namespace
}  // namespace oxu::win::test
