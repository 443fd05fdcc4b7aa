// A document of text pages built as a loader builds them (Liberation Sans through the page
// insert path), its markup host with an active markup document, a headless view, and the
// redaction members of a controller over them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TextPageBuilder.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "markup/tools/HeadlessSearchHost.h"
#include "markup/tools/MacroTable.h"
#include "markup/tools/ZODRedlineRedaction.h"

namespace redactiontest {

struct RedactionWorld {
  explicit RedactionWorld(const std::vector<std::vector<TextLine>>& pages, bool rasters = false);
  ~RedactionWorld();

  OXU::ZODRedlineRedaction& Engine() { return *engine; }
  // The live blockouts of the active document, page by page.
  std::vector<OXU::CRedlineBlockoutElement*> Blockouts(int page = -1) const;

  OXU::ZODRedlineableDocument document;
  OXU::ZODRedlineMarkupHost host{&document};
  OXU::ZODRedlineDocument markup;
  OXU::HeadlessSearchHost view{&document};
  OXU::CRedlineableDisplayListApp app;
  OXU::MacroTable macros;
  std::unique_ptr<OXU::ZODRedlineRedaction> engine;
};

}  // namespace redactiontest
