#include "markup/model/MarkupClipboard.h"

#include "foundation/SystemClipboard.h"
#include "foundation/WarningList.h"
#include "foundation/XMLInput.h"
#include "foundation/XMLReadGuard.h"
#include "foundation/XMLTree.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {
namespace {

constexpr char16_t kRootName[] = u"OXUMarkupClip";
constexpr int kWarningUnreadableMarkup = 14;

// Ends the reading at the first markup past the most a block may hold.
class MarkupCountGuard : public IXMLReadGuard {
 public:
  bool AdmitElement(std::u16string_view, int depth) override { return depth != 1 || ++markups_ <= kMaxClipboardMarkups; }

 private:
  int markups_ = 0;
};

}  // namespace

DLString WriteMarkupClip(const std::vector<CRedlineElement*>& markups) {
  DLString block;
  if (markups.empty()) return block;
  CXMLTree tree;
  tree.SetName(kRootName);
  for (const CRedlineElement* markup : markups) markup->XmlWrite(tree);
  tree.WriteString(block);
  return block;
}

bool ReadMarkupClip(const DLString& block, CXMLTree& tree) {
  if (block.GetLength() == 0 || block.GetLength() > kMaxClipboardCharacters) return false;
  CXMLInString input(block);
  MarkupCountGuard guard;
  if (!tree.Read(input, &guard) || !tree.GetName().EqualsNoCase(kRootName)) return false;
  const int count = tree.GetChildCount();
  if (count == 0) return false;
  for (int i = 0; i < count; ++i) {
    const CXMLElement* child = tree.GetChild(i);
    if (child == nullptr || RedlineTypeFromXmlName(child->GetName()) == 0) return false;
  }
  return true;
}

void CopyMarkupsToClipboard(const std::vector<CRedlineElement*>& markups) {
  WriteMarkupClip(markups).CopyToClipboard(kMarkupClipboardFormat);
}

bool ReadMarkupsFromClipboard(CXMLTree& tree) {
  const size_t length = System::GetClipboardTextLength(kMarkupClipboardFormat);
  if (length == 0) return false;
  DLString block;
  if (length <= static_cast<size_t>(kMaxClipboardCharacters)) block.GetFromClipboard(kMarkupClipboardFormat);
  if (ReadMarkupClip(block, tree)) return true;
  GetWarningList().AddWarning(kWarningUnreadableMarkup, DLString(u"clipboard"));
  return false;
}

}  // namespace OXU
