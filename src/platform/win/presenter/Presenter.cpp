/*
 * Keeps the process's one presenter and settles which it is. UsePresenter can install one while
 * none is held; otherwise the first ThePresenter call builds one from the environment. Both work
 * under the same lock, so threads asking at the same time get the same answer.
 */
#include "platform/win/presenter/Presenter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/win/presenter/headless/HeadlessPresenter.h"
#include "platform/win/presenter/x11/X11Presenter.h"

namespace oxu::win {
namespace {

struct Choice {
  std::mutex lock;
  std::unique_ptr<Presenter> presenter;
  // Remembers that the environment's choice failed, so later calls return null without trying
  // again or repeating the message.
  bool refused = false;
};

Choice& TheChoice() {
  // Allocated once and never deleted, so the presenter and its lock stay usable while other static
  // objects are destroyed at exit.
  static auto* choice = new Choice;
  return *choice;
}

// The presenter OXU_PRESENTER names. A display presenter that cannot be had is an error, never a
// quiet fall back to headless.
std::unique_ptr<Presenter> FromEnvironment() {
  const char* name = std::getenv("OXU_PRESENTER");
  if (!name || !*name || std::strcmp(name, "headless") == 0) return std::make_unique<HeadlessPresenter>();
  if (std::strcmp(name, "x11") == 0) {
    std::string error;
    if (auto x11 = x11::X11Presenter::Open(&error)) return x11;
    std::fprintf(stderr, "OXU_PRESENTER=x11: %s; no window can be made\n", error.c_str());
    return nullptr;
  }
  std::fprintf(stderr, "OXU_PRESENTER=%s: no such presenter (headless and x11 are); no window can be made\n", name);
  return nullptr;
}

}  // namespace

bool UsePresenter(std::unique_ptr<Presenter> presenter) {
  std::lock_guard hold(TheChoice().lock);
  if (TheChoice().presenter) return false;
  TheChoice().presenter = std::move(presenter);
  return true;
}

Presenter* ThePresenter() {
  Choice& c = TheChoice();
  std::lock_guard hold(c.lock);
  if (!c.presenter && !c.refused) {
    c.presenter = FromEnvironment();
    c.refused = !c.presenter;
  }
  return c.presenter.get();
}

}  // namespace oxu::win
