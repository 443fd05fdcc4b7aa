// Watching one folder (not its subfolders) for changes, polled without waiting: the stand-in
// for the folder-change notification handles, on inotify.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

constexpr DWORD FILE_NOTIFY_CHANGE_FILE_NAME = 0x001;
constexpr DWORD FILE_NOTIFY_CHANGE_DIR_NAME = 0x002;
constexpr DWORD FILE_NOTIFY_CHANGE_ATTRIBUTES = 0x004;
constexpr DWORD FILE_NOTIFY_CHANGE_SIZE = 0x008;
constexpr DWORD FILE_NOTIFY_CHANGE_LAST_WRITE = 0x010;

namespace kernel {

class FolderWatch {
 public:
  // Watches the folder for the changes the flags name; a folder that cannot be watched gives a
  // watch that never reports (IsValid false).
  FolderWatch(LPCWSTR folder, DWORD changeFlags);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  bool IsValid() const { return fd_ >= 0; }
  // Whether anything changed since the last poll (the folder going away counts); takes every
  // pending change, so the next poll reports only what happens after this one.
  bool Poll();

 private:
  int fd_ = -1;
};

}  // namespace kernel
