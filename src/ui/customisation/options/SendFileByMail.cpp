/*
 * Checks that each attachment path names a file, then passes the texts and paths as UTF-16 strings
 * to the platform's mail call.
 */
#include "ui/customisation/options/SendFileByMail.h"

#include <string>

#include "platform/shell/shell.h"

namespace OXU {

namespace {

std::u16string Wide(const DLString& text) { return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength())); }

}  // namespace

DLString AttachmentFileName(const DLString& path) {
  const std::u16string text = Wide(path);
  size_t cut = text.rfind(u'\\');
  // A '/' counts only in a path without '\': "a\b/c.txt" gives "b/c.txt".
  if (cut == std::u16string::npos) cut = text.rfind(u'/');
  return cut == std::u16string::npos ? path : DLString(text.c_str() + cut + 1);
}

bool SendFileByMail(const DLString& subject, const DLString& noteText, const std::vector<DLString>& files) {
  std::vector<std::u16string> paths;
  paths.reserve(files.size());
  for (const DLString& file : files) {
    // One path without a name, an empty one included, refuses the whole message before the mail
    // call.
    if (AttachmentFileName(file).GetLength() == 0) return false;
    paths.push_back(Wide(file));
  }
  return oxu::shell::SendMail(Wide(subject), Wide(noteText), paths);
}

}  // namespace OXU
