// The viewer control as the changemark panel and its dialogs see it: a markup controller and
// changemark list handed in by the test, and a record of what was asked.
#pragma once

#include <string>
#include <vector>

#include "dialogs/MarkupDialogOwner.h"
#include "ui/markup/IChangemarkPanelOwner.h"

namespace OXU::test {

// Answers the panel's questions from public fields that a test sets, and records its requests in
// counters and lists to be checked afterwards. The pointers to the app, controller, document and
// markups are handed back as they are and not owned, so what they point to must outlive their use
// by the panel. Questions the tests do not vary get fixed answers.
class ChangemarkPanelOwner final : public IChangemarkPanelOwner {
 public:
  ChangemarkPanelOwner() : manager(&facts) {}

  HWND GetOwnerWindow() const override { return nullptr; }
  // The method is const but hands out a pointer that allows changes, which is why the manager is
  // mutable.
  CUICustomizationManager* GetCustomizationManager() const override { return withManager ? &manager : nullptr; }
  int32_t GetCurrentMouseTool() const override { return 1; }
  bool IsReady() const override { return true; }
  void SetFocusWindow(HWND) override {}
  bool HasParameters() const override { return true; }
  bool AllowsStatusDialog() const override { return false; }
  bool AllowsStatusCancel() const override { return false; }
  void SetOperationContainer(COX2DControlContainer*, bool) override {}
  void DisplayHelpTopic(int topic) override { helpTopics.push_back(topic); }
  bool IsRecordingSessionScript() const override { return false; }
  DLString GetSelectedText() const override { return DLString(); }
  const ChangemarkManager* GetChangemarkTypes() const override { return &changemarks; }
  bool RequestChangemarkText(DLString&) override { return false; }

  CRedlineableDisplayListApp* GetChangemarkApp() override { return app; }
  IRedlineableController* GetChangemarkController() override { return controller; }
  ZODDocument* GetChangemarkDocument() override { return document; }
  ZODRedlineElementManager* GetChangemarkMarkups() override { return markups; }
  bool IsMarkupEditLoaded() override { return editLoaded; }
  void StartNewMarkup() override {
    ++newMarkups;
    // With newMarkupLoads false the request is still counted but leaves no edit markup loaded,
    // which lets a test play a start that fails.
    editLoaded = newMarkupLoads;
  }
  void SetControlParameter(const DLString& name, const DLString& value) override {
    // Kept as one "name=value" text, such as "markuptoolbartype=0", so a test can compare the
    // whole list in order.
    parameters.push_back(std::u16string(name.GetData()) + u"=" + value.GetData());
  }
  DLString GetDateFormat() override { return DLString(u"%Y-%m-%d"); }
  RECT GetDocumentArea() override { return RECT{0, 0, 400, 200}; }
  bool MayCopyDocument() override { return mayCopy; }

  // Must stay declared before the manager, which is built with its address: members are created in
  // this order and destroyed in reverse.
  CommandFacts facts;
  mutable CUICustomizationManager manager;
  // Without it every command is available.
  bool withManager = true;
  ChangemarkManager changemarks;
  // Null until the test sets them.
  CRedlineableDisplayListApp* app = nullptr;
  IRedlineableController* controller = nullptr;
  ZODDocument* document = nullptr;
  ZODRedlineElementManager* markups = nullptr;
  bool editLoaded = true;
  bool mayCopy = true;
  bool newMarkupLoads = true;
  int newMarkups = 0;
  std::vector<int> helpTopics;
  std::vector<std::u16string> parameters;
};

}  // namespace OXU::test
