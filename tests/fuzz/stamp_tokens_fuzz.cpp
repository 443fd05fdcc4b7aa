// Stamp texts: the bytes, each widened to a UTF-16 unit, are collected into a token list, every
// token gets a value made from its name, and the text is expanded from the list.
#include <cstdint>
#include <string>

#include "markup/model/CTokenParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text(data, data + size);
  std::vector<OXU::StampToken> tokens;
  OXU::CTokenParser::CollectTokens(tokens, OXU::DLString(text.c_str()));
  for (OXU::StampToken& token : tokens) {
    token.value = token.name;
    token.value += token.parameter;
  }
  OXU::CTokenParser::ExpandText(tokens, OXU::DLString(text.c_str()));
  return 0;
}
