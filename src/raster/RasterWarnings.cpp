#include "raster/RasterWarnings.h"

#include <algorithm>
#include <limits>

#include "foundation/WarningList.h"

namespace OXU {

void ReportRasterMemoryFailure(int64_t bytes) {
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

}  // namespace OXU
