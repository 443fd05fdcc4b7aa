// Image path texts of the customisation documents: environment variables and "%DEZUDARE%" (the
// folder of the control's library) expanded, an optional "file://" dropped, then a local file
// or an http or https URL loaded into a picture.
#pragma once

#include <string>

#include "ui/customisation/extensibility/PictureTarget.h"

namespace OXU::Extensibility {

// An expansion longer than this is refused.
constexpr size_t kMaxExpandedPath = 16383;

// Which images a document may name. A document from a caller that is not trusted (a web page
// hosting the control) may name URLs and files in the control's own folder, never other files.
enum class ImageSources { kAny, kUrlsAndControlFolder };

// The folder of the module that holds this code, without a trailing separator.
std::u16string ControlFolder();

// SystemException or InvalidOperationException when the text cannot be expanded.
void ExpandPathImpl(const char16_t* path, std::u16string& expanded);

// The warning kind of a picture that a customisation document names and that cannot be shown.
constexpr int kWarningPictureNotLoaded = 41;

// Whether the target now holds the image. An empty or null path answers false without touching
// the target; every other failure answers false too, never an exception, and says why in
// `failure` when it is given, except for a URL whose address already failed in the current
// download batch (HttpClient::FailedAddressBatch): that was told with the first picture, and
// `failure` is left empty.
bool LoadBitmapFromPath(const char16_t* path, IPictureTarget& bitmap, ImageSources sources = ImageSources::kAny,
                        std::u16string* failure = nullptr);

}  // namespace OXU::Extensibility
