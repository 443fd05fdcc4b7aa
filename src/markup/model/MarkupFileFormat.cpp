#include "markup/model/MarkupFileFormat.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "foundation/DLString.h"
#include "foundation/VirtualFile.h"
#include "foundation/WarningList.h"
#include "platform/kernel/last_error.h"

namespace OXU {

namespace {

constexpr DWORD kSharingViolation = 32;
constexpr int kWarningCannotOpen = 11;
constexpr int kWarningOpenError = 38;
constexpr int kWarningFileExists = 39;
constexpr int kWarningNoStatus = 40;

constexpr uint32_t kAVMagic = 0x940413AD;
// The root of an XFDF file that declares the namespace of the public XFDF standard.
constexpr std::string_view kXfdfRoot = "<xfdf xmlns=\"http://ns.adobe.com/xfdf/\"";
constexpr std::string_view kLegacyId = "ID 'Quenderal Pictorials Markup'";
constexpr std::string_view kBracketedTags[] = {
    "[ARROW]", "[FREEHAND]", "[HIGHLIGHT]", "[HIGHLIGHTPOLYGON]", "[LINE]",    "[NOTE]",           "[POLYGON]",
    "[OPENPOLYGON]", "[OVAL]", "[TEXT]",   "[RECTANGLE]",         "[REDACT]", "[REDACTPOLYGON]"};

bool Holds(std::string_view text, std::string_view pattern) { return text.find(pattern) != std::string_view::npos; }

uint16_t Little16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The 16-bit units of the text from `start`, up to the first zero unit.
std::u16string Units(const uint8_t* buffer, size_t start, size_t end, size_t step, bool bigEndian) {
  std::u16string text;
  for (size_t at = start; at + 1 < end; at += step) {
    const char16_t unit = bigEndian ? static_cast<char16_t>(buffer[at] << 8 | buffer[at + 1])
                                    : static_cast<char16_t>(Little16(buffer + at));
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

template <class Text>
int XmlRootKind(const Text& text) {
  using View = std::basic_string_view<typename Text::value_type>;
  const auto has = [&text](const char* word) {
    std::basic_string<typename Text::value_type> wide(word, word + std::strlen(word));
    return View(text).find(wide) != View::npos;
  };
  const bool versioned = has("revision") && has("majorversion") && has("minorversion");
  if (has("OXUMarkupDocument")) return versioned ? kMarkupFileXmlDocument : kMarkupFileUnknown;
  if (has("OXUMarkupStamp") && versioned) return kMarkupFileXmlStamp;
  return kMarkupFileUnknown;
}

}  // namespace

int DetectMarkupBytes(const uint8_t* data, size_t size) {
  if (size > kMarkupSniffSize) size = kMarkupSniffSize;
  if (size < 5) return kMarkupFileUnknown;
  // A zero-filled buffer: text searches stop at the end of what was read.
  uint8_t buffer[1024] = {};
  std::memcpy(buffer, data, size);
  const std::string_view bytes(reinterpret_cast<const char*>(buffer), size);
  if (Holds(bytes, kLegacyId)) {
    if (!Holds(bytes, "< VER 3") && !Holds(bytes, "< VER 4")) return kMarkupFileUnknown;
    return Holds(bytes, "< VER 3 1") ? kMarkupFileLegacy31 : kMarkupFileLegacy;
  }
  if (Holds(bytes, kXfdfRoot)) return kMarkupFileXfdf;
  const uint32_t magic = static_cast<uint32_t>(Little16(buffer)) | static_cast<uint32_t>(Little16(buffer + 2)) << 16;
  const uint16_t avVersion = Little16(buffer + 4);
  if (magic == kAVMagic && (avVersion == 1 || avVersion == 3)) return kMarkupFileAV;
  for (std::string_view tag : kBracketedTags) {
    if (Holds(bytes, tag)) return kMarkupFileVO;
  }
  const size_t end = size;
  if (buffer[0] == 0xFF && buffer[1] == 0xFE && buffer[2] == 0 && buffer[3] == 0)
    return XmlRootKind(Units(buffer, 4, end, 4, false));
  if (buffer[0] == 0xFF && buffer[1] == 0xFE) return XmlRootKind(Units(buffer, 2, end, 2, false));
  if (buffer[0] == 0 && buffer[1] == 0 && buffer[2] == 0xFE && buffer[3] == 0xFF)
    return XmlRootKind(Units(buffer, 6, end, 4, true));
  if (buffer[0] == 0xFE && buffer[1] == 0xFF) return XmlRootKind(Units(buffer, 2, end, 2, true));
  return XmlRootKind(std::string(bytes.data(), strnlen(bytes.data(), bytes.size())));
}

int DetectMarkupFileFormat(const char16_t* fileName) {
  OXU_FILE* file = VFileOpen(fileName, u"rb");
  if (file == nullptr) {
    const int error = errno;
    const DLString name(fileName);
    DLString message;
    if (GetLastError() == kSharingViolation) {
      message.Format(u"Could not open markup file: %s File Sharing Error", name.GetData());
      GetWarningList().AddWarning(kWarningCannotOpen, message);
      return kMarkupFileUnknown;
    }
    DLString reason;
    const char* text = std::strerror(error);
    reason.AppendMultiByte(text, static_cast<int>(std::strlen(text)), DLString::EncUTF8);
    message.Format(u"Could not open markup file: %s Last Error: %s", name.GetData(), reason.GetData());
    GetWarningList().AddWarning(kWarningOpenError, message);
    struct _stat32 status {};
    if (VFileStat(fileName, &status) == 0) {
      message.Format(u"Markup file exists, size: %d", static_cast<int>(status.st_size));
      GetWarningList().AddWarning(kWarningFileExists, message);
    } else {
      GetWarningList().AddWarning(kWarningNoStatus, DLString(u"Markup file failed wstat32"));
    }
    return kMarkupFileUnknown;
  }
  uint8_t head[kMarkupSniffSize];
  const size_t read = VFileRead(head, 1, sizeof head, file);
  VFileClose(file);
  return DetectMarkupBytes(head, read);
}

bool IsVirtualFileName(const char16_t* name) {
  if (name == nullptr) return false;
  const std::u16string_view head = std::u16string_view(name).substr(0, 8);
  return head == u":SCFQIV:" || head == u":TMPFIL:" || head == u":TMPQIV:";
}

}  // namespace OXU
