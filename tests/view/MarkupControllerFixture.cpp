#include "view/MarkupControllerFixture.h"

#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineTextElement.h"
#include "markup/model/ZODRedlinePage.h"

namespace OXU::testing {

void MarkupControllerTest::SetUp() {
  ViewTest::SetUp();
  AddPages();
  OpenMainView(markupView);
  markups.SetOwner(&app);
  markups.SetAuthorName(u"alice");
  markups.SetPageCount(3);
  layer.AttachEditDocument(&markups);
  markupView.AttachRedlineDocument(&layer);
  controller.SetOwner(&app);
  controller.AttachView(&markupView);
  controller.AttachRedlineableView(&markupView);
  controller.GotoPage(0);
  markupView.FinishAnimation();
  DrawView();
  host.events.clear();
}

void MarkupControllerTest::AddPages() {
  for (int page = 0; page < 3; ++page) AddPage(page, 200, 100, page == 2 ? kThirdPageText : nullptr);
}

void MarkupControllerTest::TearDown() {
  controller.DetachRedlineableView(&markupView);
  controller.DetachView(&markupView);
  markupView.OnRedlineDocumentClosed(&layer);
  markupView.DetachDocument(&document);
  ViewTest::TearDown();
}

CRedlineElement* MarkupControllerTest::AddRectangle(int page, const DLRect& area, int32_t type) {
  CRedlineElement* markup = markups.CreateElement(page, type);
  for (const DLPoint& corner : {DLPoint(area.minX, area.minY), DLPoint(area.maxX, area.minY),
                                DLPoint(area.maxX, area.maxY), DLPoint(area.minX, area.maxY)})
    markup->AddPoint(corner);
  return markup;
}

CRedlineTextElement* MarkupControllerTest::AddText(int page, const char16_t* text) {
  auto* markup = static_cast<CRedlineTextElement*>(markups.CreateElement(page, kRedlineText));
  markup->AddPoint(DLPoint(20, 20));
  markup->AddPoint(DLPoint(120, 40));
  markup->SetTextDroppingCR(DLString(text));
  return markup;
}

void MarkupControllerTest::MatchPageToDocument(int page) {
  ZODRedlinePage* markupPage = markups.GetPage(page);
  markupPage->SetExtents(0.0f, 0.0f, 200.0f, 100.0f);
  markupPage->SetBasePageKnown(true);
}

void MarkupControllerTest::RecordCreation(CRedlineElement* markup) {
  ZODRedlineEvent* creation = markups.AddUndoEvent(kRedlineEventCreate, 0, &controller, true);
  creation->AddElement(markup->GetGuid());
  creation->Redo(false);
}

}  // namespace OXU::testing
