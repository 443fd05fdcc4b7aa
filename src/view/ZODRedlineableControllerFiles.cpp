// The stamp template and raster picture that the stamp and raster tools place, and the measure
// categories of the markup documents.
#include <sys/stat.h>

#include <cstdint>

#include "displaylist/elements/CDLUICallback.h"
#include "generator/CDisplayListApp.h"
#include "foundation/LogEvents.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "markup/model/CMeasureCategoryRecord.h"
#include "markup/model/IMeasureCategoryList.h"
#include "markup/model/ZODRedlineDocument.h"
#include "platform/kernel/utf16_path.h"
#include "raster/ColorRasterImage.h"
#include "raster/RasterFileInfo.h"
#include "view/ZODRedlinePictureTools.h"
#include "view/ZODRedlineableController.h"

namespace OXU {
namespace {

constexpr int kWarningStampTooNew = 19;
constexpr int kWarningNoStamp = 20;
constexpr int kWarningNoPicture = 23;
// What the host may hand the stamp and raster tools: stamp templates are small XML files, and a
// picture is decoded whole into memory when it is placed.
constexpr int64_t kLargestStampFile = 16 << 20;
constexpr int64_t kLargestPictureFile = 256 << 20;
constexpr int64_t kMostPicturePixels = 100'000'000;

// "path: reason", the text of a warning about a file the host chose.
DLString FileProblem(const DLString& path, const char16_t* reason) {
  DLString text(path);
  text += u": ";
  text += reason;
  return text;
}

// Why the file is not one to read (empty when it is): only an existing regular file of at most
// `largest` bytes is.
const char16_t* RegularFileProblem(const DLString& path, int64_t largest) {
  struct stat status {};
  if (stat(kernel::NativePath(reinterpret_cast<LPCWSTR>(path.GetData())).c_str(), &status) != 0) return u"no such file";
  if (!S_ISREG(status.st_mode)) return u"not a regular file";
  if (status.st_size > largest) return u"too large";
  return nullptr;
}

}  // namespace

bool ZODRedlineableController::SetStampFile(const DLString& path) {
  CController_StampName_LogEvent logged(path.GetData());
  if (const char16_t* problem = RegularFileProblem(path, kLargestStampFile)) {
    GetWarningList().AddWarning(kWarningNoStamp, FileProblem(path, problem));
    return false;
  }
  CXMLTree tree;
  if (!ZODRedlineDocument::ReadXmlFileTree(tree, path) || !tree.GetName().EqualsNoCase(u"OXUMarkupStamp")) {
    GetWarningList().AddWarning(kWarningNoStamp, FileProblem(path, u"not a stamp template"));
    return false;
  }
  const auto version = [&tree](const char16_t* name) { return tree.GetAttributeValue(name).ToInt(); };
  if (ZODRedlineDocument::IsAboveFormatVersion(version(u"majorversion"), version(u"minorversion"),
                                               version(u"revision"))) {
    GetWarningList().AddWarning(kWarningStampTooNew, FileProblem(path, u"a newer stamp template than this system reads"));
    return false;
  }
  stampFile_ = path;
  return true;
}

bool ZODRedlineableController::SetRasterImageFile(const DLString& path) {
  CController_RasterImageName_LogEvent logged(path.GetData());
  int width = 0, height = 0, dpi = 0, bits = 0;
  const char16_t* problem = RegularFileProblem(path, kLargestPictureFile);
  if (problem == nullptr && (!GetRasterFileInfo(path.GetData(), width, height, dpi, bits) || width <= 0 || height <= 0))
    problem = u"not a picture this system reads";
  if (problem == nullptr && static_cast<int64_t>(width) * height > kMostPicturePixels) problem = u"too many pixels";
  // The whole picture is decoded now, so that a damaged or cut-off one is refused before it is
  // placed rather than leaving an empty raster.
  CColorRasterImage picture;
  if (problem == nullptr && !picture.LoadFromFile(path.GetData(), nullptr, false, 1.0))
    problem = u"a damaged or incomplete picture";
  if (problem != nullptr) {
    GetWarningList().AddWarning(kWarningNoPicture, FileProblem(path, problem));
    return false;
  }
  rasterImageFile_ = path;
  GetRasterTool().SetMonochrome(bits == 1 || (bits == 24 && picture.IsBlackAndWhiteImage()));
  return true;
}

// --- Measure categories ---

CMeasureCategory* ZODRedlineableController::FindMeasureCategory(const GUID& guid) {
  for (ZODRedlineDocument* document : GetRedlineDocuments()) {
    IMeasureCategoryList* list = document->GetMeasureCategoryList();
    if (CMeasureCategory* category = list != nullptr ? list->FindByGuid(guid) : nullptr) return category;
  }
  return nullptr;
}

GUID ZODRedlineableController::CreateMeasureCategory(const DLString& name, const int32_t units[5], DLColor color) {
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  IMeasureCategoryList* list = document != nullptr ? document->GetMeasureCategoryList() : nullptr;
  if (list == nullptr) return GUID{};
  MeasureCategoryValues values;
  values.name = name;
  values.color = color;
  for (int i = 0; i < 5; ++i) values.units.values[i] = units[i];
  const GUID guid = list->CreateCategory(values);
  document->SetModified();
  return guid;
}

bool ZODRedlineableController::DeleteMeasureCategory(const GUID& guid) {
  ZODRedlineDocument* active = GetActiveRedlineDocument();
  const auto removeFrom = [&guid](ZODRedlineDocument* document) {
    IMeasureCategoryList* list = document->GetMeasureCategoryList();
    if (list == nullptr || list->FindByGuid(guid) == nullptr) return false;
    list->SetDeleted(guid, true, false);
    document->SetModified();
    return true;
  };
  bool removed = false;
  // A category that another markup document brought in goes first.
  for (ZODRedlineDocument* document : GetRedlineDocuments()) {
    if (document != active && removeFrom(document)) {
      removed = true;
      break;
    }
  }
  if (!removed && active != nullptr) removed = removeFrom(active);
  RedrawView(false);
  return removed;
}

void ZODRedlineableController::SetMeasureCategoryVisible(CMeasureCategory* category, bool visible) {
  auto* record = dynamic_cast<CMeasureCategoryRecord*>(category);
  if (record == nullptr) return;
  ClearSelection(true);
  record->SetVisible(visible);
  SendEvent(kEventMeasureCategoriesChanged);
  RedrawView(true);
}

bool ZODRedlineableController::IsMeasureCategoryVisible(const GUID& guid) {
  const CMeasureCategory* category = FindMeasureCategory(guid);
  return category != nullptr && category->IsVisible();
}

void ZODRedlineableController::NotifyMeasureCategoriesChanged() {
  CDisplayListApp* app = GetOwner();
  if (CDLUICallback* callback = app != nullptr ? app->GetUICallback() : nullptr) callback->NotifyEvent(kEventMeasureCategoriesChanged, 0);
  if (ZODRedlineDocument* document = GetActiveRedlineDocument()) document->SetModified();
}

void ZODRedlineableController::InvalidateMarkups(const std::vector<CRedlineElement*>& elements) {
  for (CRedlineElement* element : elements) {
    if (element != nullptr) element->InvalidateCache();
  }
  RedrawView(false);
}

}  // namespace OXU
