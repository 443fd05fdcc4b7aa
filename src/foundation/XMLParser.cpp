#include "foundation/XMLParser.h"

#include <algorithm>
#include <span>
#include <utility>

#include "foundation/XMLCharacterClasses.h"

namespace OXU {

namespace {

int TokenLength(const char16_t* token) {
  int length = 0;
  while (token[length]) ++length;
  return length;
}

int HexDigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Appends a code point; values beyond the 16-bit range become surrogate pairs and values that
// are no character become U+FFFD.
void AppendCodePoint(std::u16string& out, uint32_t value) {
  if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) value = 0xFFFD;
  if (value < 0x10000) {
    out += static_cast<char16_t>(value);
  } else {
    value -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (value >> 10));
    out += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
  }
}

}  // namespace

char16_t XMLParser::Peek(int ahead) const {
  return m_position + ahead < m_end ? m_position[ahead] : 0;
}

bool XMLParser::StartsWith(const char16_t* token) const {
  for (int i = 0; token[i]; ++i)
    if (m_position + i >= m_end || m_position[i] != token[i]) return false;
  return true;
}

void XMLParser::Step() {
  if (m_position >= m_end) return;
  if (*m_position == u'\n') ++m_tree.m_line;
  ++m_position;
  if (m_position >= m_refill) Refill();
}

void XMLParser::Refill() {
  m_input.Advance(m_position);
  m_end = m_input.GetEnd();
  m_refill = m_input.GetRefillPoint();
}

const char16_t* XMLParser::RunEnd() const { return m_refill; }

void XMLParser::StepOverRun(const char16_t* runEnd) {
  for (const char16_t* c = m_position; c < runEnd; ++c) m_tree.m_line += *c == u'\n';
  m_position = runEnd;
  if (m_position >= m_refill) Refill();
}

void XMLParser::TakeRun(const char16_t* runEnd, std::u16string* collector) {
  if (collector) collector->append(m_position, runEnd);
  StepOverRun(runEnd);
}

void XMLParser::SkipWhitespace(std::u16string* collector) {
  while (m_position < m_end && IsXMLSpace(*m_position)) {
    const char16_t* run = m_position + 1;
    while (run < RunEnd() && IsXMLSpace(*run)) ++run;
    TakeRun(run, collector);
  }
}

bool XMLParser::SkipTo(const char16_t* token, std::u16string* collector) {
  while (m_position < m_end) {
    if (StartsWith(token)) return true;
    // Only where the token's first character stands can the text start with it.
    const char16_t* run = m_position + 1;
    while (run < RunEnd() && *run != token[0]) ++run;
    TakeRun(run, collector);
  }
  return false;
}

void XMLParser::StepOver(const char16_t* token) {
  for (int i = TokenLength(token); i > 0; --i) Step();
}

bool XMLParser::ReadDocument() {
  const char16_t* begin = nullptr;
  m_input.GetRange(begin, m_end);
  if (!begin) return false;
  m_position = begin;
  m_end = m_input.GetEnd();
  m_refill = m_input.GetRefillPoint();
  m_tree.m_line = 0;
  if (Peek() == 0xFEFF) Step();
  SkipWhitespace();
  // The root is the first element: the declaration, instructions and comments before it are
  // stepped over, keeping only the stylesheet the tree writes back.
  for (;;) {
    if (StartsWith(u"<?xml-stylesheet")) {
      ReadStylesheet();
    } else if (StartsWith(u"<?") && m_wellFormed) {
      StepOver(u"<?");
      if (!SkipTo(u"?>")) return Fail(m_tree);
      StepOver(u"?>");
      SkipWhitespace();
    } else if (StartsWith(u"<?")) {
      Step();
      SkipTo(u"<");
    } else if (StartsWith(u"<!--")) {
      StepOver(u"<!--");
      if (!SkipTo(u"-->")) return Fail(m_tree);
      StepOver(u"-->");
      SkipWhitespace();
    } else {
      if (!Parse(m_tree, 0)) return false;
      return !m_wellFormed || ReadEpilogue() || Fail(m_tree);
    }
  }
}

bool XMLParser::ReadEpilogue() {
  for (;;) {
    SkipWhitespace();
    if (m_position >= m_end) return true;
    const bool comment = StartsWith(u"<!--");
    if (!comment && !StartsWith(u"<?")) return false;
    StepOver(comment ? u"<!--" : u"<?");
    if (!SkipTo(comment ? u"-->" : u"?>")) return false;
    StepOver(comment ? u"-->" : u"?>");
  }
}

