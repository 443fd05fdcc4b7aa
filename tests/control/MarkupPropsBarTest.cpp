// The markup properties bar in the information bar, driven as a user drives it: numbers typed
// into its boxes (bounded, shown back as stored), lists chosen for several selected markups at
// once, the mixed states of the selection, the host's markup parameters, and the variable text
// of a stamp's text markup edited in its dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MarkupFilesFixture.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/CTokenParser.h"
#include "markup/model/RedlineTextElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "platform/com/ole/OleInterfaces.h"
#include "platform/win/Input.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/CRedactionOptions.h"
#include "control/services/CControlParameters.h"
#include "ui/markup/CMrkPropsCtrl.h"
#include "ui/markup/CMrkPropsCtrlValues.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/markup/dialogs/CApplyMrk2SelectedPagesDlg.h"
#include "ui/markup/dialogs/CVariableTextDlg.h"
#include "ui/shell/COXColorButton.h"
#include "ui/shell/CYesNoOrCancelDlg.h"
#include "ui/shell/DialogHelpers.h"
#include "view/IRedlineableController.h"

namespace OXU::testing {
namespace {

using Bar = CMrkPropsCtrl;
using oxu::win::testing::Action;
using oxu::win::testing::Match;

// These are the values put_MouseTool takes; the tool chosen decides which boxes the bar shows.
constexpr SHORT kSelectTool = 10, kTextTool = 13, kLineTool = 18, kPanTool = 1, kMeasureLineTool = 42;

// The helpers act on the bar's real child windows by messages and keys, and the tests then compare
// three places: the text in the box, the current property record and the selected markups.
class MarkupPropsBarTest : public MarkupFilesTest {
 protected:
  void SetUp() override {
    Open();
    ASSERT_EQ(viewer->NewMarkup(), S_OK);
    ASSERT_NE(control->markupPropsBar, nullptr);
  }
  // The message queue is drained before returning, so the bar has caught up with the new tool when
  // a test looks at it.
  void UseTool(SHORT tool) {
    ASSERT_EQ(viewer->put_MouseTool(tool), S_OK);
    driver.PumpUntilIdle();
  }
  Bar& TheBar() { return *control->markupPropsBar; }
  HWND Item(int id) { return GetDlgItem(TheBar().GetHwnd(), id); }
  std::u16string Text(int id) { return DialogItemText(TheBar().GetHwnd(), id).GetData(); }
  const ZODMarkupProperties& Current() { return control->markupManager->GetMarkupProperties().GetCurrent(); }
  CRedlineElement* Markup(const std::u16string& id) { return control->markupOwner.FindMarkupById(DLString(id.c_str())); }
  // The typing goes to the edit window inside the combo box, not to the combo itself.
  // GetComboBoxInfo fails unless cbSize is set; the result is null then.
  HWND EditOf(int id) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    return GetComboBoxInfo(Item(id), &info) ? info.hwndItem : nullptr;
  }
  // What a user does: the box's whole text typed over, then Enter.
  void TypeInto(int id, const std::u16string& text) {
    HWND edit = EditOf(id);
    ASSERT_NE(edit, nullptr);
    // Typed keys go to the window with the focus, so the focus must be set before anything is
    // typed.
    SetFocus(edit);
    // Selecting from 0 to -1 marks the whole text, so the first key replaces it instead of adding
    // to it.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    driver.Type(text);
    driver.Key(VK_RETURN);
  }
  // A text too long to type (the box takes five characters), pasted past the limit, then Enter.
  void PutAndCommit(int id, const std::u16string& text) {
    HWND edit = EditOf(id);
    SetFocus(edit);
    // An edit's text limit holds for typing but not for SetWindowText, which is how the longer
    // text gets in.
    SetWindowTextW(edit, text.c_str());
    driver.Key(VK_RETURN);
  }
  std::vector<std::u16string> List(int id) {
    std::vector<std::u16string> items;
    const int count = static_cast<int>(SendMessageW(Item(id), CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // CB_GETLBTEXT is given no buffer size, so entries must stay below 256 characters.
      char16_t buffer[256] = {};
      SendMessageW(Item(id), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
      items.emplace_back(buffer);
    }
    return items;
  }
  // The result is a zero-based index, or -1 when nothing is chosen.
  int Selection(int id) { return static_cast<int>(SendMessageW(Item(id), CB_GETCURSEL, 0, 0)); }
  // The list opened, an entry chosen and the list closed, with the notifications the box sends.
  void Choose(int id, const std::u16string& entry) {
    HWND combo = Item(id);
    // Setting the selection by message notifies nobody, so the two notifications are sent by hand.
    // This one goes first because the bar may change its list on opening, and the index is looked
    // up after that.
    SendMessageW(TheBar().GetHwnd(), WM_COMMAND, MAKEWPARAM(id, CBN_DROPDOWN), reinterpret_cast<LPARAM>(combo));
    // Starting at -1 searches the whole list. A missing entry gives CB_ERR, which is negative and
    // fails the next check.
    const auto index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry.c_str()));
    ASSERT_GE(index, 0) << "no entry " << std::string(entry.begin(), entry.end());
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // The choice is applied when the list closes; without this notification the markups would keep
    // their old value.
    SendMessageW(TheBar().GetHwnd(), WM_COMMAND, MAKEWPARAM(id, CBN_CLOSEUP), reinterpret_cast<LPARAM>(combo));
  }
  // The markups selected, and the engine's notice that the selection changed.
  void SelectAll(const std::vector<std::u16string>& ids) {
    for (const std::u16string& id : ids) Markup(id)->Select();
    // The notice is sent once after all the markups are selected, so the bar works out its mixed
    // states from the complete selection.
    control->GetMarkupController()->NotifyMarkupsChanged();
    driver.PumpUntilIdle();
  }
  void SetParam(const char16_t* name, const char16_t* value) {
    ASSERT_EQ(viewer->SetOrlixXParam(com::Bstr(name).Get(), com::Bstr(value).Get(), 0), S_OK);
  }
};

TEST_F(MarkupPropsBarTest, TheBarShowsWhileAMarkupToolIsCurrent) {
  UseTool(kLineTool);
  EXPECT_TRUE(IsWindowVisible(TheBar().GetHwnd()));
  EXPECT_TRUE(IsWindowVisible(Item(Bar::kLineWidth)));
  EXPECT_FALSE(IsWindowVisible(Item(Bar::kFontName))) << "a line has no font";
  EXPECT_FALSE(IsWindowVisible(Item(Bar::kRecentImages))) << "only the picture tool lists images";
  UseTool(kPanTool);
  EXPECT_FALSE(IsWindowVisible(TheBar().GetHwnd()));
  // The measuring tool draws a line too, yet the bar stays hidden for it.
  UseTool(kMeasureLineTool);
  EXPECT_FALSE(IsWindowVisible(TheBar().GetHwnd()));
  UseTool(kTextTool);
  EXPECT_TRUE(IsWindowVisible(Item(Bar::kFontName)));
}

TEST_F(MarkupPropsBarTest, ATypedWidthIsStoredAsATenthAndShownBack) {
  UseTool(kLineTool);
  // The box shows ten times the stored width: 60 is cut to 50, stored as 5.0 and shown as "50.0".
  TypeInto(Bar::kLineWidth, u"60");
  EXPECT_FLOAT_EQ(Current().lineWidth, 5.0f) << "widths above 50 are cut to 50";
  EXPECT_EQ(Text(Bar::kLineWidth), u"50.0");
  // A comma is taken as a decimal point, so "2,5" is 2.5 in the box and 0.25 in the record.
  TypeInto(Bar::kLineWidth, u"2,5");
  EXPECT_FLOAT_EQ(Current().lineWidth, 0.25f);
  EXPECT_EQ(Text(Bar::kLineWidth), u"2.5");
  const std::vector<std::u16string> widths = List(Bar::kLineWidth);
  EXPECT_NE(std::find(widths.begin(), widths.end(), u"2.5"), widths.end()) << "a new width joins the list";
  // The "*.*" entry stays last, even after a new width has joined the list.
  EXPECT_EQ(widths.back(), u"*.*");

  // Texts that are no plain number are refused, and the box shows the stored width again.
  for (const std::u16string& bad : {std::u16string(u"1e400"), std::u16string(u"nan"), std::u16string(u"inf"),
                                    std::u16string(u"abc"), std::u16string(500, u'9')}) {
    // These go in through PutAndCommit because the 500 nines are more than the box lets a user
    // type. The stored 0.25 must survive each of them.
    PutAndCommit(Bar::kLineWidth, bad);
    EXPECT_FLOAT_EQ(Current().lineWidth, 0.25f) << std::string(bad.begin(), bad.end()).substr(0, 10);
    EXPECT_EQ(Text(Bar::kLineWidth), u"2.5");
  }
  // A negative number is a plain number, so it is raised to the lowest width, zero, and not
  // refused like the texts above.
  TypeInto(Bar::kLineWidth, u"-4");
  EXPECT_FLOAT_EQ(Current().lineWidth, 0.0f);
}

// A shortcut with Ctrl reaches the control's table from a box of the bar, as it does from the
// page; End and Delete without it stay in the box and neither page nor delete.
TEST_F(MarkupPropsBarTest, ShortcutsWithCtrlWorkFromTheBarsBoxesWhileTypingStaysInThem) {
  UseTool(kLineTool);
  // This is the OLE interface through which a container offers keys to the active control before
  // it handles them itself.
  auto active = com::ComPtr<IOleInPlaceActiveObject>::QueryFrom(unknown.Get());
  ASSERT_TRUE(active);
  HWND edit = EditOf(Bar::kLineWidth);
  SetFocus(edit);
  // A key message doesn't say whether Ctrl or Shift is down, so the modifiers are injected as raw
  // input to change the keyboard state itself.
  const auto hold = [&](UINT vk, bool down) {
    oxu::win::input::RawInput raw;
    raw.kind = down ? oxu::win::input::Kind::KeyDown : oxu::win::input::Kind::KeyUp;
    raw.vk = vk;
    oxu::win::input::Inject(raw);
    driver.PumpUntilIdle();
  };
  // The return value is not looked at; what the key did is read from the page number or the tool
  // afterwards.
  const auto offer = [&](UINT message, WPARAM key) {
    MSG msg{};
    msg.hwnd = edit;
    msg.message = message;
    msg.wParam = key;
    active->TranslateAcceleratorW(&msg);
    driver.PumpUntilIdle();
  };
  const auto page = [&] {
    INT current = 0;
    EXPECT_EQ(viewer->get_CurrentPageNumber(&current), S_OK);
    return current;
  };
  INT pages = 0;
  ASSERT_EQ(viewer->get_TotalPages(&pages), S_OK);
  // With a single page, End would leave page 1 current in any case and the checks below would
  // prove nothing.
  ASSERT_GT(pages, 1);
  offer(WM_KEYDOWN, VK_END);
  EXPECT_EQ(page(), 1) << "End stays in the box";
  offer(WM_KEYDOWN, VK_NEXT);
  EXPECT_EQ(page(), 1) << "a key without Ctrl stays in the box";
  hold(VK_CONTROL, true);
  hold(VK_SHIFT, true);
  offer(WM_KEYDOWN, 'A');
  // The modifiers are let go before the checks, so they don't stay down for later input.
  hold(VK_SHIFT, false);
  hold(VK_CONTROL, false);
  SHORT tool = 0;
  ASSERT_EQ(viewer->get_MouseTool(&tool), S_OK);
  EXPECT_EQ(tool, 2) << "Ctrl+Shift+A chose the pan tool";
}

TEST_F(MarkupPropsBarTest, FontSizesAreBoundedAndTheHostListsItsOwn) {
  UseTool(kTextTool);
  // Zero is raised to 0.01 and 12 is cut to 10, so font sizes run from 0.01 to 10. They are shown
  // as stored, without the factor of ten that widths have.
  TypeInto(Bar::kFontSize, u"0");
  EXPECT_FLOAT_EQ(Current().fontSize, 0.01f);
  EXPECT_EQ(Text(Bar::kFontSize), u"0.01");
  TypeInto(Bar::kFontSize, u"12");
  EXPECT_FLOAT_EQ(Current().fontSize, 10.0f);
  EXPECT_EQ(Text(Bar::kFontSize), u"10");
  PutAndCommit(Bar::kFontSize, u"nan");
  EXPECT_FLOAT_EQ(Current().fontSize, 10.0f);

  // "abc" is no number and 15 is above the limit of 10, so two of the four heights remain,
  // followed by "*.*".
  SetParam(u"customtextheights", u"0.2|abc|15|0.4");
  EXPECT_EQ(List(Bar::kFontSize), (std::vector<std::u16string>{u"0.2", u"0.4", u"*.*"}));
  // Neither 20 nor 30 is in range, and a host list with nothing usable brings back the built-in
  // sizes instead of an empty box.
  SetParam(u"customtextheights", u"20|30");
  EXPECT_EQ(List(Bar::kFontSize), (std::vector<std::u16string>{u"0.1", u"0.2", u"0.3", u"0.4", u"0.5", u"0.6", u"0.7",
                                                                 u"0.8", u"0.9", u"1.0", u"*.*"}));
  std::u16string huge;
  // This makes 100,000 entries that are all valid, so the count alone is what cuts the list.
  for (int i = 0; i < 100000; ++i) huge += u"0.5|";
  SetParam(u"customtextheights", huge.c_str());
  // The extra one is the "*.*" entry, which is added on top of the limit.
  EXPECT_EQ(List(Bar::kFontSize).size(), static_cast<size_t>(kMaxTextHeights) + 1) << "the list is cut";
}

TEST_F(MarkupPropsBarTest, MixedLineStylesShowIndeterminateAndAChoiceSetsBoth) {
  // The two lines differ in their style, so no single entry of the list fits both.
  const std::vector<std::u16string> ids = CreateMarkups(
      {{"Line", u"", 0.2, 0.6, 0.5, 0.8, u"linestyle=\"dot\""}, {"Line", u"", 0.2, 0.2, 0.5, 0.4, u"linestyle=\"dash\""}});
  ASSERT_EQ(ids.size(), 2u);
  UseTool(kSelectTool);
  SelectAll(ids);
  // The placeholder is the entry at index 4, after the real styles.
  EXPECT_EQ(Selection(Bar::kLineStyle), 4) << "Indeterminate";
  Choose(Bar::kLineStyle, u"Dash");
  // Dash is 2 both as a stored style and as a place in the list, so the index checked next is the
  // same number.
  for (const std::u16string& id : ids) EXPECT_EQ(Markup(id)->GetLineStyle(), 2);
  EXPECT_EQ(Selection(Bar::kLineStyle), 2);
  EXPECT_EQ(List(Bar::kLineStyle).back(), u"Indeterminate") << "the placeholder is back after the choice";
}

TEST_F(MarkupPropsBarTest, ArrowsDifferingInTheirStartShowOnlyTheStartMixed) {
  // Both arrows share these attributes. The start type is added separately below, so it is the one
  // arrow property in which they differ.
  const std::u16string ends = u"hasarrow1=\"true\" hasarrow2=\"true\" arrowtype2=\"circle\" ";
  const std::vector<std::u16string> ids =
      CreateMarkups({{"ByzantineArrowLine", u"", 0.2, 0.6, 0.5, 0.8, ends + u"arrowtype1=\"normal\""},
                     {"ByzantineArrowLine", u"", 0.2, 0.2, 0.5, 0.4, ends + u"arrowtype1=\"barbed\""}});
  ASSERT_EQ(ids.size(), 2u);
  UseTool(kSelectTool);
  SelectAll(ids);
  // The flags start as the opposite of what is expected, so a call that wrote nothing would fail.
  bool start = false, end = true;
  control->markupManager->GetArrowMixedState(start, end);
  EXPECT_TRUE(start);
  EXPECT_FALSE(end);
  // The start box falls back on its placeholder at index 7, while the end box still shows the
  // common type.
  EXPECT_EQ(Selection(Bar::kArrowStart), 7) << "Indeterminate";
  EXPECT_EQ(Selection(Bar::kArrowEnd), 6) << "Circle Arrow";
  Choose(Bar::kArrowStart, u"Slash Arrow");
  for (const std::u16string& id : ids) EXPECT_EQ(Markup(id)->GetArrow1Type(), 3);
  // "No Arrow" is checked through the flag that says whether there is an end arrow, not through
  // the arrow's type.
  Choose(Bar::kArrowEnd, u"No Arrow");
  for (const std::u16string& id : ids) EXPECT_FALSE(Markup(id)->GetHasArrow2());
}

TEST_F(MarkupPropsBarTest, RedactionsWithDifferentReasonsShowMultipleReasonsWhichChangesNothing) {
  // With user reasons allowed the bar shows the box that can be typed into instead of the fixed
  // list. The option is set before the selection, so the bar reads it when it refreshes.
  control->parameters->GetRedactionOptions().SetOption(CRedactionOptions::kAllowUserReasons, u"true");
  const std::vector<std::u16string> ids = CreateMarkups(
      {{"Blockout", u"Privacy", 0.2, 0.6, 0.5, 0.8}, {"Blockout", u"Secret", 0.2, 0.2, 0.5, 0.4}});
  UseTool(kSelectTool);
  SelectAll(ids);
  EXPECT_TRUE(IsWindowVisible(Item(Bar::kReasonEdit)));
  EXPECT_FALSE(IsWindowVisible(Item(Bar::kReasonList)));
  EXPECT_EQ(Text(Bar::kReasonEdit), u"[multiple reasons]");
  // The placeholder is recognised whatever its letter case. Committing it must not write it into
  // the redactions as a reason.
  TypeInto(Bar::kReasonEdit, u"[Multiple Reasons]");
  EXPECT_EQ(std::u16string(Markup(ids[0])->GetComment().GetData()), u"Privacy");
  EXPECT_EQ(std::u16string(Markup(ids[1])->GetComment().GetData()), u"Secret");
  // Any other text is a real reason and goes to both redactions, after which the box has one
  // reason to show.
  TypeInto(Bar::kReasonEdit, u"Both");
  for (const std::u16string& id : ids) EXPECT_EQ(std::u16string(Markup(id)->GetComment().GetData()), u"Both");
  EXPECT_EQ(Text(Bar::kReasonEdit), u"Both");
}

TEST_F(MarkupPropsBarTest, MarkupColourParametersTakeNamesAndHexDigitsOnly) {
  UseTool(kLineTool);
  struct Case {
    const char16_t* text;
    ZODMarkupProperties::Rgb color;
  };
  // The rows run in order on one record, so a text that gives no colour expects the colour of the
  // row before: "zzzzzz" comes after "ff0000" and stays red.
  const Case cases[] = {
      {u"Red", {255, 0, 0}},   {u"00ff00", {0, 255, 0}}, {u"red", {255, 0, 0}},    {u"0000FF", {0, 0, 255}},
      {u"ff0000", {255, 0, 0}}, {u"zzzzzz", {255, 0, 0}}, {u"1FF0000", {255, 0, 0}}, {u"", {255, 0, 0}},
  };
  for (const Case& c : cases) {
    SetParam(u"markupcolor", c.text);
    EXPECT_EQ(Current().color, c.color) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
  }
}

TEST_F(MarkupPropsBarTest, TheCopyButtonCopiesTheSelectionToTheTypedPagesAndOneUndoTakesEveryCopy) {
  using Dialog = CApplyMrk2SelectedPagesDlg;
  // The copy goes to pages 1 and 3 while the original sits on page 2, so three pages are needed.
  ASSERT_GE(control->GetTotalPages(), 3);
  // The line is made on the second page, which is index 1 in the counts below.
  ASSERT_EQ(viewer->put_CurrentPageNumber(2), S_OK);
  driver.PumpUntilIdle();
  const std::vector<std::u16string> ids = CreateMarkups({{"Line", u"", 0.2, 0.2, 0.4, 0.4}});
  ASSERT_EQ(ids.size(), 1u);
  UseTool(kSelectTool);
  SelectAll(ids);
  EXPECT_FALSE(IsWindowVisible(Item(Bar::kCopyToPages))) << "the host has not switched the copy on";
  // The selection is cleared before the parameter is set, so the hidden button can then be put
  // down to the empty selection alone.
  control->GetMarkupController()->ClearSelection(true);
  driver.PumpUntilIdle();
  SetParam(u"enablecopymarkuptoallpages", u"true");
  EXPECT_FALSE(IsWindowVisible(Item(Bar::kCopyToPages))) << "nothing is selected";
  // The button needs both conditions, the host's parameter and a selection, and this is the first
  // point at which both hold.
  SelectAll(ids);
  const HWND button = Item(Bar::kCopyToPages);
  ASSERT_TRUE(IsWindowVisible(button));
  ZODRedlineDocument* edit = control->markupManager->GetEditMarkup();
  // Pages are counted from 0 here but from 1 in the dialog, so the typed "1,3" means indexes 0 and
  // 2.
  const auto linesOn = [edit](int page) { return edit->CountPageElements(page, false); };
  const auto choosePages = [&](int confirmation) {
    // Both answers are queued before the click, because the click opens the two modal dialogs one
    // after the other and comes back when they are closed.
    driver.Answer(Match::Dialog(Dialog::kTemplate), {Action::Click(Dialog::kDesignatedPages),
                                                     Action::SetText(Dialog::kPageList, u"1,3"), Action::Click(IDOK)});
    driver.Answer(Match::Dialog(CYesNoOrCancelDlg::kTemplate), {Action::Click(confirmation)});
    driver.Click(button, POINT{4, 4});
    // An answer left over would mean that a dialog never came up.
    EXPECT_EQ(driver.PendingAnswers(), 0u) << "both dialogs were shown";
  };
  // The refusal runs first, while the target pages are still empty, so zero on both shows that
  // nothing was copied.
  choosePages(CYesNoOrCancelDlg::kNo);
  EXPECT_EQ(linesOn(0) + linesOn(2), 0) << "the copy was not confirmed";

  choosePages(CYesNoOrCancelDlg::kYes);
  EXPECT_EQ(linesOn(0), 1);
  // The original's page still holds one line, so the copy didn't add a second one there.
  EXPECT_EQ(linesOn(1), 1);
  EXPECT_EQ(linesOn(2), 1);
  ASSERT_EQ(viewer->Undo(), S_OK);
  EXPECT_EQ(linesOn(0) + linesOn(2), 0) << "one undo takes every copy";
  // The undo removes the copies and leaves the original, which belongs to an earlier step.
  EXPECT_EQ(linesOn(1), 1);
}

TEST_F(MarkupPropsBarTest, TheHostsMarkupColourShowsInTheBarAndColoursTheSelection) {
  const std::vector<std::u16string> ids = CreateMarkups({{"Line", u"", 0.2, 0.2, 0.4, 0.4}});
  ASSERT_EQ(ids.size(), 1u);
  UseTool(kSelectTool);
  SelectAll(ids);
  // The cast is to a reference, so a control of another type throws instead of giving a null
  // pointer.
  const auto shown = [this] { return dynamic_cast<COXColorButton&>(*TheBar().FindControlByDlgId(Bar::kColor)).GetColor(); };
  ASSERT_EQ(viewer->put_MarkupColor(com::Bstr(u"Blue").Get()), S_OK);
  EXPECT_EQ(shown(), RGB(0, 0, 255));
  // The host's colour reaches the selected markup as well as the bar, so both are compared.
  EXPECT_EQ(*Markup(ids[0])->GetColor(), DLColor(0, 0, 255));
  // Of the seven digits the leading 1 is dropped and FF0000 remains. The colour was blue before,
  // so red shows that the value was taken.
  ASSERT_EQ(viewer->put_MarkupColor(com::Bstr(u"1FF0000").Get()), S_OK);
  EXPECT_EQ(shown(), RGB(255, 0, 0)) << "the last six digits";
  // An unknown name still returns S_OK. The caller gets no error, and the bar and the markup keep
  // the red set before.
  ASSERT_EQ(viewer->put_MarkupColor(com::Bstr(u"not a colour").Get()), S_OK);
  EXPECT_EQ(shown(), RGB(255, 0, 0));
  EXPECT_EQ(*Markup(ids[0])->GetColor(), DLColor(255, 0, 0));
}

// The T button's menu shows the current text background as a swatch, not as a word, and the
// swatch chosen makes the text background that colour.
TEST_F(MarkupPropsBarTest, TheTextBackgroundMenuShowsTheCurrentColourAsASwatch) {
  UseTool(kTextTool);
  HWND button = Item(Bar::kTextBackground);
  ASSERT_TRUE(IsWindowVisible(button));
  // The choice is queued before the click, because the menu is modal and has to be answered while
  // it is open.
  driver.AnswerMenu(Bar::kCurrentBackground);
  driver.Click(button, POINT{4, 4});
  driver.PumpUntilIdle();
  ASSERT_EQ(driver.MenuSnapshots().size(), 1u);
  const std::string& menu = driver.MenuSnapshots()[0];
  // The snapshot holds the menu as text, so a swatch that had fallen back to its word would show
  // up here.
  EXPECT_EQ(menu.find("CURRENT"), std::string::npos) << menu;
  EXPECT_NE(menu.find("\n [32968]"), std::string::npos) << "the swatch is an item without text\n" << menu;
  EXPECT_EQ(Current().opaque, 2);
}

TEST_F(MarkupPropsBarTest, TheSignatureTypesAlwaysHoldDate) {
  UseTool(kLineTool);
  // Just the presence of "Date" is checked; the other entries and their order are left open.
  const std::vector<std::u16string> types = List(Bar::kSignatureType);
  EXPECT_NE(std::find(types.begin(), types.end(), u"Date"), types.end());
}

// These tests need a stamp template instead of ordinary markup, so they have a fixture of their
// own. It doesn't have the bar helpers above, which is why the test finds its button and sends the
// notice itself.
class MarkupPropsStampTest : public MarkupFilesTest {
 protected:
  void SetUp() override {
    Open();
    ASSERT_EQ(viewer->NewMarkupStampTemplate(), S_OK);
  }
};

TEST_F(MarkupPropsStampTest, AStampTextsVariableTextIsTypedWithTheTokenMenuAndStored) {
  const std::vector<std::u16string> ids = CreateMarkups({{"Text", u"", 0.2, 0.6, 0.5, 0.8}});
  ASSERT_EQ(ids.size(), 1u);
  CRedlineElement* markup = control->markupOwner.FindMarkupById(DLString(ids[0].c_str()));
  ASSERT_NE(markup, nullptr);
  ASSERT_EQ(viewer->put_MouseTool(kSelectTool), S_OK);
  markup->Select();
  control->GetMarkupController()->NotifyMarkupsChanged();
  driver.PumpUntilIdle();
  // The markup is selected and the queue drained before this point, because the button is offered
  // for the selection.
  HWND button = GetDlgItem(control->markupPropsBar->GetHwnd(), Bar::kVariableText);
  ASSERT_TRUE(IsWindowVisible(button)) << "a stamp's single text markup offers its variable text";

  // The text is typed key by key and not set at once, since typing the % is what brings up the
  // token menu.
  driver.Answer(Match::Dialog(CVariableTextDlg::kTemplate),
                {Action::Run([this](HWND) { driver.Type(u"Due %"); }), Action::Click(IDOK)});
  // The menu opens while the dialog is open, so its answer too must be waiting before the click.
  // The chosen item adds "Date" after the typed %, which gives "Due %Date".
  driver.AnswerMenu(42020);
  driver.Click(button, POINT{4, 4});
  // The element is looked up again after the edit and cast to the text type, which alone gives
  // access to the token text.
  auto* text = dynamic_cast<CRedlineTextElement*>(control->markupOwner.FindMarkupById(DLString(ids[0].c_str())));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text->GetTokenText().GetData()), u"Due %Date");
  // In a template the visible text keeps the token as it is, so it equals the token text and no
  // date is filled in.
  EXPECT_EQ(std::u16string(text->GetText().GetData()), u"Due %Date");
  EXPECT_EQ(driver.MenuSnapshots().size(), 1u) << "the % offered the token menu";

  // A variable text far longer than the box takes is cut to it, and its tokens stay countable.
  const std::u16string flood = std::u16string(3000, u'%') + u"Page";
  // SetText replaces the whole content at once, so the thousands of % signs don't open the token
  // menu one by one.
  driver.Answer(Match::Dialog(CVariableTextDlg::kTemplate),
                {Action::SetText(CVariableTextDlg::kVariableText, flood), Action::Click(IDOK)});
  driver.Click(button, POINT{4, 4});
  EXPECT_LE(text->GetTokenText().GetLength(), CVariableTextDlg::kMaxText);
  std::vector<StampToken> tokens;
  CTokenParser::CollectTokens(tokens, text->GetTokenText());
  // A run of % signs must not count as one token each: the flood gives two tokens at most, however
  // many signs are kept.
  EXPECT_LE(tokens.size(), 2u);
}

}  // namespace
}  // namespace OXU::testing
