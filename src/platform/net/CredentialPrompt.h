// The question for a user name and password that a request asks when a server or proxy wants
// credentials. Without a desktop to ask on, the headless answer is two empty texts (the request
// then fails with the server's refusal); tests script their answers.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace net {

class ICredentialPrompt {
 public:
  virtual ~ICredentialPrompt() = default;
  // Fills both texts (empty when the question was cancelled); `target` names what asks.
  virtual void Ask(const std::u16string& target, std::u16string& user, std::u16string& password) = 0;
};

// The process's prompt: the one set, else the headless one.
ICredentialPrompt& CredentialPrompt();
// Null puts the headless prompt back. The prompt must outlive its use.
void SetCredentialPrompt(ICredentialPrompt* prompt);

// Answers from a script, in order, then empty texts; remembers every target it was asked for.
class ScriptedCredentialPrompt : public ICredentialPrompt {
 public:
  void Answer(std::u16string user, std::u16string password);
  void Ask(const std::u16string& target, std::u16string& user, std::u16string& password) override;
  std::vector<std::u16string> Targets() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::pair<std::u16string, std::u16string>> answers_;
  std::vector<std::u16string> targets_;
};

}  // namespace net
