// A markup document attached to a markup host over a base document with one 200 x 100 page:
// what the DXF export of a page needs.
#pragma once

#include <vector>

#include "displaylist/document/ZODRedlineableDocument.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "markup/model/ZODRedlinePage.h"

namespace markuptest {

using namespace OXU;

// A markup document over a base document, its page 0 holding the markups.
struct ExportWorld {
  ExportWorld() {
    base.CreatePage(u"", u"plan.dwg", 0);
    base.GetPage(0)->SetExtents(DLRect::FromBounds(0, 0, 200, 100));
    document.SetFileName(u"review.xml");
    document.SetAuthorName(u"alice");
    host.AttachEditDocument(&document);
    page = document.GetPage(0);
    page->SetExtents(0.0f, 0.0f, 200.0f, 100.0f);
  }
  CRedlineElement* Add(int type, const std::vector<DLPoint>& points) {
    CRedlineElement* made = page->FindOrAddAuthor(u"alice")->CreateElement(type, nullptr, page, nullptr, 0, 0, false);
    for (const DLPoint& p : points) made->AddPoint(p);
    return made;
  }
  ZODRedlineableDocument base;
  ZODRedlineMarkupHost host{&base};
  ZODRedlineDocument document;
  ZODRedlinePage* page = nullptr;
};

}  // namespace markuptest
