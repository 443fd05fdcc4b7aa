// Markup documents for the output tests: one attached to a markup host over a base document
// with one 200 x 100 page (what the DXF export of a page needs), and one saved to a markup file
// that xmllint checks and queries.
#pragma once

#include <string>
#include <vector>

#include "MarkupFakes.h"

#include "displaylist/document/ZODRedlineableDocument.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "markup/model/ZODRedlinePage.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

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

// A markup document of one page whose markups "alice" makes, saved into a scratch folder.
struct SavedMarkupWorld {
  SavedMarkupWorld() {
    saved.SetOwner(&owner);
    saved.SetAuthorName(u"alice");
    saved.SetPageCount(1);
    page = saved.GetPage(0);
  }
  CRedlineElement* Add(int type) {
    return page->FindOrAddAuthor(u"alice")->CreateElement(type, nullptr, page, nullptr, 0, 0, false);
  }
  // True when the document saved the file and xmllint finds it well formed.
  bool Save(const testsupport::ScratchFolder& folder, const char* name) {
    path = folder.Native(name);
    widePath = DLString(folder.Wide(name).c_str());
    return saved.Save(widePath, false, nullptr) &&
           testsupport::CommandOutput("xmllint --noout '" + path + "' 2>&1 && echo ok") == "ok\n";
  }
  // What xmllint answers to an XPath expression on the saved file.
  std::string Query(const std::string& xpath) const {
    return testsupport::CommandOutput("xmllint --xpath \"" + xpath + "\" '" + path + "' 2>&1");
  }

  FakeChangemarkRegistry owner;
  ZODRedlineDocument saved;
  ZODRedlinePage* page = nullptr;
  std::string path;
  DLString widePath;
};

}  // namespace markuptest
