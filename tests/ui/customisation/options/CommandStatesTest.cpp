// The customisation manager over a scripted control: the host's sets, and command states as
// the document, the compare view, the rights, the keys and the markup files make them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/customisation/options/CUICustomizationManager.h"

namespace OXU {
namespace {

// Every key on, the text keys unset, every right granted, no document.
class ScriptedControl final : public ICommandStateSource, public IDocumentRights {
 public:
  // A value the test has put in the map wins, false included, so a test can also turn off one of
  // the three facts that are true by default. Every other fact is false until it is set, which is
  // why no document is loaded before Open.
  bool GetFact(CommandFact fact) override {
    const auto found = facts.find(fact);
    if (found != facts.end()) return found->second;
    return fact == CommandFact::CompareSwitch || fact == CommandFact::AllowPageControl ||
           fact == CommandFact::ViewLoaded;
  }
  // Works like GetFact: the map first, then the defaults. Open markups, view pins and history
  // entries therefore start at 0, and the thumbnail size at 100.
  int GetCount(CommandCount count) override {
    const auto found = counts.find(count);
    if (found != counts.end()) return found->second;
    return count == CommandCount::ThumbnailSize ? 100 : count == CommandCount::MeasureCategoryKind ? -1 : 0;
  }
  int GetCompareViewMode() override { return mode; }
  // Keys are on by exclusion. The lookup is exact, so a name in offKeys has to be spelt, case
  // included, as the manager asks for it.
  bool GetKey(const char16_t* name) override { return offKeys.count(name) == 0; }
  DLString GetKeyText(const char16_t* name) override {
    // A search back from position 0 can match only at the start, so this tests for a prefix: names
    // beginning with "autoload" get the marker text and the rest an empty string.
    const std::u16string key = name;
    return key.rfind(u"autoload", 0) == 0 ? DLString(u"<|void|>") : DLString();
  }
  bool IsToolStateEnabled(int) override { return true; }
  bool IsViewToolSwitchOn(int) override { return true; }
  bool IsPermitted(DocumentRight right) const override { return deniedRights.count(right) == 0; }
  bool IsRepublishingAllowed() const override { return true; }

  // Sets the three values that make a document, with the current page back at 1. Everything else
  // stays as the test left it, so a second call changes the page count without restoring facts,
  // keys or rights.
  void Open(int pages = 3) {
    facts[CommandFact::DocumentLoaded] = true;
    counts[CommandCount::TotalPages] = pages;
    counts[CommandCount::CurrentPage] = 1;
  }

  std::map<CommandFact, bool> facts;
  std::map<CommandCount, int> counts;
  std::set<std::u16string> offKeys;
  std::set<DocumentRight> deniedRights;
  // The tests below rely on this starting value: with 1 instead, commands 108 and 142 are not
  // applicable.
  int mode = 5;
};

class CommandStates : public ::testing::Test {
 protected:
  // The source and the rights are handed over separately. Without this call the commands that need
  // a right would answer as not permitted.
  CommandStates() { manager.SetRights(&control); }
  int State(int id) { return manager.GetCommandState(id); }

