// The tolerant recursive-descent reader behind CXMLTree::Read. It walks the input one
// character at a time so that a windowed file input can refill under it, never looks back
// across a refill, and gathers the text it must keep as it goes.
#pragma once

#include <string>

#include "foundation/XMLInput.h"
#include "foundation/XMLTree.h"

namespace OXU {

class XMLParser {
 public:
  // Deeper nesting than this is a parse error: hostile documents cannot exhaust the stack.
  static constexpr int kMaxDepth = 512;

  XMLParser(IXMLIn& input, CXMLTree& tree) : m_input(input), m_tree(tree) {}

  // True when the root element was read.
  bool ReadDocument();

 private:
  enum class TextMode { Name, Value, Content };

  char16_t Peek(int ahead = 0) const;
  bool StartsWith(const char16_t* token) const;
  void Step();
  void SkipWhitespace(std::u16string* collector = nullptr);
  // Walks until the text starts with the token; false when the end comes first.
  bool SkipTo(const char16_t* token, std::u16string* collector = nullptr);
  void StepOver(const char16_t* token);
  void ParseText(std::u16string& out, TextMode mode);
  void ParseEntity(std::u16string& out);
  bool ParseCharRef(std::u16string& out);
  void ReadStylesheet();
  bool Parse(CXMLElement& element, int depth);
  bool ParseMarkedSection(CXMLElement& element, const char16_t* open, const char16_t* close,
                          const char16_t* name, XMLNodeKind kind);
  void SkipEndTags(const CXMLElement& element);
  bool Fail(CXMLElement& element);

  IXMLIn& m_input;
  CXMLTree& m_tree;
  const char16_t* m_position = nullptr;
  const char16_t* m_end = nullptr;
};

}  // namespace OXU
