// What the window system's tests share: a test driver whose failures fail the test, and windows
// of a class whose messages a test can watch and answer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/Win.h"
#include "platform/win/testing/Driver.h"

namespace oxu::win::test {

class WinTest : public ::testing::Test {
 public:
  WinTest() {
    driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; });
  }
  ~WinTest() override;

  testing::Driver driver;
};

// The bytes of a fixture file of the window system's tests.
std::vector<uint8_t> FixtureBytes(const std::string& name);

// A message as a window's procedure saw it.
struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// A window whose procedure records what it gets and lets the test answer; the rest goes to
// DefWindowProcW.
class Watched {
 public:
  using Answer = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;

  // A visible top-level window (or a child of `parent`) of the test class.
  explicit Watched(RECT rect, HWND parent = nullptr, DWORD style = 0, DWORD exStyle = 0);
  ~Watched();

  HWND hwnd() const { return hwnd_; }
  std::vector<Seen> seen;
  // The sender and code of each WM_NOTIFY, read while the record was there.
  std::vector<std::pair<HWND, UINT>> notified;
  Answer answer;
  int Count(UINT message) const;

 private:
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
};

// A control of `className` in a watched parent; the parent records the notifications.
struct Hosted {
  Hosted(LPCWSTR className, DWORD style, RECT rect = RECT{10, 10, 160, 110}, DWORD exStyle = 0)
      : parent(RECT{0, 0, 400, 300}) {
    control = CreateWindowExW(exStyle, className, u"", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, parent.hwnd(),
                              reinterpret_cast<HMENU>(static_cast<uintptr_t>(kId)), nullptr, nullptr);
  }
  // The notification codes the parent got from the control, in order.
  std::vector<WORD> Notifications() const {
    std::vector<WORD> codes;
    for (const Seen& s : parent.seen) {
      if (s.message == WM_COMMAND && LOWORD(s.wParam) == kId) codes.push_back(HIWORD(s.wParam));
    }
    return codes;
  }
  bool Notified(WORD code) const {
    auto codes = Notifications();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
  }
  // The WM_NOTIFY codes the parent got from the control, in order.
  std::vector<UINT> Notes() const {
    std::vector<UINT> codes;
    for (const auto& [from, code] : parent.notified) {
      if (from == control) codes.push_back(code);
    }
    return codes;
  }
  static constexpr int kId = 77;
  Watched parent;
  HWND control = nullptr;
};

}  // namespace oxu::win::test
