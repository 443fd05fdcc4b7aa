/*
 * Keeps one process-wide list of installed hooks and calls them when a message is sent or a key
 * arrives. The two Run functions start only the newest hook that applies; it reaches the older
 * ones by calling CallNextHookEx from inside its procedure. A keyboard hook runs on the thread
 * that installed it, by way of that thread's queue. The list's lock covers lookups and edits, not
 * the calls themselves.
 */
#include "platform/win/Hooks.h"

#include <algorithm>
#include <vector>

#include "platform/kernel/last_error.h"
#include "platform/kernel/threads.h"
#include "platform/win/HandleTable.h"
#include "platform/win/Messaging.h"
#include "platform/win/Win.h"

namespace oxu::win {
namespace {

struct Hook {
  HHOOK handle = nullptr;
  int kind = 0;
  HOOKPROC proc = nullptr;
  DWORD installer = 0;   // the thread that set it
  DWORD forThread = 0;   // 0: every thread
};

struct HookChains {
  std::mutex lock;
  std::vector<std::shared_ptr<Hook>> hooks;  // newest first
};

HookChains& Chains() {
  static auto* chains = new HookChains;
  return *chains;
}

// The hooks of a kind that apply to a thread, in calling order.
std::vector<std::shared_ptr<Hook>> ChainFor(int kind, DWORD thread) {
  // Copies shared pointers, so a hook procedure runs without the lock and may remove its own hook
  // while it is running.
  std::vector<std::shared_ptr<Hook>> chain;
  std::lock_guard hold(Chains().lock);
  for (auto& hook : Chains().hooks) {
    if (hook->kind == kind && (hook->forThread == 0 || hook->forThread == thread)) chain.push_back(hook);
  }
  return chain;
}

// For a hook of another thread this blocks until that thread answers, which keeps an lParam
// pointing into the caller's stack valid. A thread that is gone counts as 0, so the key is not
// swallowed.
LRESULT CallHook(const Hook& hook, int code, WPARAM wParam, LPARAM lParam) {
  if (hook.installer == GetCurrentThreadId()) return hook.proc(code, wParam, lParam);
  auto queue = QueueOf(hook.installer);
  if (!queue) return 0;
  HOOKPROC proc = hook.proc;
  return RunOnThread(*queue, [=] { return proc(code, wParam, lParam); });
}

}  // namespace

void RunCallWndProcHooks(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto chain = ChainFor(WH_CALLWNDPROC, GetCurrentThreadId());
  if (chain.empty()) return;
  CWPSTRUCT info{lParam, wParam, message, hwnd};
  chain.front()->proc(HC_ACTION, 1, reinterpret_cast<LPARAM>(&info));
}

bool RunKeyboardHooks(UINT message, const KBDLLHOOKSTRUCT& key) {
  auto chain = ChainFor(WH_KEYBOARD_LL, 0);
  if (chain.empty()) return false;
  KBDLLHOOKSTRUCT copy = key;
  return CallHook(*chain.front(), HC_ACTION, message, reinterpret_cast<LPARAM>(&copy)) != 0;
}

}  // namespace oxu::win

using namespace oxu::win;

HHOOK SetWindowsHookExW(int kind, HOOKPROC proc, HINSTANCE, DWORD threadId) {
  if (!proc || (kind != WH_CALLWNDPROC && kind != WH_KEYBOARD_LL)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto hook = std::make_shared<Hook>();
  hook->kind = kind;
  hook->proc = proc;
  hook->installer = GetCurrentThreadId();
  hook->forThread = kind == WH_KEYBOARD_LL ? 0 : threadId;
  CurrentQueue();  // low-level hooks are called on this thread through its queue
  uint32_t value = AddHandle(HandleKind::Hook, hook);
  if (!value) return nullptr;
  hook->handle = HandleFrom<HHOOK>(value);
  std::lock_guard hold(Chains().lock);
  // The newest goes first: after installing A and then B the chain is B, A, so B's CallNextHookEx
  // reaches A and A's returns 0.
  Chains().hooks.insert(Chains().hooks.begin(), hook);
  return hook->handle;
}

BOOL UnhookWindowsHookEx(HHOOK handle) {
  // Removing the handle first makes a second unhook of the same handle fail here.
  if (!RemoveHandle(HandleValue(handle), HandleKind::Hook)) return FALSE;
  std::lock_guard hold(Chains().lock);
  std::erase_if(Chains().hooks, [handle](const auto& hook) { return hook->handle == handle; });
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK current, int code, WPARAM wParam, LPARAM lParam) {
  auto hook = FindObject<Hook>(current, HandleKind::Hook);
  if (!hook) return 0;
  auto chain = ChainFor(hook->kind, hook->kind == WH_KEYBOARD_LL ? 0 : GetCurrentThreadId());
  auto it = std::find(chain.begin(), chain.end(), hook);
  if (it == chain.end() || ++it == chain.end()) return 0;
  return CallHook(**it, code, wParam, lParam);
}
