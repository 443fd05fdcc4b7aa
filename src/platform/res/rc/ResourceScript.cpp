/*
 * Reads a folder's resources.txt line by line and turns each entry into a compiled resource or a
 * batch of strings in the caller's module. Line chooses the handling by the first word, loads the
 * named file through Read, converts it where the kind needs that, and passes the bytes to Add,
 * which refuses a slot already taken. The first failure sets the shared error text and ends the
 * run. Whatever was compiled before it stays in the module, so the contents count only when the
 * result is true.
 */
#include "platform/res/rc/ResourceScript.h"

#include <fstream>
#include <sstream>

#include "platform/res/rc/DialogScript.h"
#include "platform/res/rc/MenuScript.h"
#include "platform/res/rc/ScriptWords.h"

namespace rc {

namespace {

constexpr uint16_t kCursor = 12, kBitmap = 2, kMenu = 4, kDialog = 5, kIcon = 14;
constexpr uintmax_t kMaxFileBytes = 64u << 20;

// Borrows the caller's folder, module and error by reference, so an object must not outlive them.
// line_ is not reset, which makes an object good for one Run.
class Compiler {
 public:
  Compiler(const std::filesystem::path& folder, ModuleResources& module, std::string& error)
      : folder_(folder), module_(module), error_(error) {}

  bool Run() {
    std::string text;
    if (!Read("resources.txt", text)) return false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      // Counted before the split and for blank and comment lines too, so messages match the line
      // in the file.
      ++line_;
      std::vector<Word> w;
      if (!SplitWords(line, w, error_)) return Fail(error_);
      // An empty quoted word has an empty bare; its [0] is then the terminating NUL, so the test
      // stays defined.
      if (w.empty() || w[0].bare[0] == '#') continue;
      if (!Line(w)) return false;
    }
    return true;
  }

 private:
  bool Fail(const std::string& reason) {
    // The reason may be error_ itself, as in Run. The message is built as a new string before the
    // assignment, so the old text is still there to be read.
    error_ = (folder_ / "resources.txt").string() + ":" + std::to_string(line_) + ": " + reason;
    return false;
  }

  // A file of the folder: relative, without "..", and no bigger than 64 MiB.
  bool Read(const std::string& name, std::string& bytes) {
    const std::filesystem::path relative(name);
    if (relative.is_absolute() || name.empty()) return Fail(name + ": files are named relative to the folder");
    // Whole components are compared: "notes..txt" passes, while "icons/../app.png" is refused
    // although it would end up inside the folder.
    for (const auto& part : relative) {
      if (part == "..") return Fail(name + ": files stay inside the folder");
    }
    const std::filesystem::path path = folder_ / relative;
    std::error_code ec;
    // With ec a missing file is reported as a result; the overload without it would throw.
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return Fail(path.string() + ": cannot be read");
    if (size > kMaxFileBytes) return Fail(path.string() + ": larger than 64 MiB");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // A failed open shows in the state of `in`. An empty file sets the fail bit of `buffer` alone,
    // so it is read as an empty string and counts as a success.
    if (!in && !in.eof()) return Fail(path.string() + ": cannot be read");
    bytes = buffer.str();
    return true;
  }

  // A slot is type, type name and id together: ICON 1 and BITMAP 1 can stand side by side, two
  // ICON 1 lines cannot. The origin stored here is what the message for a later duplicate quotes.
  bool Add(uint16_t type, const std::string& typeName, uint16_t id, std::vector<uint8_t> data) {
    Resource resource{type, typeName, id, std::move(data), (folder_ / "resources.txt").string() + ":" + std::to_string(line_)};
    for (const Resource& other : module_.resources) {
      if (other.SameSlot(resource)) return Fail("the resource is given twice (first at " + other.origin + ")");
    }
    module_.resources.push_back(std::move(resource));
    return true;
  }

  static std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
  // Low byte first: 300 (0x012C) becomes 2C 01. Higher bits are dropped, so callers limit the
  // value to 16 bits beforehand.
  static void PutWord(std::vector<uint8_t>& out, long value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
  }

  // Works on raw lines instead of SplitWords: the first tab ends the id, and later tabs, quotes
  // and blanks belong to the text. Errors name this file with its own line count, so they bypass
  // Fail.
  bool Strings(const std::string& file) {
    std::string text;
    if (!Read(file, text)) return false;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
      ++number;
      // getline leaves the CR of a CRLF line ending, which would otherwise become part of the
      // text.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      const size_t tab = line.find('\t');
      long id = 0;
      std::u16string value;
      std::string reason;
      const std::string where = (folder_ / file).string() + ":" + std::to_string(number) + ": ";
      if (tab == std::string::npos || !ParseNumber(line.substr(0, tab), 0, 0xFFFF, id)) {
        error_ = where + "a line is ID<TAB>TEXT";
        return false;
      }
      if (!Unescape(line.substr(tab + 1), value, reason)) {
        error_ = where + reason;
        return false;
      }
      // Counted in UTF-16 units. The string blocks store the length in one 16-bit word, which a
      // longer text would overflow.
      if (value.size() > 0xFFFF) {
        error_ = where + "the text is too long";
        return false;
      }
      // emplace keeps the existing entry and reports false. The map is shared by all STRINGS files
      // of the folder, so an id must be unique across them.
      if (!module_.strings.emplace(static_cast<uint16_t>(id), value).second) {
        error_ = where + "string " + std::to_string(id) + " is given twice";
        return false;
      }
    }
    return true;
  }

