// The text of an INI file as the profile functions see it: sections "[name]" holding lines
// "key=value", names found without regard to case, every other line kept as it stands. The
// file's encoding (UTF-16LE with its byte-order mark, UTF-8 with or without one, or the ANSI
// code page) is told from its bytes and kept when the text is written back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace OXU {

class IniDocument {
 public:
  enum class Encoding { kUtf16Le, kUtf8WithMark, kUtf8, kAnsi };
  using Entries = std::vector<std::pair<std::u16string, std::u16string>>;

  // An empty document; new files are written as UTF-16LE with the mark, which holds any text.
  IniDocument() = default;
  static IniDocument Parse(std::string_view bytes);

  // The file's bytes in its own encoding. An ANSI file given a text the code page cannot hold
  // becomes UTF-16LE rather than losing characters.
  std::string Serialize() const;
  Encoding GetEncoding() const { return encoding_; }

  // The value of the first such key of the first such section, trimmed of blanks.
  std::optional<std::u16string> Find(std::u16string_view section, std::u16string_view key) const;
  // The keys and values of the first such section, in file order.
  Entries GetSection(std::u16string_view section) const;
  // Replaces the key's value, or adds the key at the end of its section, or the section at the
  // end of the file.
  void Set(std::u16string_view section, std::u16string_view key, std::u16string_view value);
  // The section keeps its header and loses every key (other lines stay).
  void ClearSection(std::u16string_view section);
  // The section's keys become these, in this order, in one pass.
  void ReplaceSection(std::u16string_view section, const Entries& entries);

 private:
  struct Line {
    std::u16string text;
    std::u16string key;  // empty for a line that is no "key=value"
    size_t valueStart = 0;
  };
  struct Section {
    std::u16string name;  // empty before the first header
    bool hasHeader = false;
    std::vector<Line> lines;
  };

  static Line MakeKeyLine(std::u16string_view key, std::u16string_view value);
  Section* FindSection(std::u16string_view name);
  const Section* FindSection(std::u16string_view name) const;
  Section& GetOrAddSection(std::u16string_view name);
  std::u16string Text() const;

  std::vector<Section> sections_;
  Encoding encoding_ = Encoding::kUtf16Le;
};

}  // namespace OXU
