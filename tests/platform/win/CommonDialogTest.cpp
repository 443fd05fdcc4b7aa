// The common dialogs and message boxes, answered as a user would.
#include <cstdlib>
#include <fstream>

#include "WinTest.h"
#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/dialogs/Dialogs.h"

namespace oxu::win::test {
namespace {

using CommonDialogs = WinTest;

// Widens one byte to one unit, which is right for ASCII only: a letter that takes two bytes in
// UTF-8 would come out as two units.
std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The record points into this same object, at file and at folder, so a SaveRecord must stay where
// it was built and outlive the dialog call. A copy would still point at the buffers of the first
// one.
struct SaveRecord {
  explicit SaveRecord(const std::u16string& folder) : folder(folder) {
    record.lStructSize = 88;  // the size a 32-bit caller passes
    record.lpstrFilter = filter;
    // This index counts from 1, while the type list in the dialog counts from 0: selecting item 1
    // there comes back as filter 2.
    record.nFilterIndex = 1;
    record.lpstrFile = file;
    // The length of file in characters, not bytes; the two numbers have to change together.
    record.nMaxFile = 260;
    // The member and not the parameter of the same name: callers pass temporaries such as
    // Wide(folder), which are gone before the dialog opens.
    record.lpstrInitialDir = this->folder.c_str();
    record.lpstrDefExt = u"mrk";
    record.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  }
  // Pairs of label and patterns, each ended by a null. The null the compiler adds after the last
  // one makes the double null that ends the list. A digit right after \0 would be read as part of
  // the escape.
  static constexpr char16_t filter[] = u"Markup files\0*.mrk;*.xrl\0DXF files\0*.dxf\0All files\0*.*\0";
  std::u16string folder;
  // Starts empty, so the dialog gets no suggested name, and receives the full path on success.
  char16_t file[260] = {};
  OPENFILENAMEW record{};
};

TEST_F(CommonDialogs, ASaveWithFilterTwoAddsItsExtension) {
  const std::u16string folder = Wide(::testing::TempDir());
  SaveRecord save(folder);
  // Answers are queued before the call because the dialog is modal: GetSaveFileNameW returns only
  // once it has closed. The actions run in the order given, so OK comes last.
  driver.Answer(testing::Match::Kind(ModalKind::FileDialog),
                {testing::Action::SetText(kFileNameControl, u"plan"), testing::Action::Select(kFileTypeControl, 1),
                 testing::Action::Click(IDOK)});
  ASSERT_TRUE(GetSaveFileNameW(&save.record));
  EXPECT_EQ(save.record.nFilterIndex, 2u);
  std::u16string chosen(save.file);
  // The record's default extension is mrk, but the chosen type lists only *.dxf, so "plan" becomes
  // plan.dxf.
  EXPECT_TRUE(chosen.ends_with(u"/plan.dxf")) << std::string(chosen.begin(), chosen.end());
  // nFileOffset counts characters from the start of the buffer to the name after the last
  // separator.
  EXPECT_EQ(save.file + save.record.nFileOffset, std::u16string(u"plan.dxf"));
}

TEST_F(CommonDialogs, TheDefaultExtensionIsTheRecordsWhenTheTypeListsItAndNoneForAllFiles) {
  // mkdtemp writes over the X's in place, hence the non-const data(). A fresh folder holds no
  // earlier notes.xrl, which would bring up an overwrite prompt that has no answer queued here.
  std::string pattern = ::testing::TempDir() + "/defext-XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::u16string folder = Wide(pattern);
  struct Case {
    int type;
    const char16_t* expected;
  };
  // Type 0 lists *.mrk;*.xrl, so the record's xrl is used although it comes second. Type 1 does
  // not list xrl and gives its own dxf. Type 2 is *.* and adds nothing.
  for (const Case& c : {Case{0, u"/notes.xrl"}, Case{1, u"/notes.dxf"}, Case{2, u"/notes"}}) {
    // A new record for each case, since a call writes the path and the filter index back into it.
    SaveRecord save(folder);
    save.record.lpstrDefExt = u"xrl";
    driver.Answer(testing::Match::Kind(ModalKind::FileDialog),
                  {testing::Action::SetText(kFileNameControl, u"notes"), testing::Action::Select(kFileTypeControl, c.type),
                   testing::Action::Click(IDOK)});
    ASSERT_TRUE(GetSaveFileNameW(&save.record));
    EXPECT_TRUE(std::u16string(save.file).ends_with(c.expected)) << c.type;
  }
}

TEST_F(CommonDialogs, AnOverwritePromptAnsweredNoKeepsTheDialogOpen) {
  const std::string folder = ::testing::TempDir();
  // The unnamed stream is destroyed at the end of the statement, so the file is closed and on disk
  // before the dialog looks for it.
  std::ofstream(folder + "/taken.mrk") << "x";
  SaveRecord save(Wide(folder));
  // "taken" first gains .mrk from the default extension, and only that full name exists and raises
  // the prompt.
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
  // Replaces the flags set by the constructor, so the overwrite prompt is gone and the file must
  // exist instead.
  open.record.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  driver.Answer(testing::Match::Kind(ModalKind::FileDialog),
                {testing::Action::SetText(kFileNameControl, u"missing.mrk"), testing::Action::Click(IDOK)});
  // The missing file brings up a message box over the dialog. Once it is dismissed the same call
  // goes on, and the next answer names a file that is there.
  driver.Answer(testing::Match::Kind(ModalKind::MessageBox), {testing::Action::Click(IDOK)});
  driver.Answer(testing::Match::Kind(ModalKind::FileDialog),
                {testing::Action::SetText(kFileNameControl, u"there.mrk"), testing::Action::Click(IDOK)});
  ASSERT_TRUE(GetOpenFileNameW(&open.record));
  EXPECT_TRUE(std::u16string(open.file).ends_with(u"/there.mrk"));
  driver.Answer(testing::Match::Kind(ModalKind::FileDialog), {testing::Action::Click(IDCANCEL)});
  EXPECT_FALSE(GetOpenFileNameW(&open.record));
  // Cancel and failure both return FALSE; only the extended error, 0 after a cancel, tells them
  // apart.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(CommonDialogs, AColourIsChosenByItsFields) {
  // The record needs room for sixteen custom colours, even when none is used.
  COLORREF custom[16] = {};
  // 36 is nine fields of four bytes, the record as a 32-bit caller has it. CC_RGBINIT makes the
  // dialog start from RGB(1, 2, 3).
  CHOOSECOLORW record{36, nullptr, nullptr, RGB(1, 2, 3), custom, CC_RGBINIT | CC_FULLOPEN, 0, nullptr, nullptr};
  int shownRed = -1;
  // The red field is read before it is overwritten, so it still shows the starting colour. The -1
  // above would remain if this step never ran.
  driver.Answer(testing::Match::Kind(ModalKind::ColorDialog),
                {testing::Action::Run([&](HWND dialog) { shownRed = static_cast<int>(GetDlgItemInt(dialog, kRedControl, nullptr, FALSE)); }),
                 testing::Action::SetText(kRedControl, u"250"), testing::Action::SetText(kGreenControl, u"100"),
                 testing::Action::SetText(kBlueControl, u"5"), testing::Action::Click(IDOK)});
  ASSERT_TRUE(ChooseColorW(&record));
  EXPECT_EQ(shownRed, 1);
  EXPECT_EQ(record.rgbResult, RGB(250, 100, 5));
}

// As the banner dialog asks: screen outline fonts, no script choice, effects, 4 to 72 points.
struct FontRecord {
  // lpLogFont points at the font in this same object, so a FontRecord must not be copied or moved
  // either.
  FontRecord() {
    record.lStructSize = 60;  // the size a 32-bit caller passes
    record.lpLogFont = &font;
    // CF_INITTOLOGFONTSTRUCT makes the dialog start from font, and CF_LIMITSIZE makes it heed the
    // two sizes below.
    record.Flags = CF_SCREENFONTS | CF_TTONLY | CF_NOSCRIPTSEL | CF_EFFECTS | CF_LIMITSIZE | CF_INITTOLOGFONTSTRUCT;
    record.nSizeMin = 4;
    record.nSizeMax = 72;
    std::u16string_view face(u"Liberation Serif");
    // Copies 16 characters without a null; the zeroed font supplies the terminator.
    std::copy(face.begin(), face.end(), font.lfFaceName);
    font.lfHeight = -13;  // 10 points at 96 dpi
    font.lfWeight = FW_BOLD;
    font.lfItalic = 1;
  }
  LOGFONTW font{};
  CHOOSEFONTW record{};
};

std::u16string Text(HWND dialog, int id) {
  // Holds 63 characters and the null; longer text is cut short.
  char16_t text[64] = {};
  GetDlgItemTextW(dialog, id, text, 64);
  return text;
}

TEST_F(CommonDialogs, AFontIsShownFromTheLogicalFontAndChosenByFaceStyleSizeAndEffects) {
  FontRecord f;
  std::u16string shown;
  // The first step notes what the dialog shows before the later ones change it. A height of 13
  // pixels is 13*72/96 = 9.75 points, shown as 10.
  driver.Answer(testing::Match::Kind(ModalKind::FontDialog),
                {testing::Action::Run([&](HWND dialog) {
                   shown = Text(dialog, kFontFaceControl) + u"|" + Text(dialog, kFontStyleControl) + u"|" +
                           Text(dialog, kFontSizeControl);
                 }),
                 testing::Action::SetText(kFontFaceControl, u"liberation sans"), testing::Action::Select(kFontStyleControl, 2),
                 testing::Action::SetText(kFontSizeControl, u"14"), testing::Action::Click(kUnderlineControl),
                 testing::Action::Select(kFontColorControl, 9), testing::Action::Click(IDOK)});
  ASSERT_TRUE(ChooseFontW(&f.record));
  EXPECT_EQ(shown, u"Liberation Serif|Bold Italic|10");
  EXPECT_EQ(std::u16string(f.font.lfFaceName), u"Liberation Sans") << "as the list spells it";
  // 14 points at 96 dpi is 14*96/72 = 18.67 pixels, rounded to 19. The minus sign means character
  // height, not cell height.
  EXPECT_EQ(f.font.lfHeight, -19);
  // iPointSize is in tenths of a point.
  EXPECT_EQ(f.record.iPointSize, 140);
  EXPECT_EQ(f.font.lfWeight, FW_BOLD);
  EXPECT_EQ(f.font.lfItalic, 0);
  EXPECT_EQ(f.font.lfUnderline, 1);
  EXPECT_EQ(f.font.lfStrikeOut, 0);
  EXPECT_EQ(f.font.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(f.record.rgbColors, RGB(255, 0, 0));
  EXPECT_EQ(f.record.nFontType, SCREEN_FONTTYPE | BOLD_FONTTYPE);
}

TEST_F(CommonDialogs, AFontSizeOutsideTheLimitsOrNotANumberKeepsTheDialogOpen) {
  FontRecord f;
  std::vector<std::u16string> warnings;
  // 0xFFFF is the identifier of the box's message text. The step is queued twice below, so the
  // warnings gather in the order they appear.
  auto warned = testing::Action::Run([&](HWND box) { warnings.push_back(Text(box, 0xFFFF)); });
  driver.Answer(testing::Match::Kind(ModalKind::FontDialog),
                {testing::Action::SetText(kFontSizeControl, u"80"), testing::Action::Click(IDOK)});
  driver.Answer(testing::Match::Kind(ModalKind::MessageBox), {warned, testing::Action::Click(IDOK)});
  driver.Answer(testing::Match::Kind(ModalKind::FontDialog),
                {testing::Action::SetText(kFontSizeControl, u"big"), testing::Action::Click(IDOK)});
  driver.Answer(testing::Match::Kind(ModalKind::MessageBox), {warned, testing::Action::Click(IDOK)});
  driver.Answer(testing::Match::Kind(ModalKind::FontDialog),
                {testing::Action::SetText(kFontSizeControl, u"10.5"), testing::Action::Click(IDOK)});
  ASSERT_TRUE(ChooseFontW(&f.record));
  EXPECT_EQ(warnings, (std::vector<std::u16string>{u"Size must be between 4 and 72 points.", u"Size must be a number."}));
  // 10.5 points is 105 tenths, and 10.5*96/72 is exactly 14 pixels.
  EXPECT_EQ(f.record.iPointSize, 105);
  EXPECT_EQ(f.font.lfHeight, -14);

  driver.Answer(testing::Match::Kind(ModalKind::FontDialog), {testing::Action::Click(IDCANCEL)});
  EXPECT_FALSE(ChooseFontW(&f.record));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  // A maximum of 2 under the minimum of 4 is refused before a dialog opens, so no answer is queued
  // for it.
  f.record.nSizeMax = 2;
  EXPECT_FALSE(ChooseFontW(&f.record));
  EXPECT_EQ(CommDlgExtendedError(), CFERR_MAXLESSTHANMIN);
}

TEST_F(CommonDialogs, ThePrinterDialogAsksThePrintingLayer) {
  PRINTDLGW record{};
  // Asks for the default printer without showing a dialog, so this call and the next one need no
  // answer.
  record.Flags = PD_RETURNDEFAULT;
  EXPECT_FALSE(PrintDlgW(&record)) << "no spooler, no printers";
  EXPECT_EQ(CommDlgExtendedError(), PDERR_NODEFAULTPRN);
  // The catalogue outlasts the call that sets it, so the test puts nullptr back at its end. The
  // fourth field marks Office as the default.
  SetPrinterCatalogue([] {
    return std::vector<PrinterInfo>{{u"Draft", u"drv", u"port1", false, {}}, {u"Office", u"drv", u"port2", true, {}}};
  });
  ASSERT_TRUE(PrintDlgW(&record));
  auto* names = static_cast<const DEVNAMES*>(GlobalLock(record.hDevNames));
  // wDeviceOffset counts characters, not bytes, so the pointer is cast before the offset is added.
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(names) + names->wDeviceOffset), u"Office");
  GlobalUnlock(record.hDevNames);
  // The same record goes in again, with the handles from the first call still in it. Item 0 is
  // Draft, so a choice that was ignored would still give Office.
  record.Flags = PD_PRINTSETUP;
  driver.Answer(testing::Match::Kind(ModalKind::PrintDialog), {testing::Action::Select(kPrinterControl, 0), testing::Action::Click(IDOK)});
  ASSERT_TRUE(PrintDlgW(&record));
  auto* mode = static_cast<const DEVMODEW*>(GlobalLock(record.hDevMode));
  EXPECT_EQ(std::u16string(mode->dmDeviceName), u"Draft");
  GlobalUnlock(record.hDevMode);
  // The caller owns both memory blocks and frees them after the last unlock.
  GlobalFree(record.hDevMode);
  GlobalFree(record.hDevNames);
  SetPrinterCatalogue(nullptr);
}

TEST_F(CommonDialogs, MessageBoxesAnswerWithTheirButtons) {
  // Enter presses the default button, which MB_DEFBUTTON2 moves to No. Esc counts as Cancel, or as
  // OK in a box with nothing but OK.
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
  // Had Esc closed the box, the click on Yes would not have decided the result.
  EXPECT_EQ(MessageBoxW(nullptr, u"Sure?", u"Question", MB_YESNO), IDYES);
}

}  // namespace
}  // namespace oxu::win::test
