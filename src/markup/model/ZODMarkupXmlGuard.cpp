/*
 * Works out from name and depth alone which elements cost budget, keeping in open_ the roles on
 * the path to the current element; a Page or PointList restarts its count.
 */
#include "markup/model/ZODMarkupXmlGuard.h"

namespace OXU {

bool ZODMarkupXmlGuard::AdmitElement(std::u16string_view name, int depth) {
  if (depth < 0) return true;
  // Closed elements are dropped here: going from depth 6 back to 4 keeps entries 0 to 3, the last
  // being the parent. Skipped depths become kOther.
  open_.resize(static_cast<size_t>(depth), kOther);
  const Role parent = depth > 0 ? open_.back() : kOther;
  Role role = kOther;
  bool admitted = true;
  if (parent == kPointList) {
    if (IsName(name, u"Point")) admitted = budget_.ChargePoints(1);
  } else if (parent == kAuthor || parent == kStampElements) {
    admitted = budget_.ChargeMarkup();
  }
  if (IsName(name, u"PointList")) {
    role = kPointList;
    budget_.StartPoints();
  } else if (depth == 1 && IsName(name, u"PageList")) {
    role = kPageList;
  } else if (depth == 1 && IsName(name, u"Stamp")) {
    role = kStamp;
  } else if (parent == kPageList && IsName(name, u"Page")) {
    role = kPage;
    budget_.StartPage();
  } else if (parent == kPage && IsName(name, u"AuthorList")) {
    role = kAuthorList;
  } else if (parent == kAuthorList && IsName(name, u"Author")) {
    role = kAuthor;
  } else if (parent == kStamp && IsName(name, u"Elements")) {
    role = kStampElements;
  }
  open_.push_back(role);
  return admitted;
}

}  // namespace OXU
