/*
 * Turns raster failures into text and adds each one to the shared warning list, under number 16
 * for memory and 17 for files. The functions keep no state of their own; closing a file that was
 * cut short goes through the same report as any other unreadable file.
 */
#include "raster/RasterWarnings.h"

#include <algorithm>
#include <limits>
#include <string>

#include "foundation/VirtualFile.h"
#include "foundation/WarningList.h"

namespace OXU {

void ReportRasterMemoryFailure(int64_t bytes) {
  // Rounds down, so 1572864 bytes are shown as 1 and anything below 1048576 as 0. The cap keeps
  // the cast to int for %d in range.
  const int64_t megabytes =
      std::min<int64_t>(bytes / 1048576, std::numeric_limits<int32_t>::max());
  DLString message;
  message.Format(u"Failed to allocate memory for raster image, size required: %d meg",
                 static_cast<int>(megabytes));
  GetWarningList().AddWarning(16, message);
}

void ReportUnreadableRasterFile(const char16_t* format, const char16_t* path) {
  DLString message;
  message.Format(format, path);
  GetWarningList().AddWarning(17, message);
}

bool CloseReadRasterFile(OXU_FILE* file, const char16_t* path) {
  // Read before the close, after which the handle can no longer be used.
  const bool cutShort = file->cutShort != 0;
  VFileClose(file);
  if (cutShort) ReportUnreadableRasterFile(u"Failed to read reference file: %s", path);
  return !cutShort;
}

void ReportRefusedRasterSize(const char16_t* path, int64_t width, int64_t height, const char16_t* bound) {
  const auto decimal = [](int64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
  };
  std::u16string message = u"Refused raster file";
  if (path && *path) message += std::u16string(u" ") + path;
  message += u": it announces " + decimal(width) + u" x " + decimal(height) + u" pixels, " + bound;
  GetWarningList().AddWarning(17, DLString(message.c_str()));
}

}  // namespace OXU
