// What the window system's tests share: a test driver whose failures fail the test, and windows
// of a class whose messages a test can watch and answer.
#pragma once

#include <gtest/gtest.h>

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
  Answer answer;
  int Count(UINT message) const;

 private:
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
};

}  // namespace oxu::win::test
