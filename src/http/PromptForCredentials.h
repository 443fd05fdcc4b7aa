// Asks the user (through the net area's prompt) for the credentials a server or proxy wants;
// both texts stay empty when the question is cancelled or nobody can answer.
#pragma once

#include <string>

namespace http {

void PromptForCredentials(const std::u16string& target, std::u16string& user, std::u16string& password);

}  // namespace http
