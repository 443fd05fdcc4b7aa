// A markup triad run headless: three pages in a markup view, a markup document attached as the
// active one through a markup host, and the markup controller over both, with the first page
// shown and drawn.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "markup/model/CMeasureCategoryRecord.h"
#include "markup/model/IMeasureCategoryList.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "view/ViewFixture.h"
#include "view/ZODRedlineableController.h"
#include "view/ZODRedlineableView.h"

namespace OXU::testing {

// A measure category list of one markup document.
class CategoryList : public IMeasureCategoryList {
 public:
  GUID CreateCategory(const MeasureCategoryValues& values) override {
    GUID guid{};
    guid.Data1 = static_cast<uint32_t>(categories.size() + 1);
    categories.push_back(std::make_unique<CMeasureCategoryRecord>(guid, values.name, values.color, values.units));
    return guid;
  }
  bool GetValues(const GUID&, MeasureCategoryValues&) const override { return false; }
  void SetValues(const GUID&, const MeasureCategoryValues&) override {}
  void SetDeleted(const GUID& category, bool deleted, bool) override {
    if (deleted) deletedGuids.push_back(category);
  }
  void NotifyChanged() override {}
  CMeasureCategory* FindByGuid(const GUID& category) const override {
    for (const auto& record : categories)
      if (std::memcmp(&record->GetGuid(), &category, sizeof(GUID)) == 0) return record.get();
    return nullptr;
  }
  std::vector<std::unique_ptr<CMeasureCategoryRecord>> categories;
  std::vector<GUID> deletedGuids;
};

class MarkupControllerTest : public ViewTest {
 protected:
  // Only the third page has text.
  static constexpr const char16_t* kThirdPageText = u"alpha beta";

  void SetUp() override;
  void TearDown() override;
  // The document's three pages; only the third has text (kThirdPageText).
  virtual void AddPages();

  // A rectangle markup of the page (page coordinates), not selected: a polygon unless another
  // type with four points is asked for.
  CRedlineElement* AddRectangle(int page, const DLRect& area, int32_t type = kRedlinePolygon);
  // A text markup of the page with the text.
  CRedlineTextElement* AddText(int page, const char16_t* text);
  // The markup page takes the size of the document's page (200 x 100 units), as opening the
  // markups over the document does; texts on it are laid out from then on.
  void MatchPageToDocument(int page);
  // The markup's creation as the last undo step, as a tool records it.
  void RecordCreation(CRedlineElement* markup);
  void DrawView() { markupView.Draw(nullptr, RECT{0, 0, 400, 200}); }

  ZODRedlineMarkupHost layer{nullptr};
  // Outlives the markups bound to its categories; the markup document starts without it.
  CategoryList categories;
  ZODRedlineDocument markups;
  ZODRedlineableView markupView;
  ZODRedlineableController controller;
};

}  // namespace OXU::testing
