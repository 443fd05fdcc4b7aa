/*
 * Reads an INI text into sections of lines, lets keys be looked up and changed, and writes it back
 * in the encoding it came in where that can hold the text. Each line keeps its original text
 * beside the key found in it, so lines nobody touches, such as notes and blanks, come back as they
 * were apart from their line ends. Lookups go through FindSection; changes go through
 * GetOrAddSection, which creates a missing section, and MakeKeyLine.
 */
#include "ui/customisation/options/IniDocument.h"

#include <algorithm>

#include "foundation/TextEncodings.h"
#include "platform/crt16/wide_string.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::u16string_view Trimmed(std::u16string_view text) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Two passes: the first call has no buffer and gives the length, the second fills the buffer. The
// one spare unit is cut off at the end.
std::u16string DecodeAnsi(std::string_view bytes) {
  const int count = static_cast<int>(bytes.size());
  const int needed = TextEncodings::NarrowToWide(nullptr, 0, bytes.data(), count, DLString::EncANSI);
  std::u16string text(static_cast<size_t>(needed) + 1, u'\0');
  TextEncodings::NarrowToWide(text.data(), needed + 1, bytes.data(), count, DLString::EncANSI);
  text.resize(static_cast<size_t>(needed));
  return text;
}

std::string EncodeAnsi(std::u16string_view text) {
  const int length = static_cast<int>(text.size());
  const int needed = TextEncodings::WideToNarrow(nullptr, 0, text.data(), length, DLString::EncANSI);
  std::string bytes(static_cast<size_t>(needed), '\0');
  TextEncodings::WideToNarrow(bytes.data(), needed, text.data(), length, DLString::EncANSI);
  return bytes;
}

// Low byte first, as the FF FE mark announces: "A" becomes 41 00.
std::string Utf16LeWithMark(std::u16string_view text) {
  std::string bytes("\xFF\xFE", 2);
  bytes.reserve(2 + 2 * text.size());
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

bool HasHighByte(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool IsWellFormedUtf8(std::string_view bytes) {
  // Large enough, since UTF-8 never decodes to more UTF-16 units than it has bytes.
  std::u16string scratch(bytes.size() + 1, u'\0');
  return TextEncodings::DecodeWellFormedUtf8(scratch.data(), bytes.data(), static_cast<int>(bytes.size())) >= 0;
}

}  // namespace

// The marks are tested first because they settle the encoding. Unmarked bytes count as UTF-8 only
// if they hold a byte of 0x80 or more and are well formed; plain ASCII therefore counts as ANSI.
IniDocument IniDocument::Parse(std::string_view bytes) {
  IniDocument document;
  std::u16string text;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
    document.encoding_ = Encoding::kUtf16Le;
    // An odd last byte is dropped, as it makes no whole unit.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           static_cast<unsigned char>(bytes[i + 1]) << 8));
  } else if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
    document.encoding_ = Encoding::kUtf8WithMark;
    text = kernel::FromUtf8(bytes.substr(kUtf8Mark.size()));
  } else if (HasHighByte(bytes) && IsWellFormedUtf8(bytes)) {
    document.encoding_ = Encoding::kUtf8;
    text = kernel::FromUtf8(bytes);
  } else {
    document.encoding_ = Encoding::kAnsi;
    text = DecodeAnsi(bytes);
  }

  // Takes the lines that come before the first header. It has no header itself, so FindSection
  // never returns it, but Text writes its lines back. It also ensures that back() below has a
  // section to return.
  document.sections_.push_back(Section{});
  std::u16string_view rest(text);
  while (!rest.empty()) {
    const size_t end = rest.find(u'\n');
    // Without a line feed, end is npos and the line is the whole rest.
    std::u16string_view raw = rest.substr(0, end);
    rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
    if (!raw.empty() && raw.back() == u'\r') raw.remove_suffix(1);
    Line line{std::u16string(raw), {}, 0};
    const std::u16string_view trimmed = Trimmed(raw);
    // Headers are handled before the search for '=', so "[a=b]" opens a section and never becomes
    // a key.
    if (!trimmed.empty() && trimmed.front() == u'[') {
      const size_t close = trimmed.find(u']');
      Section section;
      // For "[ab]", close is 3 and two characters are taken from index 1. Without a closing
      // bracket, the name runs to the end of the line.
      section.name = std::u16string(Trimmed(trimmed.substr(1, close == std::u16string_view::npos ? close : close - 1)));
      section.hasHeader = true;
      section.lines.push_back(std::move(line));
      document.sections_.push_back(std::move(section));
      continue;
    }
    // Searched in the untrimmed line, because valueStart must be an index into the stored text. In
    // "  a = 5" the sign is at 4, so the key is "a" and valueStart is 5; the blank before the 5 is
    // trimmed on reading.
    const size_t equals = raw.find(u'=');
    if (equals != std::u16string_view::npos) {
      line.key = std::u16string(Trimmed(raw.substr(0, equals)));
      line.valueStart = equals + 1;
    }
    document.sections_.back().lines.push_back(std::move(line));
  }
  return document;
}

// Every line ends in CR LF, whatever ended it in the source, and so does the last one.
std::u16string IniDocument::Text() const {
  std::u16string text;
  for (const Section& section : sections_)
    for (const Line& line : section.lines) {
      text += line.text;
      text += u"\r\n";
    }
  return text;
}