  bool Line(const std::vector<Word>& w) {
    const std::string& kind = w[0].bare;
    if (kind == "STRINGS") {
      if (w.size() != 2) return Fail("STRINGS takes one file");
      return Strings(w[1].bare);
    }
    long id = 0;
    // STRINGS is handled above because it has no id. Here ids start at 1, while string ids may be
    // 0.
    if (w.size() < 3 || !ParseNumber(w[1].bare, 1, 0xFFFF, id)) return Fail("a resource line is TYPE ID FILE ...");
    const uint16_t number = static_cast<uint16_t>(id);
    // Handled before Read because no file is named. The four FF bytes take the place of a hot
    // spot; a picture's X and Y stop at 255, so the two forms cannot be confused.
    if (kind == "CURSOR" && w.size() == 3 && w[2].bare.starts_with("system=")) {
      // A stand-in for a system cursor: no hot spot, the cursor's name.
      std::vector<uint8_t> data{0xFF, 0xFF, 0xFF, 0xFF};
      const std::string name = w[2].bare.substr(7);
      if (name.empty()) return Fail("system= names a cursor");
      data.insert(data.end(), name.begin(), name.end());
      return Add(kCursor, "", number, data);
    }
    std::string bytes;
    // Comes before the checks of each kind, so an unreadable file is reported ahead of a wrong
    // word count or an unknown kind.
    if (!Read(w[2].bare, bytes)) return false;
    if (kind == "DIALOG" || kind == "MENU") {
      if (w.size() != 3) return Fail(kind + " takes one script");
      std::string reason;
      std::vector<uint8_t> data;
      if (kind == "DIALOG") {
        oxu::win::DialogTemplate dialog;
        if (!ReadDialogScript(bytes, dialog, reason)) return Fail(w[2].bare + ": " + reason);
        data = oxu::win::WriteDialogTemplate(dialog, true);
      } else if (!ReadMenuScript(bytes, data, reason)) {
        return Fail(w[2].bare + ": " + reason);
      }
      return Add(kind == "DIALOG" ? kDialog : kMenu, "", number, data);
    }
    // The size test (at least 54 bytes) comes first, so the two signature bytes exist when they
    // are compared.
    if (kind == "BITMAP") {
      // Stored as the packed DIB behind the 14-byte file header.
      if (w.size() != 3 || bytes.size() < 14 + 40 || bytes[0] != 'B' || bytes[1] != 'M') {
        return Fail(w[2].bare + ": not a BMP file");
      }
      return Add(kBitmap, "", number, Bytes(bytes.substr(14)));
    }
    if (kind == "ICON") {
      if (w.size() != 3) return Fail("ICON takes one picture");
      return Add(kIcon, "", number, Bytes(bytes));
    }
    if (kind == "CURSOR") {
      long x = 0, y = 0;
      if (w.size() != 5 || !ParseNumber(w[3].bare, 0, 255, x) || !ParseNumber(w[4].bare, 0, 255, y)) {
        return Fail("CURSOR takes a picture and its hot spot X Y");
      }
      std::vector<uint8_t> data;
      PutWord(data, x);
      PutWord(data, y);
      data.insert(data.end(), bytes.begin(), bytes.end());
      return Add(kCursor, "", number, data);
    }
    if (kind == "ANIMATION") {
      long frames = 0, period = 0;
      // Both prefixes are seven characters long, and they are tested before substr(7), which would
      // throw on a shorter word. frames=12 period=50 puts 0C 00 32 00 in front of the picture.
      if (w.size() != 5 || !w[3].bare.starts_with("frames=") || !w[4].bare.starts_with("period=") ||
          !ParseNumber(w[3].bare.substr(7), 1, 1000, frames) || !ParseNumber(w[4].bare.substr(7), 1, 60000, period)) {
        return Fail("ANIMATION takes a picture, frames=N and period=MS");
      }
      std::vector<uint8_t> data;
      PutWord(data, frames);
      PutWord(data, period);
      data.insert(data.end(), bytes.begin(), bytes.end());
      return Add(0, "ANIMATION", number, data);
    }
    // Any other kind becomes a named type. WriteTableSource puts the name into a C++ literal
    // unescaped, which this character set allows. A lower-case "icon" ends here as unknown.
    for (const char c : kind) {
      if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return Fail("unknown resource kind " + kind);
    }
    if (w.size() != 3) return Fail(kind + " takes one file");
    return Add(0, kind, number, Bytes(bytes));
  }

  const std::filesystem::path& folder_;
  ModuleResources& module_;
  std::string& error_;
  int line_ = 0;
};

}  // namespace

bool ReadModuleResources(const std::filesystem::path& folder, ModuleResources& module, std::string& error) {
  // Replaces what the module held, so a second call does not add to the first.
  module = ModuleResources{};
  return Compiler(folder, module, error).Run();
}

}  // namespace rc
