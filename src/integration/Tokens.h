// The server's texts are read the way a tokenizer reads them: delimiters at the start are
// skipped and a run of delimiters separates like one, so no token is empty.
#pragma once

#include <string>
#include <vector>

namespace integration {

std::vector<std::u16string> Tokenize(const std::u16string& text, char16_t delimiter);

}  // namespace integration
