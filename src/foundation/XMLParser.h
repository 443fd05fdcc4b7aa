// The recursive-descent reader behind CXMLTree::Read, tolerant or well-formed (XMLReading). It
// walks the input character by character, taking runs of like characters at once, so that a
// windowed file input can refill under it at its refill point; it never looks back across a
// refill, and gathers the text it must keep as it goes.
#pragma once

#include <string>
#include <vector>

#include "foundation/XMLInput.h"
#include "foundation/XMLTree.h"

namespace OXU {

class XMLParser {
 public:
  // Deeper nesting than this is a parse error: hostile documents cannot exhaust the stack.
  static constexpr int kMaxDepth = 512;

  XMLParser(IXMLIn& input, CXMLTree& tree, IXMLReadGuard* guard = nullptr,
            XMLReading reading = XMLReading::kTolerant)
      : m_input(input), m_tree(tree), m_arena(tree.Arena()), m_guard(guard),
        m_wellFormed(reading == XMLReading::kWellFormed) {}

  // True when the root element was read.
  bool ReadDocument();

 private:
  enum class TextMode { Name, Value, Content };

  char16_t Peek(int ahead = 0) const;
  bool StartsWith(const char16_t* token) const;
  // Moves one character on; the input may then refill.
  void Step();
  void Refill();
  // Runs of characters are taken at once up to this point, where the input may refill.
  const char16_t* RunEnd() const;
  // Moves over [position, runEnd), counting line feeds, then lets the input refill.
  void StepOverRun(const char16_t* runEnd);
  void TakeRun(const char16_t* runEnd, std::u16string* collector);
  void SkipWhitespace(std::u16string* collector = nullptr);
  // Walks until the text starts with the token; false when the end comes first.
  bool SkipTo(const char16_t* token, std::u16string* collector = nullptr);
  void StepOver(const char16_t* token);
  void ParseText(std::u16string& out, TextMode mode);
  void ParseEntity(std::u16string& out);
  bool ParseCharRef(std::u16string& out);
  void ReadStylesheet();
  bool Parse(CXMLElement& element, int depth);
  // The attributes of a start tag up to its '>' or '/'; false at a malformed one. The element
  // holds those read either way.
  bool ParseAttributes(CXMLElement& element, int depth);
  // The element's children up to its end tag; false when one fails. The element holds those
  // read either way.
  bool ParseChildren(CXMLElement& element, int depth, bool& hasChildren);
  bool ParseMarkedSection(CXMLElement& element, const char16_t* open, const char16_t* close,
                          const char16_t* name, XMLNodeKind kind);
  void SkipEndTags(const CXMLElement& element);
  // The well-formed reading: the element's own end tag comes next; false when anything else does.
  bool ReadEndTag(const CXMLElement& element);
  // The well-formed reading: only white space, comments and instructions follow the root.
  bool ReadEpilogue();
  bool IsOwnName(const CXMLElement& element) const;
  bool Fail(CXMLElement& element);

  IXMLIn& m_input;
  CXMLTree& m_tree;
  XMLNodeArena& m_arena;
  IXMLReadGuard* m_guard;  // not owned; may be null
  bool m_wellFormed;
  bool m_guardEnded = false;  // the guard ended the reading: no parse error
  const char16_t* m_position = nullptr;
  const char16_t* m_end = nullptr;
  const char16_t* m_refill = nullptr;  // the input's refill point, at most m_end
  // Names and attribute values as they are read, kept between uses to save allocating.
  std::u16string m_name;
  std::u16string m_value;
  // Nodes read but not yet adopted by their element, which takes them all at once when it is
  // read, so that its lists are allocated at their final size. Children of the elements being
  // read are stacked, the innermost element's last.
  std::vector<CXMLElement*> m_pendingChildren;
  std::vector<CXMLAttribute*> m_pendingAttributes;
};

}  // namespace OXU
