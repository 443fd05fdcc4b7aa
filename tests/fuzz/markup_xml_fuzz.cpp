// Markup elements in XML: any bytes are read as XML, and the root element is read as a markup
// of every type (common attributes, point lists plain and base64, matrix, multiplier, stored
// views in both forms, the identity the factory reads), which is then written back. The root is
// also read as a page of a markup document (its rectangle, driver format version and author
// lists, each markup made by the collection's factory), which is fitted to the page and written back.
#include <memory>

#include "FuzzInput.h"
#include "foundation/FileIO.h"
#include "foundation/XMLTree.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineMeasureElements.h"
#include "markup/model/RedlineXmlValues.h"
#include "markup/model/ZODRedlineDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFile input(data, size, u"xml");
  OXU::System::FileIOBuffered io;
  OXU::CXMLTree tree;
  if (!tree.ReadFile(input.Name(), OXU::CXMLFileAccess{&io, false, false})) return 0;
  OXU::RedlineXml::ReadIdentity(tree, false);
  for (int32_t type = 1; type <= 30; ++type) {
    std::unique_ptr<OXU::CRedlineElement> markup = OXU::CreateRedlineElement(type);
    if (markup == nullptr) continue;
    markup->XmlRead(tree);
    markup->ReadXmlPointList(tree);
    markup->ReadXmlMatrix(tree);
    if (const OXU::CXMLElement* view = tree.FindChild(u"Viewstate")) markup->ReadXmlViewState(*view);
    if (const OXU::CXMLElement* view = tree.FindChild(u"Viewport")) markup->ReadXmlViewport(*view);
    auto* measure = dynamic_cast<OXU::CRedlineMeasurePointsElement*>(markup.get());
    if (measure != nullptr) {
      measure->ReadXmlPointList(tree);
      measure->ReadXmlMultiplier(tree);
    }
    OXU::CXMLElement parent;
    markup->XmlWrite(parent);
    // A raster markup without a picture writes no element: its parts go to the parent then.
    OXU::CXMLElement& written = parent.GetChildCount() > 0 ? *parent.GetChild(0) : parent;
    markup->WriteXmlPointList(written, true);
    markup->WriteXmlMatrix(written);
    markup->WriteXmlViewState(*written.NewChild(true));
    if (measure != nullptr) {
      measure->WriteXmlPointList(written);
      measure->WriteXmlMultiplier(written);
    }
  }
  OXU::ZODRedlineDocument document;
  document.SetAuthorName(u"fuzz");
  OXU::ZODRedlinePage* page = document.GetPage(0);
  page->ReadXml(tree, nullptr);
  page->SetBasePageKnown(true);
  page->SetFitAllowed(true);
  page->FitToPage();
  OXU::CXMLElement written;
  page->WriteXml(written, nullptr, true);
  return 0;
}
