// The markup page's part of the markup XML format: the content of a "Page" element (its
// index attribute is the document's).
#include "foundation/XMLElement.h"
#include "markup/model/RedlineXmlValues.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"

namespace OXU {

bool ZODRedlinePage::ReadXml(const CXMLElement& page, std::vector<GUID>* guidsOut) {
  transformPending_ = true;
  if (page.GetAttributeValue(u"NDC").EqualsNoCase(u"true")) {
    // Version 0 makes ComputeTransform scale the markups from the unit square onto the page
    // rectangle.
    driverFormatVersion_ = 0;
    normalised_ = true;
  } else {
    normalised_ = false;
    const DLString& version = page.GetAttributeValue(u"DriverFormatVersion");
    // The element's own version comes first, then the document's default, then 1 for a page
    // without a document.
    driverFormatVersion_ = version.GetLength() != 0 ? version.ToInt()
                           : document_ != nullptr  ? document_->GetDefaultDriverFormatVersion()
                                                   : 1;
  }
  const float left = static_cast<float>(page.GetAttributeValue(u"left").ToDouble());
  const float bottom = static_cast<float>(page.GetAttributeValue(u"bottom").ToDouble());
  const float right = static_cast<float>(page.GetAttributeValue(u"right").ToDouble());
  const float top = static_cast<float>(page.GetAttributeValue(u"top").ToDouble());
  // Left 2, bottom 1, right 10 and top 7 give origin (2, 1), width 8 and height 6. With right
  // equal to left the earlier rectangle stays.
  if (right - left > 0.0f && top - bottom > 0.0f) SetExtents(left, bottom, right - left, top - bottom);
  // The driver is asked for after the version is settled, since the version is passed along.
  if (document_ != nullptr) document_->GetDriverName(driverName_, driverFormatVersion_, pageIndex_);

  const CXMLElement* list = page.FindChild(u"AuthorList");
  for (int i = 0; list != nullptr && i < list->GetChildCount(); ++i) {
    const CXMLElement* author = list->GetChild(i);
    if (author == nullptr || !author->GetName().EqualsNoCase(u"Author")) continue;
    if (!FindOrAddAuthor(author->GetAttributeValue(u"name"))->XmlReadElements(*author, this, guidsOut, true, false))
      return false;
  }
  return true;
}

void ZODRedlinePage::WriteXml(CXMLElement& page, const std::vector<GUID>* guidFilter, bool normalise) {
  // This must come before the attributes, because Normalize sets the flag tested next. Without
  // page area it fails and the flag stays false.
  if (normalise && !normalised_) Normalize();
  if (driverFormatVersion_ == 0 || normalised_) {
    page.SetAttribute(u"NDC", RedlineXml::BoolText(true));
  } else if (transformPending_ || driverFormatVersion_ > 1) {
    // Version 3 is written as it is; version 1 is written only while a transform is pending, and
    // otherwise the reader falls back to its default.
    page.SetAttribute(u"DriverFormatVersion", DLString(driverFormatVersion_).GetData());
  }
  CXMLElement& list = *page.GetOrAddChild(u"AuthorList");
  for (const std::unique_ptr<ZODRedlineAuthor>& author : authors_) {
    // The GUID filter plays no part in this test; it is applied by the author while writing.
    const bool shows = std::any_of(author->GetElements().begin(), author->GetElements().end(),
                                   [](const std::unique_ptr<CRedlineElement>& e) { return e != nullptr && IsVisible(*e); });
    if (shows) author->XmlWriteElements(list, guidFilter);
  }
}

}  // namespace OXU