std::string IniDocument::Serialize() const {
  const std::u16string text = Text();
  switch (encoding_) {
    case Encoding::kUtf8WithMark: return std::string(kUtf8Mark) + kernel::ToUtf8(text);
    case Encoding::kUtf8: return kernel::ToUtf8(text);
    case Encoding::kAnsi: {
      std::string bytes = EncodeAnsi(text);
      // Decoding the bytes again shows whether the ANSI code page could hold the whole text. If a
      // character was lost, the text is written as UTF-16 with a mark instead, which Parse
      // recognises.
      if (DecodeAnsi(bytes) == text) return bytes;
      return Utf16LeWithMark(text);
    }
    case Encoding::kUtf16Le: break;
  }
  return Utf16LeWithMark(text);
}

// Of several sections with the same name only the first is found, so the later ones are neither
// read nor changed, only written back.
const IniDocument::Section* IniDocument::FindSection(std::u16string_view name) const {
  for (const Section& section : sections_)
    if (section.hasHeader && crt16::EqualIgnoringCase(section.name, name)) return &section;
  return nullptr;
}

IniDocument::Section* IniDocument::FindSection(std::u16string_view name) {
  return const_cast<Section*>(static_cast<const IniDocument*>(this)->FindSection(name));
}

// The reference points into sections_, so adding another section can make it invalid.
IniDocument::Section& IniDocument::GetOrAddSection(std::u16string_view name) {
  if (Section* section = FindSection(name)) return *section;
  Section section;
  section.name = std::u16string(name);
  section.hasHeader = true;
  section.lines.push_back(Line{u"[" + section.name + u"]", {}, 0});
  sections_.push_back(std::move(section));
  return sections_.back();
}

// A line break inside a key or value would start a line of its own (another key, another
// section): it is written as a blank.
IniDocument::Line IniDocument::MakeKeyLine(std::u16string_view key, std::u16string_view value) {
  // For "a=1", valueStart is 2. The replacements below swap one character for one, so this index
  // stays right.
  Line line{std::u16string(key) + u"=" + std::u16string(value), std::u16string(key), key.size() + 1};
  std::replace_if(line.text.begin(), line.text.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
  std::replace_if(line.key.begin(), line.key.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
  return line;
}

// A missing section or key gives nullopt, while "a=" gives an empty string. The first of several
// equal keys wins.
std::optional<std::u16string> IniDocument::Find(std::u16string_view section, std::u16string_view key) const {
  const Section* found = FindSection(section);
  if (found == nullptr) return std::nullopt;
  for (const Line& line : found->lines)
    if (!line.key.empty() && crt16::EqualIgnoringCase(line.key, key))
      return std::u16string(Trimmed(std::u16string_view(line.text).substr(line.valueStart)));
  return std::nullopt;
}

IniDocument::Entries IniDocument::GetSection(std::u16string_view section) const {
  Entries entries;
  if (const Section* found = FindSection(section))
    for (const Line& line : found->lines)
      if (!line.key.empty())
        entries.emplace_back(line.key, std::u16string(Trimmed(std::u16string_view(line.text).substr(line.valueStart))));
  return entries;
}

void IniDocument::Set(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  Section& target = GetOrAddSection(section);
  for (Line& line : target.lines)
    if (!line.key.empty() && crt16::EqualIgnoringCase(line.key, key)) {
      // The key keeps its spelling in the file, but the line is built anew: setting "a" to 2 turns
      // " A = 1" into "A=2".
      line = MakeKeyLine(line.key, value);
      return;
    }
  // After the section's last line that is not blank, so that a blank line before the next
  // section stays where it is.
  auto at = target.lines.end();
  while (at != target.lines.begin() + 1 && Trimmed((at - 1)->text).empty()) --at;
  // The header at index 0 is never passed. With "[s]", "a=1" and a blank line, the new key goes in
  // at index 2, before the blank.
  target.lines.insert(at, MakeKeyLine(key, value));
}

// Drops the keys but keeps the header and the lines without a key; a missing section is created
// empty.
void IniDocument::ClearSection(std::u16string_view section) { ReplaceSection(section, {}); }

// Lines without a key stay in order, and the new entries go in together where the first old key
// stood. "[s]", "; note", "a=1", "; end", "b=2" becomes "[s]", "; note", the new entries, "; end".
void IniDocument::ReplaceSection(std::u16string_view section, const Entries& entries) {
  Section& target = GetOrAddSection(section);
  std::vector<Line> lines;
  lines.reserve(target.lines.size() + entries.size());
  size_t insertAt = std::string::npos;
  for (Line& line : target.lines) {
    if (line.key.empty()) {
      lines.push_back(std::move(line));
    } else if (insertAt == std::string::npos) {
      insertAt = lines.size();
    }
  }
  // With no old key to mark the place, the entries go after the last line that is not blank, as in
  // Set.
  if (insertAt == std::string::npos) {
    insertAt = lines.size();
    while (insertAt > 1 && Trimmed(lines[insertAt - 1].text).empty()) --insertAt;
  }
  std::vector<Line> added;
  added.reserve(entries.size());
  // Equal keys in the entries are not merged: each gets its own line, and Find returns the first.
  for (const auto& [key, value] : entries) added.push_back(MakeKeyLine(key, value));
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::make_move_iterator(added.begin()),
               std::make_move_iterator(added.end()));
  target.lines = std::move(lines);
}

}  // namespace OXU
