// A markup document with one page over a markup host, and markups made on it the way the
// element collection makes them: page, author, GUID, then registration.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "MarkupFakes.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/CTokenList.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineMarkupHost.h"

namespace markuptest {

// A record of the older text format as a file holds it.
inline std::unique_ptr<CTokenList> Record(const std::string& text) {
  std::istringstream in(text);
  auto record = std::make_unique<CTokenList>();
  record->ReadGroup(in);
  return record;
}

inline GUID GuidOf(uint8_t tag) {
  GUID guid{};
  guid.Data4[7] = tag;
  return guid;
}

struct MarkupWorld {
  MarkupWorld() {
    document.SetOwner(&changemarks);
    document.SetMarkupHost(&host);
    document.SetAuthorName(u"alice");
    document.SetFileName(u"review.xml");
    document.SetVersion(2, 9, 0, true);
    page.SetExtents(0.0f, 0.0f, 100.0f, 60.0f);
  }

  std::unique_ptr<CRedlineElement> Make(int typeId, uint8_t guidTag, ZODRedlinePage* on = nullptr,
                                        ZODRedlineAuthor* by = nullptr, bool detached = false) {
    std::unique_ptr<CRedlineElement> markup = CreateRedlineElement(typeId);
    markup->SetOwner(on != nullptr ? on : &page);
    markup->SetAuthor(by != nullptr ? by : &alice);
    const GUID guid = GuidOf(guidTag);
    markup->SetGuid(&guid);
    markup->Register(detached);
    return markup;
  }

  ZODRedlineMarkupHost host{nullptr};
  FakeChangemarkRegistry changemarks;
  ZODRedlineDocument document;
  ZODRedlinePage page{&document, 0};
  ZODRedlineAuthor alice{u"alice"};
};

}  // namespace markuptest
