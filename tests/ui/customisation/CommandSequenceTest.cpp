// Command sequences read, written and run against real controls of the window system.
#include <gtest/gtest.h>

#include <map>

#include "CustomisationTestSupport.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/extensibility/CommandSequence.h"
#include "ui/customisation/options/CUICustomizationManager.h"

namespace {

using namespace OXU::Extensibility;
using namespace customisation_test;

// Command sequences are parsed from inline XML and run against a real window, to check which
// commands take effect and which end or skip their block. Panel stands between the two: it answers
// the runner's search for a target id with a window handle. Some tests call Execute on single
// commands to see the result, others run a whole sequence and then ask the controls for their
// state by message. The ids here must equal the target numbers written in the XML texts, or the
// commands find no control.
constexpr int kCheckId = 406;
constexpr int kListId = 408;

// A window with a check box and a drop-down list, found by their control ids.
class Panel : public ICommandTargetLookup {
 public:
  // For a child window the menu parameter carries the control id, which is what GetDlgItem
  // searches for later. The parent must therefore be created first.
  Panel() {
    window = CreateWindowExW(0, u"STATIC", u"panel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                             nullptr, nullptr, nullptr, nullptr);
    check = CreateWindowExW(0, u"BUTTON", u"Show", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 10, 10, 100, 20,
                            window, reinterpret_cast<HMENU>(static_cast<uintptr_t>(kCheckId)), nullptr, nullptr);
    list = CreateWindowExW(0, u"COMBOBOX", u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 40, 120, 100,
                           window, reinterpret_cast<HMENU>(static_cast<uintptr_t>(kListId)), nullptr, nullptr);
    // The list has no CBS_SORT style, so the strings keep this order: Inches is 0, Millimetres 1
    // and Points 2. The tests compare the selection with these positions.
    for (const char16_t* item : {u"Inches", u"Millimetres", u"Points"})
      SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  // Destroying the parent also destroys the check box and the list, so one call is enough.
  ~Panel() override { DestroyWindow(window); }

  // An id that no child carries, such as 9999, gives null, which is how the runner meets a missing
  // target.
  HWND FindControlById(int32_t id) override {
    const HWND found = GetDlgItem(window, id);
    return found;
  }

  bool Checked() const { return SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED; }
  LRESULT Selection() const { return SendMessageW(list, CB_GETCURSEL, 0, 0); }

  HWND window, check, list;
};

// Wraps the blocks in a root with schema version and locale, because a read fails when either is
// absent.
std::shared_ptr<CommandSequence> Sequence(const std::u16string& blocks) {
  return CommandSequence::CreateFromText(
      (u"<cmd-sequence schema-version=\"7.1.0\" locale=\"en-US\">" + blocks + u"</cmd-sequence>").c_str());
}

TEST(CommandSequence, AFalseCommandEndsItsBlockAndTheNextBlockRuns) {
  Panel panel;
  SendMessageW(panel.check, BM_SETCHECK, BST_CHECKED, 0);
  auto sequence = Sequence(
      u"<cmd-block><cmd-set-check target=\"406\" checked=\"TRUE\"/>"
      u"<cmd-select-text target=\"408\" value=\"Furlongs\"/>"
      u"<cmd-set-check target=\"406\" checked=\"false\"/></cmd-block>"
      u"<cmd-block><cmd-set-check target=\"9999\" checked=\"false\"/>"
      u"<cmd-select-text target=\"408\" value=\"points\"/></cmd-block>");
  // The first two commands are run by hand here, since running the sequence shows only the state
  // of the controls and not each command's result.
  auto first = sequence->blocks.front()->commands.begin();
  EXPECT_TRUE((*first)->Execute(panel.check));
  EXPECT_TRUE(panel.Checked());  // already in the wanted state: not clicked
  // No list item reads "Furlongs", so the command reports false. This is the result that ends the
  // first block below.
  EXPECT_FALSE((*std::next(first))->Execute(panel.list));
  // If the first block went on after the false result, its third command would uncheck the box. In
  // the second block id 9999 is not found, yet "points" still selects "Points" at position 2,
  // whatever the case of the letters.
  RunCommandSequence(*sequence, panel, OXU::CUICustomizationManager());
  EXPECT_TRUE(panel.Checked());      // the rest of the first block was skipped
  EXPECT_EQ(panel.Selection(), 2);   // the unknown target was skipped, the block went on
}

// The host's hidden and disabled controls are skipped like missing ones, and the block goes on.
TEST(CommandSequence, TargetsTheHostWithheldAreSkipped) {
  // The sequence is parsed once and run four times, so a run must not use up or change its
  // commands.
  auto sequence = Sequence(
      u"<cmd-block><cmd-set-check target=\"406\" checked=\"true\"/>"
      u"<cmd-select-text target=\"408\" value=\"points\"/></cmd-block>");
  // Each pass builds a new panel, so the box starts unchecked and the list without a selection.
  for (const bool hide : {true, false}) {
    Panel panel;
    OXU::CUICustomizationManager availability;
    if (hide) {
      availability.SetCtrlHidden(kCheckId, true);
    } else {
      availability.SetCtrlDisabled(kCheckId, true);
    }
    RunCommandSequence(*sequence, panel, availability);
    // The command wants the box checked, so an unchecked box proves that it did not run, and the
    // selection proves that the block continued.
    EXPECT_FALSE(panel.Checked());
    EXPECT_EQ(panel.Selection(), 2);
    availability.SetCtrlDisabled(kListId, true);
    // The selection is put back to 0 so that a list command which still ran would show up as 2.
    SendMessageW(panel.list, CB_SETCURSEL, 0, 0);
    RunCommandSequence(*sequence, panel, availability);
    EXPECT_EQ(panel.Selection(), 0);
  }
}

// Calls Execute with the window handle directly, so the refusals seen here come from the command
// itself and not from the lookup or the availability settings.
TEST(CommandSequence, CheckedTextsAndWithheldControls) {
  Panel panel;
  auto sequence = Sequence(u"<cmd-block><cmd-set-check target=\"406\" checked=\"yes\"/></cmd-block>");
  auto& command = sequence->blocks.front()->commands.front();
  SendMessageW(panel.check, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_TRUE(command->Execute(panel.check));
  EXPECT_FALSE(panel.Checked());  // "yes" wants it unchecked: clicked once
  // A control the user cannot use is not used by a script either.
  SendMessageW(panel.check, BM_SETCHECK, BST_CHECKED, 0);
  // The box was checked again just before, so a click that got through would be visible as an
  // unchecked box.
  EnableWindow(panel.check, FALSE);
  EXPECT_FALSE(command->Execute(panel.check));
  EXPECT_TRUE(panel.Checked());
  // Enabled again before hiding, so that being hidden is the only reason left for the refusal.
  EnableWindow(panel.check, TRUE);
  ShowWindow(panel.check, SW_HIDE);
  EXPECT_FALSE(command->Execute(panel.check));
  EXPECT_FALSE(command->Execute(nullptr));
}

TEST(CommandSequence, AForeignElementFailsTheWholeRead) {
  CommandSequence sequence;
  const Raised raised = RaisedBy([&] {
    sequence.ReadFromString(u"<cmd-sequence schema-version=\"7.1.0\" locale=\"en-US\"><cmd-block>"
                            u"<cmd-null target=\"1\"/><cmd-press target=\"2\"/></cmd-block></cmd-sequence>");
  });
  // The valid cmd-null in front does not save the read: one unknown element fails the document,
  // and the message lists the accepted names.
  EXPECT_EQ(raised.message,
            "Invalid element 'cmd-press' encountered, expecting '{ cmd-null, cmd-select-text, cmd-set-check }'. ");
  EXPECT_EQ(raised.where, "OXU::Extensibility::CommandBlock::XmlReadChildren");
  EXPECT_EQ(RaisedBy([&] {
              sequence.ReadFromString(u"<cmd-sequence schema-version=\"7.1.0\" locale=\"en-US\">"
                                      u"<cmd-block><cmd-select-text target=\"2\"/></cmd-block></cmd-sequence>");
            }).message,
            "Element 'cmd-select-text' is missing required attribute 'value'. ");
}

// Writing normalises the values: "TRUE" comes out as "true", and the target "+3x" as 3, because
// the number is read up to the first character that is not a digit.
TEST(CommandSequence, WritesBlocksAndCommandsInOrderAndReadsThemBack) {
  auto sequence = Sequence(
      u"<cmd-block><cmd-set-check target=\"406\" checked=\"TRUE\"/><cmd-null target=\"+3x\"/></cmd-block>"
      u"<cmd-block><cmd-select-text target=\"408\" value=\"Points\"/></cmd-block>");
  const std::u16string written = sequence->WriteToString();
  const std::string text = Utf8(written);
  EXPECT_NE(text.find("<cmd-set-check target=\"406\" checked=\"true\""), std::string::npos) << text;
  EXPECT_NE(text.find("<cmd-null target=\"3\""), std::string::npos) << text;
  EXPECT_NE(text.find("oxu-orlix-automation.xsd"), std::string::npos) << text;
  CommandSequence reread;
  reread.ReadFromString(written.c_str());
  // Compare gives 0 for equal content, so nothing was lost between writing and reading.
  EXPECT_EQ(reread.Compare(*sequence), 0);
  EXPECT_EQ(reread.blocks.front()->commands.front()->GetTargetType(), 0x4);
  EXPECT_EQ(reread.blocks.back()->commands.front()->GetTargetType(), 0x10);
}

}  // namespace
