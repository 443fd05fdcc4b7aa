/*
 * Reads, writes, compares and runs scripts that operate controls. A sequence holds blocks and a
 * block holds commands, each aimed at a control by its number; reading and writing go down these
 * levels, and each level checks or sets its own element name. RunCommandSequence joins the script
 * to real windows: it filters the targets, looks up their handles and calls Execute. A failure
 * ends the block it happens in, and the following blocks still run. The table of control types is
 * shared by the process and filled once.
 */
#include "ui/customisation/extensibility/CommandSequence.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/crt16/crt16.h"
#include "platform/win/controls/Controls.h"
#include "ui/customisation/options/CUICustomizationManager.h"

namespace OXU::Extensibility {

namespace {

constexpr const char16_t* kSequenceName = u"cmd-sequence";
constexpr const char16_t* kBlockName = u"cmd-block";
constexpr const char16_t* kSequenceNamespace = u"http://schemas.oxu.example/oxu-orlix-automation.xsd";

std::map<int32_t, int32_t>& ControlIdTypes() {
  static std::map<int32_t, int32_t> table;
  return table;
}

// Needs nothing but "<" of the type, so numbers, sizes and flags can share it.
template <typename T>
int Order(const T& a, const T& b) {
  return a < b ? -1 : b < a ? 1 : 0;
}

// A control withheld from the user (hidden or disabled) is withheld from scripts too.
bool IsUsable(HWND window) {
  // IsWindow comes first, so a null or destroyed handle fails at once. IsWindowVisible also fails
  // for a control whose parent window is hidden.
  return IsWindow(window) && IsWindowVisible(window) && IsWindowEnabled(window);
}

// Picks the class by element name, ignoring case. A new kind of command needs a branch here and
// its name in the list for the error, which must throw because no value is returned after it.
std::shared_ptr<Command> MakeCommand(const CXMLElement& element) {
  const DLString& name = element.GetName();
  if (name.EqualsNoCase(u"cmd-null")) return CommandNull::Create(&element);
  if (name.EqualsNoCase(u"cmd-select-text")) return CommandSelectText::Create(&element);
  if (name.EqualsNoCase(u"cmd-set-check")) return CommandSetCheck::Create(&element);
  ThrowInvalidElement(u"OXU::Extensibility::CommandBlock::XmlReadChildren", name.GetData(),
                      NameChoice({u"cmd-null", u"cmd-select-text", u"cmd-set-check"}).c_str());
}

template <typename T>
std::shared_ptr<T> CreateRead(const CXMLElement* element) {
  // If XmlRead throws, the new object is released and the caller gets no half-read one.
  auto made = std::make_shared<T>();
  made->XmlRead(element);
  return made;
}

}  // namespace

void InitializeControlIDToTypeLookupTables() {
  auto& table = ControlIdTypes();
  // Tested before the table is assigned, so a second call throws and changes nothing.
  if (!table.empty())
    throw System::InvalidOperationException(
        u"InitializeControlIDToTypeLookupTables",
        u"Control ID to Type lookup tables already intialized. Review synchronization strategy.");
  table = {{1, 0x1000},  {100, 0x1000}, {101, 0x1},  {102, 0x1},  {103, 0x8}, {406, 0x4},
           {407, 0x4},   {408, 0x10},   {409, 0x4},  {410, 0x40}, {411, 0x10}};
}

int Command::Compare(const Command& other) const {
  // The target decides first. The type check after it is what makes the casts in the CompareSame
  // methods valid; commands of different types on one target count as equal.
  if (const int byTarget = Order(m_target, other.m_target)) return byTarget;
  return typeid(*this) == typeid(other) ? CompareSame(other) : 0;
}

int32_t Command::GetTargetType() const {
  static std::once_flag filled;
  // Fills the table once, whichever thread comes first, unless a direct call has filled it
  // already.
  std::call_once(filled, [] {
    if (ControlIdTypes().empty()) InitializeControlIDToTypeLookupTables();
  });
  const auto found = ControlIdTypes().find(m_target);
  // An id outside the table has type 0: 103 gives 0x8, while 500 gives 0.
  return found == ControlIdTypes().end() ? 0 : found->second;
}

void Command::XmlReadImpl(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::Command::XmlReadImpl";
  // A null element is accepted and leaves the command as it was. Since this returns normally, the
  // XmlRead methods that call it test for null again before reading their own attribute.
  if (!element) return;
  const std::u16string name = CommandTypeToString(m_type);
  if (!element->GetName().EqualsNoCase(name.c_str()))
    ThrowInvalidElement(where, element->GetName().GetData(), name.c_str());
  m_target = IntegerFromText(RequiredAttributeText(where, element, u"target"));
}

void Command::XmlWriteImpl(CXMLElement* element) {
  // Throws on null, unlike reading, so the XmlWrite methods can use the element after this call
  // without a test.
  if (!element) ThrowElementNull(u"OXU::Extensibility::Command::XmlWriteImpl");
  element->SetName(CommandTypeToString(m_type).c_str());
  element->SetAttribute(u"target", TextFromInteger(m_target).c_str());
}

std::shared_ptr<CommandNull> CommandNull::Create(const CXMLElement* element) {
  return CreateRead<CommandNull>(element);
}

std::shared_ptr<CommandSelectText> CommandSelectText::Create(const CXMLElement* element) {
  return CreateRead<CommandSelectText>(element);
}

bool CommandSelectText::Execute(HWND window) {
  if (!IsUsable(window)) return false;
  // A start index of -1 searches the list from its top. The message looks for the whole text, not
  // a beginning, and ignores case.
  const LRESULT index = SendMessageW(window, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(text.c_str()));
  // A text that is not in the list fails here and leaves the selection alone.
  if (index == CB_ERR) return false;
  return SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(index), 0) != CB_ERR;
}

