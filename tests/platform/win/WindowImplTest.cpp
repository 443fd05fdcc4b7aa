// Windows and dialogs as objects, and subclassing in layers.
#include <thread>

#include "WinTest.h"
#include "platform/win/WindowImpl.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/DialogTemplate.h"
#include "platform/win/dialogs/Dialogs.h"

namespace oxu::win::test {
namespace {

using ObjectWindows = WinTest;

// Answers kAsk with its own number, or passes it on.
class Answering : public WindowImpl {
 public:
  static constexpr UINT kAsk = WM_USER + 5;
  Answering(int number, bool handles) : number_(number), handles_(handles) {}
  BOOL ProcessWindowMessage(HWND, UINT message, WPARAM, LPARAM, LRESULT& result, DWORD) override {
    if (message != kAsk) return FALSE;
    ++asked;
    if (!handles_) return FALSE;
    result = number_;
    return TRUE;
  }
  void OnFinalMessage(HWND) override { finished = true; }
  int asked = 0;
  bool finished = false;

 private:
  int number_;
  bool handles_;
};

TEST_F(ObjectWindows, LayersOfSubclassingCallOnInOrder) {
  Answering owner(1, true);
  HWND hwnd = owner.Create(nullptr, RECT{0, 0, 50, 50}, u"object", WS_POPUP | WS_VISIBLE);
  ASSERT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(SendMessageW(hwnd, Answering::kAsk, 0, 0), 1);
  Answering passing(2, false);
  Answering outer(3, true);
  ASSERT_TRUE(passing.SubclassWindow(hwnd));
  EXPECT_EQ(SendMessageW(hwnd, Answering::kAsk, 0, 0), 1) << "the layer in front passes it on";
  ASSERT_TRUE(outer.SubclassWindow(hwnd));
  EXPECT_EQ(SendMessageW(hwnd, Answering::kAsk, 0, 0), 3);
  EXPECT_EQ(passing.UnsubclassWindow(), nullptr) << "only the current layer lets go";
  EXPECT_EQ(outer.UnsubclassWindow(), hwnd);
  EXPECT_EQ(passing.UnsubclassWindow(), hwnd);
  EXPECT_EQ(SendMessageW(hwnd, Answering::kAsk, 0, 0), 1);
  DestroyWindow(hwnd);
  EXPECT_TRUE(owner.finished);
  EXPECT_EQ(owner.hwnd(), nullptr);
}

class Question : public DialogImpl {
 public:
  Question()
      : DialogImpl(DialogTemplateWriter(WS_POPUP | WS_CAPTION, 0, 0, 100, 40, u"Object dialog")
                       .Font(8, u"MS Shell Dlg")
                       .Item(0x80, IDOK, u"OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 10, 40, 14)
                       .Bytes(),
                   42) {}
  BOOL ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result, DWORD) override {
    if (message == WM_INITDIALOG) {
      init = lParam;
      result = TRUE;
      return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
      EndDialog(77);
      return TRUE;
    }
    return FALSE;
  }
  LPARAM init = 0;
};

TEST_F(ObjectWindows, ADialogObjectRunsModally) {
  Question question;
  driver.Answer(testing::Match::Dialog(42), {testing::Action::Key(VK_RETURN)});
  EXPECT_EQ(question.DoModal(nullptr, 9), 77);
  EXPECT_EQ(question.init, 9);
  EXPECT_EQ(question.hwnd(), nullptr);
}

// A thread that ends with its windows still up destroys them on its way out: every layer still
// answers WM_DESTROY, calls on to the one before it, and gets its final message, however late in
// the thread's end that comes (a host that drops the control without closing it ends so).
TEST_F(ObjectWindows, WindowsLeftUpWhenTheirThreadEndsAreDestroyedThroughEveryLayer) {
  struct Destroyed : Answering {
    using Answering::Answering;
    BOOL ProcessWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD id) override {
      if (message == WM_DESTROY) ++destroyed;
      return Answering::ProcessWindowMessage(hwnd, message, wParam, lParam, result, id);
    }
    int destroyed = 0;
  };
  Destroyed owner(1, true);
  Destroyed passing(2, false);
  std::thread worker([&] {
    HWND hwnd = owner.Create(nullptr, RECT{0, 0, 50, 50}, u"left up", WS_POPUP | WS_VISIBLE);
    ASSERT_TRUE(passing.SubclassWindow(hwnd));
    EXPECT_EQ(SendMessageW(hwnd, Answering::kAsk, 0, 0), 1);
  });
  worker.join();
  EXPECT_EQ(owner.destroyed, 1);
  EXPECT_EQ(passing.destroyed, 1);
  EXPECT_TRUE(owner.finished);
  EXPECT_TRUE(passing.finished);
}

}  // namespace
}  // namespace oxu::win::test