// The instruction's type and href, each the text between the double quotes after its name.
void XMLParser::ReadStylesheet() {
  m_tree.m_stylesheetPresent = true;
  std::u16string instruction;
  Step();
  SkipTo(u"<", &instruction);
  auto quoted = [&](const std::u16string& name, DLString& out) {
    const size_t at = instruction.find(name + u"=\"");
    if (at == std::u16string::npos) return;
    const size_t start = at + name.size() + 2;
    const size_t end = instruction.find(u'"', start);
    if (end == std::u16string::npos) return;
    out = DLString(instruction.c_str() + start, static_cast<int>(end - start));
    // The writer escapes the values; the ampersand goes last so that "&amp;lt;" stays "&lt;".
    for (const auto& [entity, character] : {std::pair{u"&lt;", u"<"}, std::pair{u"&gt;", u">"},
                                            std::pair{u"&quot;", u"\""}, std::pair{u"&apos;", u"'"},
                                            std::pair{u"&#10;", u"\n"}, std::pair{u"&amp;", u"&"}})
      out.Replace(entity, character);
  };
  quoted(u"type", m_tree.m_stylesheetType);
  quoted(u"href", m_tree.m_stylesheetHref);
}

void XMLParser::ParseText(std::u16string& out, TextMode mode) {
  if (mode == TextMode::Name) {
    while (m_position < m_end && IsXMLNameCharacter(*m_position)) {
      const char16_t* run = m_position + 1;
      while (run < RunEnd() && IsXMLNameCharacter(*run)) ++run;
      TakeRun(run, &out);
    }
    return;
  }
  // Double quotes delimit values, and in the well-formed reading single ones too; anything else
  // reads as content up to the next '<'.
  const char16_t quote =
      mode == TextMode::Value && (Peek() == u'"' || (m_wellFormed && Peek() == u'\'')) ? Peek() : 0;
  const bool quoted = quote != 0;
  if (quoted) Step();
  const char16_t stop = quoted ? quote : u'<';
  while (m_position < m_end && *m_position != stop) {
    if (*m_position == u'&') {
      ParseEntity(out);
      continue;
    }
    const char16_t* run = m_position + 1;
    while (run < RunEnd() && *run != stop && *run != u'&') ++run;
    TakeRun(run, &out);
  }
  if (quoted && Peek() == quote) Step();
}

void XMLParser::ParseEntity(std::u16string& out) {
  static constexpr struct {
    const char16_t* text;
    char16_t character;
  } kEntities[] = {{u"&lt;", u'<'},     {u"&gt;", u'>'},     {u"&amp;", u'&'},
                   {u"&apos;", u'\''}, {u"&quot;", u'"'}};
  for (const auto& entity : kEntities) {
    if (StartsWith(entity.text)) {
      out += entity.character;
      StepOver(entity.text);
      return;
    }
  }
  if (StartsWith(u"&#") && m_end - m_position >= 5 && ParseCharRef(out)) return;
  // An entity the reader does not know is copied as it stands; nothing is ever fetched.
  out += u'&';
  Step();
}

bool XMLParser::ParseCharRef(std::u16string& out) {
  int at = 2;
  const bool hex = Peek(at) == u'x' || Peek(at) == u'X';
  if (hex) ++at;
  uint32_t value = 0;
  int digits = 0;
  for (;; ++at, ++digits) {
    const char16_t c = Peek(at);
    if (c == u';') break;
    const int digit = hex ? HexDigitValue(c) : (c >= u'0' && c <= u'9' ? c - u'0' : -1);
    if (digit < 0) return false;
    // Saturate: a value past the last code point only has to stay past it.
    value = value > 0x10FFFF ? value : value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
  }
  if (digits == 0) return false;
  AppendCodePoint(out, value);
  for (int i = 0; i <= at; ++i) Step();
  return true;
}

bool XMLParser::Fail(CXMLElement& element) {
  element.ReportParseError();
  return false;
}

bool XMLParser::ParseMarkedSection(CXMLElement& element, const char16_t* open,
                                   const char16_t* close, const char16_t* name,
                                   XMLNodeKind kind) {
  element.HoldName(m_arena, name);
  element.SetKind(kind);
  StepOver(open);
  std::u16string text;
  if (!SkipTo(close, &text)) return Fail(element);
  element.HoldValue(m_arena, text);
  StepOver(close);
  SkipWhitespace();
  return true;
}