void CommandSelectText::XmlRead(const CXMLElement* element) {
  XmlReadImpl(element);
  if (!element) return;
  text = RequiredAttributeText(u"OXU::Extensibility::CommandSelectText::XmlRead", element, u"value");
}

void CommandSelectText::XmlWrite(CXMLElement* element) {
  XmlWriteImpl(element);
  element->SetAttribute(u"value", text.c_str());
}

int CommandSelectText::CompareSame(const Command& other) const {
  // The cast relies on Compare having checked that both types match. The result is reduced to -1,
  // 0 or 1 because _wcsicmp promises just a sign.
  const int order = _wcsicmp(text.c_str(), static_cast<const CommandSelectText&>(other).text.c_str());
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

std::shared_ptr<CommandSetCheck> CommandSetCheck::Create(const CXMLElement* element) {
  return CreateRead<CommandSetCheck>(element);
}

bool CommandSetCheck::Execute(HWND window) {
  if (!IsUsable(window)) return false;
  const LRESULT state = SendMessageW(window, BM_GETCHECK, 0, 0);
  // A click lets the control notify its parent as it does for the user, which setting the state
  // directly would not do. It is sent only when the state differs, since a click on a box already
  // in the wanted state would change it away.
  if (state != static_cast<LRESULT>(checked ? BST_CHECKED : BST_UNCHECKED)) SendMessageW(window, BM_CLICK, 0, 0);
  return true;
}

void CommandSetCheck::XmlRead(const CXMLElement* element) {
  XmlReadImpl(element);
  if (!element) return;
  const char16_t* text =
      RequiredAttributeText(u"OXU::Extensibility::CommandSetCheck::XmlRead", element, u"checked");
  // Any text other than "true", in whatever case, reads as false.
  checked = _wcsicmp(text, u"true") == 0;
}

void CommandSetCheck::XmlWrite(CXMLElement* element) {
  XmlWriteImpl(element);
  element->SetAttribute(u"checked", TextFromBool(checked));
}

int CommandSetCheck::CompareSame(const Command& other) const {
  // Unchecked sorts before checked.
  return Order(checked, static_cast<const CommandSetCheck&>(other).checked);
}

std::shared_ptr<CommandBlock> CommandBlock::Create(const CXMLElement* element) {
  return CreateRead<CommandBlock>(element);
}

int CommandBlock::Compare(const CommandBlock& other) const {
  // The number of commands is all that counts here: two blocks of three commands are equal
  // whatever the commands are.
  return Order(commands.size(), other.commands.size());
}

bool CommandBlock::ExecuteAll() {
  // In the loop Execute stands left of "&&", so the remaining commands run even after one has
  // failed; null entries are passed over.
  bool all = true;
  for (const auto& command : commands)
    if (command) all = command->Execute(nullptr) && all;
  return all;
}

void CommandBlock::XmlRead(const CXMLElement* element) {
  if (!element) return;
  if (!element->GetName().EqualsNoCase(kBlockName))
    ThrowInvalidElement(u"OXU::Extensibility::CommandBlock::XmlRead", element->GetName().GetData(),
                        kBlockName);
  XmlReadChildren(element);
}

void CommandBlock::XmlReadChildren(const CXMLElement* element) {
  // Children are appended in document order to what the block already holds; nothing is cleared
  // first.
  ForEachChildElement(u"OXU::Extensibility::CommandBlock::XmlReadChildren", element,
                      [&](const CXMLElement& child) { commands.push_back(MakeCommand(child)); });
}

void CommandBlock::XmlWrite(CXMLElement* element) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::CommandBlock::XmlWrite");
  element->SetName(kBlockName);
  XmlWriteChildren(element);
}

