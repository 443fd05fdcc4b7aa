// Path pieces of DLString. Both '\' and '/' separate; joined paths are written with '/'.
#include "foundation/DLString.h"
#include "foundation/SystemFiles.h"
#include "platform/crt16/crt16.h"

namespace OXU {

namespace {

constexpr char16_t kSeparator = u'/';

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

const char16_t* SkipLeading(const char16_t* text, bool (*skip)(char16_t)) {
  while (*text && skip(*text)) ++text;
  return text;
}

}  // namespace

void DLString::SplitPath(DLString* drive, DLString* folder, DLString* title,
                         DLString* extension) const {
  if (!buffer_ || length_ == 0) return;
  const char16_t* text = buffer_;
  bool hasDrive = length_ > 2 && iswalpha(text[0]) && text[1] == u':';
  int folderStart = hasDrive ? 2 : 0;
  int nameStart = 0;
  for (int i = 0; i < length_; ++i) {
    if (IsSeparator(text[i])) nameStart = i + 1;
  }
  int extensionStart = length_;
  for (int i = length_ - 1; i > nameStart; --i) {
    if (text[i] == u'.') {
      extensionStart = i;
      break;
    }
  }
  if (drive && hasDrive) drive->Append(text, 2);
  if (folder && nameStart != folderStart) {
    // In a drive-relative name without a separator ('C:name.txt') the file name starts before
    // the folder; the folder then runs to the end.
    int folderEnd = nameStart > folderStart ? nameStart : length_;
    folder->Append(text + folderStart, folderEnd - folderStart);
  }
  if (title) title->Append(text + nameStart, extensionStart - nameStart);
  if (extension && extensionStart < length_) {
    extension->Append(text + extensionStart, length_ - extensionStart);
  }
}

const char16_t* DLString::MakePath(const char16_t* drive, const char16_t* folder,
                                   const char16_t* title, const char16_t* extension) {
  DLString path;
  if (drive && *drive) {
    path.Append(drive, 1);
    path.Append(u":", 1);
  }
  if (folder && *folder) {
    if (path.length_ > 0) {
      path.Append(&kSeparator, 1);
      path += SkipLeading(folder, IsSeparator);
    } else {
      path += folder;
    }
    path.Replace(u'\\', kSeparator);
    if (path.buffer_[path.length_ - 1] != kSeparator) path.Append(&kSeparator, 1);
  }
  if (title && *title) path += SkipLeading(title, IsSeparator);
  if (extension && *extension) {
    const char16_t* bare = SkipLeading(extension, [](char16_t c) { return c == u'.'; });
    if (*bare) {
      path.Append(u".", 1);
      path += bare;
    }
  }
  *this = std::move(path);
  return GetData();
}

bool DLString::PrefersForwardSlash(const char16_t* path) {
  if (!path) return false;
  int forward = 0, back = 0;
  for (; *path; ++path) {
    if (*path == u'/') ++forward;
    if (*path == u'\\') ++back;
  }
  return forward > back;
}

const char16_t* DLString::GetFolder() {
  if (length_ == 0) return nullptr;
  DLString drive, folder, joined;
  SplitPath(&drive, &folder, nullptr, nullptr);
  joined.MakePath(drive.GetData(), folder.GetData(), nullptr, nullptr);
  return SetScratch(joined);
}

const char16_t* DLString::GetFileTitle() {
  DLString title;
  SplitPath(nullptr, nullptr, &title, nullptr);
  return SetScratch(title);
}

const char16_t* DLString::GetExtension() {
  DLString extension;
  SplitPath(nullptr, nullptr, nullptr, &extension);
  return SetScratch(extension);
}

const char16_t* DLString::GetFileName() {
  DLString title, extension, joined;
  SplitPath(nullptr, nullptr, &title, &extension);
  joined.MakePath(nullptr, nullptr, title.GetData(), extension.GetData());
  return SetScratch(joined);
}

void DLString::SetModuleFilePath(const char16_t* name) {
  char16_t path[1024];
  System::GetModuleFolderPath(path, name);
  *this = path;
}

}  // namespace OXU
