// The export controller of a document open without a view (hosts and checks): the document,
// its markup layers, the application and the banners to print are given; pages keep their own
// orientation unless a rotation is set, and the markups drawn are those of every layer.
#pragma once

#include <map>

#include "export/IExportController.h"

namespace OXU {

class DocumentExportController : public IExportController {
 public:
  // None of them is owned; the banners may be null.
  DocumentExportController(ZODRedlineableDocument* document, IRedlineableDocument* markups,
                           CRedlineableDisplayListApp* app, const ZODBannerSet* banners)
      : document_(document), markups_(markups), app_(app), banners_(banners) {}

  void SetPageRotation(int page, float radians) { rotations_[page] = radians; }

  CRedlineableDisplayListApp* GetOwner() override { return app_; }
  bool HasView() override { return true; }
  ZODRedlineableDocument* GetDocument() override { return document_; }
  IRedlineableDocument* GetMarkupSide() override { return markups_; }
  int GetPageCount() override;
  void ClearSelection() override;
  bool GetBackground(DLColor& colour) override;
  float GetPageRotation(int page) override;
  const ZODBannerSet* GetBannerSet() override { return banners_; }
  void BeginOutput() override {}
  void EndOutput() override {}
  bool IsThinLinesOnly() override { return false; }
  bool ShowsLineWeights() override { return true; }
  ZODLayerVisibilityTable* GetLayerTable() override { return nullptr; }
  void DrawMarkups(ZODRenderer& renderer, int page) override;

 private:
  ZODRedlineableDocument* document_;
  IRedlineableDocument* markups_;
  CRedlineableDisplayListApp* app_;
  const ZODBannerSet* banners_;
  std::map<int, float> rotations_;
};

}  // namespace OXU
