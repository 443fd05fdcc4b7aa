// The viewer control as the markup dialogs see it, recording what they ask of it, and a list of
// review markups that records what it was told to close.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "foundation/DLString.h"
#include "platform/win/Win.h"
#include "ui/customisation/options/CUICustomizationManager.h"
#include "ui/customisation/options/ChangemarkManager.h"
#include "ui/markup/dialogs/IMarkupDialogOwner.h"
#include "ui/markup/dialogs/IReviewMarkupList.h"

namespace OXU::test {

// Every command available once a document is open, unless listed as switched off.
class CommandFacts : public ICommandStateSource {
 public:
  // A fact holds exactly when it is in the set, so a test switches one off by erasing it and on by
  // inserting it.
  bool GetFact(CommandFact fact) override { return facts.count(fact) != 0; }
  int GetCount(CommandCount) override { return 1; }
  int GetCompareViewMode() override { return 5; }
  bool GetKey(const char16_t*) override { return true; }
  DLString GetKeyText(const char16_t*) override { return DLString(); }
  bool IsToolStateEnabled(int) override { return true; }
  bool IsViewToolSwitchOn(int) override { return true; }

  std::set<CommandFact> facts{CommandFact::DocumentLoaded, CommandFact::ChangemarksConfigured};
};

class MarkupDialogOwner : public IMarkupDialogOwner {
 public:
  // The manager is given the address of facts. Members are built in the order they are declared,
  // so facts must stay declared above manager; it is then also destroyed after it.
  MarkupDialogOwner() : manager(&facts) {}

  HWND GetOwnerWindow() const override { return nullptr; }
  // A const method hands out a pointer to a member that callers may change, which is why manager
  // is mutable. Clearing withManager makes the answer null, as for an owner without customisation.
  CUICustomizationManager* GetCustomizationManager() const override { return withManager ? &manager : nullptr; }
  int32_t GetCurrentMouseTool() const override { return 1; }
  bool IsReady() const override { return true; }
  void SetFocusWindow(HWND) override {}
  bool HasParameters() const override { return true; }
  bool AllowsStatusDialog() const override { return false; }
  bool AllowsStatusCancel() const override { return false; }
  void SetOperationContainer(COX2DControlContainer*, bool) override {}

  void DisplayHelpTopic(int topic) override { helpTopics.push_back(topic); }
  bool IsRecordingSessionScript() const override { return recording; }
  DLString GetSelectedText() const override { return selectedText; }
  const ChangemarkManager* GetChangemarkTypes() const override { return &changemarks; }
  bool RequestChangemarkText(DLString& text) override {
    // On refusal the caller's text stays untouched; hostText is copied only when hostAnswers is
    // set.
    if (!hostAnswers) return false;
    text = hostText;
    return true;
  }

  CommandFacts facts;
  mutable CUICustomizationManager manager;
  bool withManager = true;
  ChangemarkManager changemarks;
  std::vector<int> helpTopics;
  bool recording = false;
  DLString selectedText;
  bool hostAnswers = false;
  DLString hostText;
};

class ReviewMarkups : public IReviewMarkupList {
 public:
  int GetReviewMarkupCount() const override { return static_cast<int>(names.size()); }
  // The index is not checked: it must lie between 0 and the count less one.
  DLString GetReviewMarkupFileName(int index) const override { return DLString(names[static_cast<size_t>(index)].c_str()); }
  // The index is recorded as it was at the time of the call, and the later names then move down by
  // one. With three names, closing 0 twice records 0, 0 and leaves the third name.
  void CloseReviewMarkup(int index) override {
    closed.push_back(index);
    names.erase(names.begin() + index);
  }

  std::vector<std::u16string> names;
  // Positions in the order of the calls, each relative to the list as it stood then, so they are
  // not lasting identities of the markups.
  std::vector<int> closed;
};

}  // namespace OXU::test
