#include "platform/net/CredentialPrompt.h"

#include <atomic>

namespace net {
namespace {

class HeadlessCredentialPrompt : public ICredentialPrompt {
 public:
  void Ask(const std::u16string&, std::u16string& user, std::u16string& password) override {
    user.clear();
    password.clear();
  }
};

HeadlessCredentialPrompt g_headless;
std::atomic<ICredentialPrompt*> g_prompt{nullptr};

}  // namespace

ICredentialPrompt& CredentialPrompt() {
  ICredentialPrompt* prompt = g_prompt.load();
  return prompt != nullptr ? *prompt : g_headless;
}

void SetCredentialPrompt(ICredentialPrompt* prompt) { g_prompt = prompt; }

void ScriptedCredentialPrompt::Answer(std::u16string user, std::u16string password) {
  std::lock_guard<std::mutex> guard(mutex_);
  answers_.emplace_back(std::move(user), std::move(password));
}

void ScriptedCredentialPrompt::Ask(const std::u16string& target, std::u16string& user, std::u16string& password) {
  std::lock_guard<std::mutex> guard(mutex_);
  targets_.push_back(target);
  user.clear();
  password.clear();
  if (answers_.empty()) return;
  user = answers_.front().first;
  password = answers_.front().second;
  answers_.pop_front();
}

std::vector<std::u16string> ScriptedCredentialPrompt::Targets() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return targets_;
}

}  // namespace net
