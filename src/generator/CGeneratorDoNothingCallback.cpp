/*
 * Answers the three folder queries of the callback from one path, built anew on each call and
 * copied out only when the folder is readable.
 */
#include "generator/CGeneratorDoNothingCallback.h"

#include "generator/ModuleFolders.h"
#include "platform/kernel/crt_files.h"

namespace OXU {

bool CGeneratorDoNothingCallback::GetLoadersBesideProgram(char16_t* buffer, int capacity) {
  if (!buffer || capacity < 1) return false;
  // Cleared first, so an absent folder leaves an empty text.
  buffer[0] = u'\0';
  DLString folder = GetModuleFolder(nullptr);
  if (folder.GetLength() == 0) return false;
  folder += kLoaderFolderName;
  folder += u"/";
  if (_waccess(folder.GetData(), kAccessRead) != 0) return false;
  return CopyToCapacity(folder, buffer, capacity);
}

}  // namespace OXU