void CommandBlock::XmlWriteChildren(CXMLElement* element) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::CommandBlock::XmlWriteChildren");
  for (const auto& command : commands)
    if (command) command->XmlWrite(AppendChildElement(element));
}

std::shared_ptr<CommandSequence> CommandSequence::Create(const CXMLElement* element) {
  return CreateRead<CommandSequence>(element);
}

std::shared_ptr<CommandSequence> CommandSequence::CreateFromText(const char16_t* text) {
  CXMLTree tree;
  ReadTextIntoTree(u"OXU::Extensibility::CommandSequence::CreateFromText", text, tree);
  // The tree itself serves as the root element, so the text must have cmd-sequence as its
  // outermost element.
  return Create(&tree);
}

int CommandSequence::Compare(const CommandSequence& other) const {
  // Settling different counts first also lets the loop below index both lists with one counter.
  if (const int byCount = Order(blocks.size(), other.blocks.size())) return byCount;
  // Compared in ascending block order, on copies: the order of the blocks is how they run.
  auto sorted = [](const std::list<std::shared_ptr<CommandBlock>>& list) {
    std::vector<const CommandBlock*> blocksInOrder;
    for (const auto& block : list) blocksInOrder.push_back(block.get());
    std::stable_sort(blocksInOrder.begin(), blocksInOrder.end(),
                     [](const CommandBlock* a, const CommandBlock* b) {
                       // Null blocks sort to the front; the test keeps them from being
                       // dereferenced and still gives a consistent order.
                       if (!a || !b) return !a && b;
                       return *a < *b;
                     });
    return blocksInOrder;
  };
  const auto mine = sorted(blocks), theirs = sorted(other.blocks);
  // Example: blocks with 3 and 1 commands against blocks with 1 and 2 are compared as 1, 3 against
  // 1, 2. The first pair ties and the second gives 1.
  for (size_t i = 0; i < mine.size(); ++i) {
    if (!mine[i] || !theirs[i]) {
      // Two nulls are equal, and a null is less than a block.
      if (mine[i] != theirs[i]) return mine[i] ? 1 : -1;
      continue;
    }
    if (const int order = mine[i]->Compare(*theirs[i])) return order;
  }
  return 0;
}

void CommandSequence::XmlRead(const CXMLElement* element) {
  if (!element) return;
  if (!element->GetName().EqualsNoCase(kSequenceName))
    ThrowInvalidElement(u"OXU::Extensibility::CommandSequence::XmlRead",
                        element->GetName().GetData(), kSequenceName);
  m_properties.Read(element);
  XmlReadChildren(element);
}

void CommandSequence::XmlReadChildren(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::CommandSequence::XmlReadChildren";
  ForEachChildElement(where, element, [&](const CXMLElement& child) {
    // A sequence takes blocks and nothing else, so a command placed directly under it raises an
    // error.
    if (!child.GetName().EqualsNoCase(kBlockName))
      ThrowInvalidElement(where, child.GetName().GetData(), kBlockName);
    blocks.push_back(CommandBlock::Create(&child));
  });
}

void CommandSequence::XmlWrite(CXMLElement* element) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::CommandSequence::XmlWrite");
  element->SetName(kSequenceName);
  m_properties.Write(element);
  element->SetAttribute(u"xmlns", kSequenceNamespace);
  XmlWriteChildren(element);
}

void CommandSequence::XmlWriteChildren(CXMLElement* element) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::CommandSequence::XmlWriteChildren");
  for (const auto& block : blocks)
    if (block) block->XmlWrite(AppendChildElement(element));
}

void RunCommandSequence(const CommandSequence& sequence, ICommandTargetLookup& lookup,
                        const CUICustomizationManager& availability) {
  for (const auto& block : sequence.blocks) {
    if (!block) continue;
    try {
      for (const auto& command : block->commands) {
        // A command whose control is withheld, or is not found below, is skipped without ending
        // the block; the commands after it still run.
        if (!command || availability.IsCtrlWithheld(command->GetTarget())) continue;
        const HWND target = lookup.FindControlById(command->GetTarget());
        if (!target) continue;
        // The target exists but the command could not be carried out, so the rest of the block,
        // which may build on it, is dropped. What earlier commands did stays done.
        if (!command->Execute(target)) break;
      }
    } catch (const System::BaseException&) {
      // The block ends; the next one still runs.
    }
  }
}

}  // namespace OXU::Extensibility
