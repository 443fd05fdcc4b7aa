// A markup document with one page over a markup host, and markups made on it the way the
// element collection makes them: page, author, GUID, then registration.
#pragma once

#include <memory>

#include "MarkupFakes.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineMarkupHost.h"

namespace markuptest {

inline GUID GuidOf(uint8_t tag) {
  GUID guid{};
  guid.Data4[7] = tag;
  return guid;
}

struct MarkupWorld {
  MarkupWorld() {
    document.host = &host;
    document.app = &changemarks;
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
  FakeRedlineDocument document;
  FakeRedlinePage page{&document, 0};
  FakeAuthor alice{u"alice"};
};

}  // namespace markuptest
