/*
 * Collects the prompt's answers in local texts, gives the caller copies cut to the fixed lengths,
 * then passes the locals to WipeSecret.
 */
#include "http/PromptForCredentials.h"

#include "foundation/SecretWipe.h"
#include "platform/net/CredentialPrompt.h"

namespace http {
namespace {

// The room of the question's answer fields, in characters.
constexpr size_t kMaxUser = 513;
constexpr size_t kMaxPassword = 256;

}  // namespace

void PromptForCredentials(const std::u16string& target, std::u16string& user, std::u16string& password) {
  std::u16string answeredUser;
  std::u16string answeredPassword;
  net::CredentialPrompt().Ask(target, answeredUser, answeredPassword);
  // Assigning replaces whatever the caller's texts held, also after an empty answer; a user name
  // of 600 units arrives as its first 513.
  user.assign(answeredUser, 0, std::min(answeredUser.size(), kMaxUser));
  password.assign(answeredPassword, 0, std::min(answeredPassword.size(), kMaxPassword));
  OXU::WipeSecret(answeredUser);
  OXU::WipeSecret(answeredPassword);
}

}  // namespace http