bool XMLParser::Parse(CXMLElement& element, int depth) {
  if (depth > kMaxDepth) return Fail(element);
  SkipWhitespace();
  if (Peek() != u'<') return Fail(element);
  if (StartsWith(u"<!--"))
    return ParseMarkedSection(element, u"<!--", u"-->", u"Comment", XMLNodeComment);
  if (StartsWith(u"<![CDATA["))
    return ParseMarkedSection(element, u"<![CDATA[", u"]]>", u"CDATA", XMLNodeCData);

  Step();
  SkipWhitespace();
  m_name.clear();
  ParseText(m_name, TextMode::Name);
  element.HoldName(m_arena, m_name);
  // A guard that ends the reading has said why: no parse error.
  if (m_guard != nullptr && !m_guard->AdmitElement(m_name, depth)) return false;
  SkipWhitespace();

  if (!ParseAttributes(element, depth)) return m_guardEnded ? false : Fail(element);

  if (Peek() == u'/') {
    Step();
    SkipWhitespace();
    if (Peek() != u'>') return Fail(element);
    Step();
    SkipWhitespace();
    return true;
  }

  Step();
  std::u16string leading;
  SkipWhitespace(&leading);
  // White space alone before a child is no value: it is set only when no child follows (or the
  // reading fails, leaving what was read), sparing the copies that children would discard.
  const bool spaceBeforeChild = Peek() == u'<' && !leading.empty();
  if (Peek() != u'<') {
    // The white space after '>' belongs to the text.
    ParseText(leading, TextMode::Content);
    element.HoldValue(m_arena, leading);
    SkipWhitespace();
  }

  bool hasChildren = false;
  if (!ParseChildren(element, depth, hasChildren)) {
    if (spaceBeforeChild) element.HoldValue(m_arena, leading);
    return false;
  }
  if (spaceBeforeChild && !hasChildren) element.HoldValue(m_arena, leading);
  if ((spaceBeforeChild || element.m_rawValue.IsBlank()) && hasChildren) {
    element.m_value.Empty();
    element.m_rawValue.Empty();
  }
  if (m_wellFormed) return ReadEndTag(element) || Fail(element);
  SkipEndTags(element);
  return true;
}

bool XMLParser::ParseAttributes(CXMLElement& element, int depth) {
  bool wellFormed = true;
  while (Peek() != u'>' && Peek() != u'/') {
    wellFormed = Peek() != 0;
    if (!wellFormed) break;
    m_name.clear();
    m_value.clear();
    ParseText(m_name, TextMode::Name);
    SkipWhitespace();
    wellFormed = Peek() == u'=';
    if (!wellFormed) break;
    Step();
    SkipWhitespace();
    wellFormed = !m_wellFormed || Peek() == u'"' || Peek() == u'\'';
    if (!wellFormed) break;
    ParseText(m_value, TextMode::Value);
    SkipWhitespace();
    m_guardEnded = m_guard != nullptr && !m_guard->AdmitAttribute(element.m_name.View(), m_name, m_value, depth);
    wellFormed = !m_guardEnded;
    if (!wellFormed) break;
    m_pendingAttributes.push_back(element.MakeAttributeIn(m_arena, m_name, m_value));
  }
  element.AdoptAttributes(m_pendingAttributes);
  m_pendingAttributes.clear();
  return wellFormed;
}

bool XMLParser::ParseChildren(CXMLElement& element, int depth, bool& hasChildren) {
  const size_t first = m_pendingChildren.size();
  bool read = true;
  while (read) {
    // Text between children has no place in the tree; the well-formed reading steps over it.
    if (m_wellFormed && m_position < m_end && Peek() != u'<') SkipTo(u"<");
    if (Peek() != u'<' || Peek(1) == u'/') break;
    CXMLElement* child = element.MakeChildIn(m_arena);
    m_pendingChildren.push_back(child);
    read = Parse(*child, depth + 1);
  }
  hasChildren = read && m_pendingChildren.size() > first;
  element.AdoptChildren(std::span(m_pendingChildren).subspan(first));
  m_pendingChildren.resize(first);
  return read;
}

bool XMLParser::IsOwnName(const CXMLElement& element) const {
  return element.m_name.View() == m_name || element.m_name.EqualsNoCase(m_name.c_str());
}

bool XMLParser::ReadEndTag(const CXMLElement& element) {
  if (!StartsWith(u"</")) return false;
  StepOver(u"</");
  m_name.clear();
  ParseText(m_name, TextMode::Name);
  SkipWhitespace();
  if (Peek() != u'>' || !IsOwnName(element)) return false;
  Step();
  SkipWhitespace();
  return true;
}

// Skips end tags until one names this element (ignoring case) or the text ends: end tags
// that do not match, and a document that ends inside open elements, are no errors.
void XMLParser::SkipEndTags(const CXMLElement& element) {
  while (m_position < m_end) {
    SkipWhitespace();
    if (!SkipTo(u"<")) return;
    Step();
    SkipWhitespace();
    if (!SkipTo(u"/")) return;
    Step();
    SkipWhitespace();
    m_name.clear();
    ParseText(m_name, TextMode::Name);
    if (!SkipTo(u">")) return;
    Step();
    SkipWhitespace();
    // Most end tags repeat the name exactly; the comparison without case is for the others.
    if (IsOwnName(element)) return;
  }
}

}  // namespace OXU
