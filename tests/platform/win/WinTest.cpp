/*
 * Routes every message of one shared window class to the Watched object that owns the window. The
 * owner is found in a map from handle to object; until the first message has entered the handle
 * there, `creating` names the object under construction. The procedure records a message first,
 * then offers it to the test's answer, and falls back to DefWindowProcW.
 */
#include "WinTest.h"

#include <fstream>
#include <iterator>
#include <map>

#include "ThreadWindows.h"

namespace oxu::win::test {
namespace {

std::map<HWND, Watched*>& Owners() {
  static std::map<HWND, Watched*> owners;
  return owners;
}

// Set only around CreateWindowExW, which sends messages before it returns the handle.
Watched* creating = nullptr;

const char16_t* ClassName() {
  static const char16_t* name = [] {
    WNDCLASSEXW c{sizeof c, CS_DBLCLKS, DefWindowProcW, 0, 0, nullptr, nullptr, LoadCursorW(nullptr, IDC_ARROW),
                  reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr, u"OxuWatched", nullptr};
    c.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      auto it = Owners().find(h);
      Watched* owner = it != Owners().end() ? it->second : creating;
      if (owner && it == Owners().end()) Owners()[h] = owner;
      if (!owner) return DefWindowProcW(h, m, w, l);
      owner->seen.push_back(Seen{h, m, w, l});
      if (m == WM_NOTIFY && l) {
        const auto* header = reinterpret_cast<const NMHDR*>(l);
        // Copied now, as the header may be gone when the test looks.
        owner->notified.emplace_back(header->hwndFrom, header->code);
      }
      LRESULT result = 0;
      if (owner->answer && owner->answer(h, m, w, l, result)) return result;
      return DefWindowProcW(h, m, w, l);
    };
    RegisterClassExW(&c);
    return u"OxuWatched";
  }();
  return name;
}

}  // namespace

WinTest::~WinTest() {
  DestroyThreadWindows();
  // Runs after the windows are gone, to drain what their destruction left queued.
  driver.PumpUntilIdle();
}

Watched::Watched(RECT rect, HWND parent, DWORD style, DWORD exStyle) {
  creating = this;
  hwnd_ = CreateWindowExW(exStyle, ClassName(), u"watched", style | WS_VISIBLE | (parent ? WS_CHILD : WS_POPUP),
                          rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                          nullptr, nullptr);
  creating = nullptr;
}

Watched::~Watched() {
  // The test or a parent may have destroyed it already. The map entry outlives this call, so the
  // closing messages are still recorded.
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  for (auto it = Owners().begin(); it != Owners().end();) {
    it = it->second == this ? Owners().erase(it) : std::next(it);
  }
}

std::vector<uint8_t> FixtureBytes(const std::string& name) {
  std::ifstream in(std::string(OXU_FIXTURES) + "/platform/win/" + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

int Watched::Count(UINT message) const {
  int n = 0;
  for (const Seen& s : seen) n += s.message == message;
  return n;
}

}  // namespace oxu::win::test