  // Must stay declared before the manager, which takes its address on construction and is
  // destroyed first.
  ScriptedControl control;
  CUICustomizationManager manager{&control};
};

TEST_F(CommandStates, WithoutADocument) {
  control.offKeys = {u"enableprinting"};
  // The key for printing is already off here, yet the missing document is what gets reported. The
  // same command answers as switched off at the end of the test, once a document is open.
  EXPECT_EQ(State(118), kCommandNoDocument);
  EXPECT_EQ(State(102), kCommandAvailable);
  control.offKeys.insert(u"enablefileopen");
  EXPECT_EQ(State(102), kCommandSwitchedOff);
  // The second pass opens the document and leaves it open for the check after the loop. The three
  // commands inside answer alike in both passes; 99 and 308 lie just outside the range 100 to 307
  // that the next test walks.
  for (const bool open : {false, true}) {
    if (open) control.Open();
    EXPECT_EQ(State(205), kCommandNotOffered);
    EXPECT_EQ(State(99), kCommandAvailable);
    EXPECT_EQ(State(308), kCommandAvailable);
  }
  EXPECT_EQ(State(118), kCommandSwitchedOff);
}

TEST_F(CommandStates, EveryCommandWithoutADocumentButTheExemptOnes) {
  // These ids may answer something other than "no document" while none is open: 102 is available
  // and 205 not offered in the test above, and 257 and 136 are checked after the loop. A new
  // command that works without a document has to be added here.
  const std::set<int> exempt{102, 136, 156, 188, 205, 219, 229, 230, 257, 260, 265};
  for (int id = 100; id <= 307; ++id) {
    if (exempt.count(id) == 0) {
      EXPECT_EQ(State(id), kCommandNoDocument) << id;
    }
  }
  EXPECT_EQ(State(257), kCommandAvailable);
  EXPECT_EQ(State(136), kCommandNotApplicable);
}

TEST(CommandStatesWithoutASource, NothingRuns) {
  // With no source at all, 118 answers as it does without a document, while 99, outside the
  // command range, stays available.
  CUICustomizationManager manager;
  EXPECT_EQ(manager.GetCommandState(118), kCommandNoDocument);
  EXPECT_EQ(manager.GetCommandState(99), kCommandAvailable);
}

TEST_F(CommandStates, RightsDeniedUntilTheRightsObjectIsGiven) {
  control.Open();
  // Both managers read the same control with the same open document. They differ only in
  // SetRights, which the fixture called for its own manager, so the differing answers for 118 come
  // from the rights object alone.
  CUICustomizationManager early(&control);
  EXPECT_EQ(early.GetCommandState(118), kCommandNotPermitted);
  EXPECT_EQ(early.GetCommandState(147), kCommandNotPermitted);
  EXPECT_EQ(State(118), kCommandAvailable);
}

TEST_F(CommandStates, CompareOverlayKeepsSavingButNotNewMarkups) {
  control.Open();
  control.mode = 1;
  // An open and changed markup gives 109 something to save, so the view mode is what separates 109
  // from 108.
  control.facts[CommandFact::EditMarkupOpen] = true;
  control.facts[CommandFact::EditMarkupDirty] = true;
  EXPECT_EQ(State(109), kCommandAvailable);
  EXPECT_EQ(State(108), kCommandNotApplicable);
  EXPECT_EQ(State(142), kCommandNotApplicable);  // markup tools need the base view
  // Nothing but the mode changes here, so it alone brings 108 and 142 back.
  control.mode = 5;
  EXPECT_EQ(State(108), kCommandAvailable);
  EXPECT_EQ(State(142), kCommandAvailable);
}

TEST_F(CommandStates, MarkupEditingWithoutVersionMarkup) {
  control.Open();
  // One key governs the whole list below.
  control.offKeys = {u"versionmarkup"};
  const std::vector<int> editing{106, 107, 108, 109, 110, 111, 113, 193, 194, 210, 211, 212,
                                 213, 214, 215, 216, 219, 300, 303};
  for (const int id : editing) EXPECT_EQ(State(id), kCommandSwitchedOff) << id;
  // The key is still off at this point. The answer changes to not permitted all the same, so a
  // denied right is reported ahead of a switched-off key.
  control.deniedRights = {DocumentRight::MarkupEdit};
  for (const int id : editing) EXPECT_EQ(State(id), kCommandNotPermitted) << id;
  EXPECT_EQ(State(105), kCommandAvailable);  // reviewing is not editing
}

TEST_F(CommandStates, ThumbnailSizesAtTheirLimits) {
  control.Open();
  // Each command has one size at which its answer differs: 186 at 20, 187 at 700 and 185 at
  // exactly 100. The neighbouring sizes, 21, 699, 99 and 101, pin the comparison, so an off-by-one
  // in a limit fails here.
  const struct {
    int id, size, state;
  } cases[] = {{186, 20, 4}, {186, 21, 0}, {187, 700, 4}, {187, 699, 0},
               {185, 100, 4}, {185, 99, 0}, {185, 101, 0}};
  for (const auto& c : cases) {
    control.counts[CommandCount::ThumbnailSize] = c.size;
    EXPECT_EQ(State(c.id), c.state) << c.id << " at " << c.size;
  }
  // The size is still 101 from the last case, where 185 was not held back by its size, so the key
  // is what stops it now. The key does not reach 183.
  control.offKeys = {u"enablethumbnailsresize"};
  EXPECT_EQ(State(185), kCommandSwitchedOff);
  EXPECT_EQ(State(183), kCommandAvailable);
}

TEST_F(CommandStates, SwitchesThatTurnOffMoreThanTheirOwnCommand) {
  control.Open();
  // The two keys are not symmetrical: turning this one off stops both 229 and 230, while the
  // "next" key stops 229 only. Each assignment replaces the whole set, so the earlier key is on
  // again.
  control.offKeys = {u"enablefileprevious"};
  EXPECT_EQ(State(229), kCommandSwitchedOff);
  EXPECT_EQ(State(230), kCommandSwitchedOff);
  control.offKeys = {u"enablefilenext"};
  EXPECT_EQ(State(229), kCommandSwitchedOff);
  EXPECT_EQ(State(230), kCommandAvailable);
  control.offKeys = {u"enablecopyregion"};
  // Key and right are both withheld, and the right is the one reported.
  control.deniedRights = {DocumentRight::CopyText};
  EXPECT_EQ(State(144), kCommandNotPermitted);
}

TEST_F(CommandStates, ConsolidatingMarkups) {
  control.Open();
  // Consolidating takes at least two open markups; one is not enough.
  control.counts[CommandCount::OpenMarkups] = 1;
  EXPECT_EQ(State(194), kCommandNotApplicable);
  control.counts[CommandCount::OpenMarkups] = 2;
  EXPECT_EQ(State(194), kCommandAvailable);
  // The editing test above denies MarkupEdit and gets the same answer for 194, so the command
  // needs both rights.
  control.deniedRights = {DocumentRight::Markup};
  EXPECT_EQ(State(194), kCommandNotPermitted);
}

TEST_F(CommandStates, PageNavigationAtTheEnds) {
  // Opens on page 1 of 3, where 129 has nowhere to go and 128 has. On page 3 it is 191 that is
  // refused and 192 that still runs.
  control.Open(3);
  EXPECT_EQ(State(128), kCommandAvailable);
  EXPECT_EQ(State(129), kCommandNotApplicable);
  control.counts[CommandCount::CurrentPage] = 3;
  EXPECT_EQ(State(191), kCommandNotApplicable);
  EXPECT_EQ(State(192), kCommandAvailable);
  // Page control turned off reads as switched off, whereas a document of a single page reads as
  // not applicable. The fact has to be set back by hand below, because Open does not touch it.
  control.facts[CommandFact::AllowPageControl] = false;
  EXPECT_EQ(State(203), kCommandSwitchedOff);
  control.Open(1);
  control.facts[CommandFact::AllowPageControl] = true;
  EXPECT_EQ(State(203), kCommandNotApplicable);
}

TEST_F(CommandStates, ViewPinsAndHistory) {
  control.Open();
  EXPECT_EQ(State(197), kCommandAvailable);
  EXPECT_EQ(State(198), kCommandNotApplicable);
  control.counts[CommandCount::ViewPins] = 1;
  EXPECT_EQ(State(207), kCommandAvailable);
  // Position 2 of 2 entries is the end of the history: 201 can still run, 202 cannot.
  control.counts[CommandCount::ViewHistoryEntries] = 2;
  control.counts[CommandCount::ViewHistoryPosition] = 2;
  EXPECT_EQ(State(201), kCommandAvailable);
  EXPECT_EQ(State(202), kCommandNotApplicable);
  // The counts are unchanged, so 201 goes from available to switched off through this key alone;
  // it covers 208 as well.
  control.offKeys = {u"enableautosaveviewstates"};
  EXPECT_EQ(State(201), kCommandSwitchedOff);
  EXPECT_EQ(State(208), kCommandSwitchedOff);
}

TEST(CustomisationSets, HiddenDisabledAndAccelerators) {
  CUICustomizationManager manager;
  // An accelerator is one number, the key code plus its modifier values: 0x43 with Ctrl and Shift
  // is 0x101043. The whole sum is the entry, so Ctrl with the same key stays enabled, as does any
  // combination not turned off.
  manager.SetAcceleratorKeyEnabled(0x43 + kAcceleratorCtrl + kAcceleratorShift, false);
  EXPECT_FALSE(manager.IsAcceleratorKeyEnabled(0x101043));
  EXPECT_TRUE(manager.IsAcceleratorKeyEnabled(0x43 + kAcceleratorCtrl));
  manager.SetAcceleratorKeyEnabled(0x101043, true);
  EXPECT_TRUE(manager.IsAcceleratorKeyEnabled(0x101043));

  // Id 0 is never taken into the hidden set, and showing a control that was not hidden changes
  // nothing.
  manager.SetCtrlHidden(0, true);
  EXPECT_FALSE(manager.IsCtrlHidden(0));
  manager.SetCtrlHidden(300, false);
  EXPECT_FALSE(manager.IsCtrlHidden(300));
  manager.SetCtrlHidden(300, true);
  manager.SetCtrlDisabled(300, true);
  EXPECT_TRUE(manager.IsCtrlHidden(300));
  EXPECT_TRUE(manager.IsCtrlWithheld(300));
  // An empty list is accepted, and so is removing 301, which was never hidden. The hidden and
  // disabled sets are separate, so 300 stays disabled after it is shown again.
  manager.AddHiddenCtrls({});
  manager.RemoveHiddenCtrls({300, 301});
  EXPECT_FALSE(manager.IsCtrlHidden(300));
  EXPECT_TRUE(manager.IsCtrlDisabled(300));
}

TEST(CustomisationSets, AdjustmentsApplyTheirFourSets) {
  CUICustomizationManager manager;
  // Control 12 is disabled and 7 hidden beforehand, so that the Enabled and Shown lists have
  // something to act on.
  manager.SetCtrlDisabled(12, true);
  manager.SetCtrlHidden(7, true);
  auto adjustment = Extensibility::LegacyUIAdjustment::CreateFromText(
      u"<ApplyUIAdjustment><Enabled><ControlID>12</ControlID><ControlID>13</ControlID></Enabled>"
      u"<Shown><ControlID>7</ControlID></Shown><Hidden><ControlID>7</ControlID><ControlID>9</ControlID></Hidden>"
      u"</ApplyUIAdjustment>");
  manager.ApplyAdjustment(*adjustment);
  EXPECT_FALSE(manager.IsCtrlDisabled(12));
  EXPECT_FALSE(manager.IsCtrlDisabled(13));  // enabling adds nothing
  EXPECT_TRUE(manager.IsCtrlHidden(7));      // shown and hidden at once: left as it was
  EXPECT_TRUE(manager.IsCtrlHidden(9));
}

}  // namespace
}  // namespace OXU
