// Reading a macro file: the root's child elements, in order, are the macros; each element's
// name is the macro's name and its text the body, with the attributes "regex",
// "sub_expression" and "simpleonly".
#include "foundation/FileIO.h"
#include "foundation/VirtualFile.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "generator/ModuleFolders.h"
#include "markup/tools/MacroTable.h"
#include "platform/crt16/wide_numbers.h"

namespace OXU {

namespace {

// Decimal, or hexadecimal after 0x; the number ends at the first other character.
int32_t ReadSubExpression(const DLString& value) {
  if (value.GetLength() == 0) return 0;
  const char16_t* text = value.GetData();
  if (value.GetLength() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
    return static_cast<int32_t>(wcstol(text, nullptr, 16));
  return _wtoi(text);
}

}  // namespace

void MacroTable::LoadMacroFile(const DLString& path) {
  if (path.GetLength() == 0 || VFileAccess(path.GetData(), kAccessRead) != 0) return;
  CXMLTree tree;
  System::FileIOBuffered io;
  if (!tree.ReadFile(path.GetData(), CXMLFileAccess{&io, false, false})) {
    GetWarningList().AddWarning(0, DLString(u"Could not parse macros xml file."));
    return;
  }
  // The tree is the root element; its own name is not checked.
  for (int i = 0; i < tree.GetChildCount(); ++i) {
    const CXMLElement* child = tree.GetChild(i);
    if (child == nullptr) break;
    if (child->GetKind() == XMLNodeComment) continue;
    const DLString& name = child->GetName();
    const DLString& body = child->GetValue();
    AddMacro(std::u16string_view(name.GetData(), name.GetLength()), std::u16string_view(body.GetData(), body.GetLength()),
             child->GetAttributeValue(u"regex").ToBool(), ReadSubExpression(child->GetAttributeValue(u"sub_expression")),
             child->GetAttributeValue(u"simpleonly").ToBool());
  }
}

}  // namespace OXU
