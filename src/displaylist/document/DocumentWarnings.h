// Warning kinds that documents and their page reader put on the warning list. The control's
// error manager turns each kind into the error it raises; kind 3 only adds context to the
// warning before it and is not raised on its own.
#pragma once

namespace OXU {

constexpr int kWarningInvalidDocument = 3;     // "Invalid XDL File", "Could not load page", ...
constexpr int kWarningCantReadPage = 5;        // "Can't Read Page", "Can't load page: %d"
constexpr int kWarningCantLocalizePage = 6;    // a page file that cannot be opened
constexpr int kWarningRecordBounds = 7;        // record or raster reference data invalid
constexpr int kWarningIdTag = 9;
constexpr int kWarningWritingPage = 10;
constexpr int kWarningFutureFormat = 13;
constexpr int kWarningFailedToLoad = 23;       // "Failed to load: %s": no loader read the source
constexpr int kWarningInvalidPageData = 24;
constexpr int kWarningFileExists = 39;         // follows 6: the file is there, with its size
constexpr int kWarningFileStatFailed = 40;     // follows 6: not even its status can be read

}  // namespace OXU
