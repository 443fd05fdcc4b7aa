// The stamp template and raster picture that the stamp and raster tools place, and the measure
// categories of the markup documents.
#include "displaylist/elements/CDLUICallback.h"
#include "generator/CDisplayListApp.h"
#include "foundation/LogEvents.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "markup/model/CMeasureCategoryRecord.h"
#include "markup/model/IMeasureCategoryList.h"
#include "markup/model/ZODRedlineDocument.h"
#include "raster/ColorRasterImage.h"
#include "raster/RasterFileInfo.h"
#include "view/ZODRedlineTools.h"
#include "view/ZODRedlineableController.h"

namespace OXU {
namespace {

constexpr int kWarningStampTooNew = 19;
constexpr int kWarningNoStamp = 20;

}  // namespace

bool ZODRedlineableController::SetStampFile(const DLString& path) {
  CController_StampName_LogEvent logged(path.GetData());
  CXMLTree tree;
  if (!ZODRedlineDocument::ReadXmlFileTree(tree, path) || !tree.GetName().EqualsNoCase(u"OXUMarkupStamp")) {
    GetWarningList().AddWarning(kWarningNoStamp, path);
    return false;
  }
  const auto version = [&tree](const char16_t* name) { return tree.GetAttributeValue(name).ToInt(); };
  if (ZODRedlineDocument::IsAboveFormatVersion(version(u"majorversion"), version(u"minorversion"),
                                               version(u"revision"))) {
    GetWarningList().AddWarning(kWarningStampTooNew, path);
    return false;
  }
  stampFile_ = path;
  return true;
}

bool ZODRedlineableController::SetRasterImageFile(const DLString& path) {
  CController_RasterImageName_LogEvent logged(path.GetData());
  int width = 0, height = 0, dpi = 0, bits = 0;
  if (!GetRasterFileInfo(path.GetData(), width, height, dpi, bits) || width <= 0 || height <= 0) return false;
  rasterImageFile_ = path;
  bool monochrome = bits == 1;
  if (bits == 24) {
    CColorRasterImage picture;
    monochrome = picture.LoadFromFile(path.GetData(), nullptr, false, 1.0) && picture.IsBlackAndWhiteImage();
  }
  GetRasterTool().SetMonochrome(monochrome);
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
