// A markup triad run headless: three pages in a markup view, a markup document attached as the
// active one through a markup host, and the markup controller over both, with the first page
// shown and drawn.
#pragma once

#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "view/ViewFixture.h"
#include "view/ZODRedlineableController.h"
#include "view/ZODRedlineableView.h"

namespace OXU::testing {

class MarkupControllerTest : public ViewTest {
 protected:
  // Only the third page has text.
  static constexpr const char16_t* kThirdPageText = u"alpha beta";

  void SetUp() override;
  void TearDown() override;

  // A rectangle markup of the page (page coordinates), not selected.
  CRedlineElement* AddRectangle(int page, const DLRect& area);
  // A text markup of the page with the text.
  CRedlineTextElement* AddText(int page, const char16_t* text);
  // The markup's creation as the last undo step, as a tool records it.
  void RecordCreation(CRedlineElement* markup);
  void DrawView() { markupView.Draw(nullptr, RECT{0, 0, 400, 200}); }

  ZODRedlineMarkupHost layer{nullptr};
  ZODRedlineDocument markups;
  ZODRedlineableView markupView;
  ZODRedlineableController controller;
};

}  // namespace OXU::testing
