/*
 * Builds the answer in a CXMLTree, which is used as its own root element, and returns the
 * serialised text.
 */
#include "ui/customisation/options/APIResponse.h"

#include "foundation/XMLTree.h"

namespace OXU {

DLString APIResponse::ToXml() const {
  CXMLTree tree;
  CXMLElement& root = tree;
  root.SetName(u"Response");
  root.AddAttribute(u"version", u"1");
  root.AddChild(u"ErrorCode", DLString(errorCode).GetData());
  DLString text;
  tree.WriteString(text);
  return text;
}

}  // namespace OXU
