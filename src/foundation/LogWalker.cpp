/*
 * Moves through the tree that CLogManager builds, stepping over the "LogEvents" elements so that a
 * caller sees only the root and events. The state records how the current element was reached, and
 * Step chooses its next move from it. Property reads look in the current event's "Data" element
 * and don't move the cursor.
 */
#include "foundation/LogWalker.h"

#include <mutex>

#include "foundation/LogManager.h"

namespace OXU {

namespace {

// GetProperty returns a pointer, so the empty text has to outlive the call.
const DLString& EmptyText() {
  static const DLString empty;
  return empty;
}

}  // namespace

// Without an owner no logging flag is touched. The lock is held only while the flag is saved and
// cleared, not during the walk.
CLogWalker::CLogWalker(CXMLElement& root, CLogManager* owner)
    : m_current(&root), m_root(&root), m_owner(owner) {
  if (!m_owner) return;
  std::lock_guard<std::recursive_mutex> hold(m_owner->GetLock());
  m_savedEnabled = m_owner->IsEnabled();
  m_owner->SetEnabled(false);
}

CLogWalker::~CLogWalker() {
  if (!m_owner) return;
  std::lock_guard<std::recursive_mutex> hold(m_owner->GetLock());
  m_owner->SetEnabled(m_savedEnabled);
}

CXMLElement* CLogWalker::ListOf(CXMLElement* element) const {
  return element == m_root ? m_root : element->FindChild(u"LogEvents");
}

// A nested event sits in a "LogEvents" element, so its owner is two levels up; a top-level event
// sits in the root itself. The index is the event's place in that list, counted from 0, and is set
// only on success. On the root the move fails and changes nothing.
bool CLogWalker::MoveToParent(int& index) {
  CXMLElement* holder = m_current->GetParent();
  if (m_current == m_root || !holder) return false;
  CXMLElement* owner = holder == m_root ? m_root : holder->GetParent();
  if (!owner) return false;
  index = holder->IndexOfChild(m_current);
  m_current = owner;
  m_state = StateReturned;
  return true;
}

int CLogWalker::GetEventCount() const {
  if (const CXMLElement* list = m_current->FindChild(u"LogEvents")) return list->GetChildCount();
  return m_current == m_root ? m_root->GetChildCount() : 0;
}

// Entries of the current element's "LogEvents"; without any, the top-level events.
bool CLogWalker::MoveTo(int index) {
  CXMLElement* list = ListOf(m_current);
  // An event with no nested events falls back to the top-level list, so a caller that means to
  // descend must check GetEventCount first.
  if (!list || list->GetChildCount() == 0) list = m_root;
  CXMLElement* entry = list->GetChild(index);
  if (!entry) return false;
  m_current = entry;
  m_state = StateEntered;
  return true;
}

bool CLogWalker::MoveFirst() { return MoveTo(0); }

bool CLogWalker::MoveLast() {
  CXMLElement* list = ListOf(m_current);
  if (!list || list->GetChildCount() == 0) list = m_root;
  return MoveTo(list->GetChildCount() - 1);
}

// Goes up to the owner and down again to the neighbouring index. MoveToParent has by then changed
// position and state, so both are put back when there is no such neighbour.
bool CLogWalker::MoveBy(int step) {
  CXMLElement* const start = m_current;
  const int startState = m_state;
  int index = 0;
  if (!MoveToParent(index)) return false;
  if (MoveTo(index + step)) {
    m_state = StateSibling;
    return true;
  }
  m_current = start;
  m_state = startState;
  return false;
}

bool CLogWalker::MoveNext() { return MoveBy(1); }
bool CLogWalker::MovePrevious() { return MoveBy(-1); }

// For a root with A (holding A1) and B the steps are: root entered, A entered, A1 entered, A
// returned, B sibling, root returned, none. The cursor ends on the root, so a further call starts
// the walk again.
int CLogWalker::Step() {
  switch (m_state) {
    case StateNone:
      m_state = StateEntered;
      return m_state;
    case StateEntered:
    case StateSibling:
      // Without the count check, MoveFirst on an event with nothing nested would jump to the first
      // top-level event and the walk would not end.
      if (GetEventCount() != 0 && MoveFirst()) return m_state;
      [[fallthrough]];
    // The nested events of a returned element have been visited, so the walk only looks for a
    // sibling or goes further up.
    case StateReturned: {
      if (MoveNext()) return m_state;
      int index = 0;
      if (!MoveToParent(index)) m_state = StateNone;
      return m_state;
    }
    default: return m_state;
  }
}

const CXMLElement* CLogWalker::DataGroup(const char16_t* name) const {
  const CXMLElement* data = m_current->FindChild(u"Data");
  return data ? data->FindChild(name) : nullptr;
}

const DLString* CLogWalker::GetProperty(const char16_t* name) const {
  const CXMLElement* data = m_current->FindChild(u"Data");
  if (!data) return nullptr;
  const CXMLElement* property = data->FindChild(name);
  return property ? &property->GetValue() : &EmptyText();
}

// Without "Data" or the group the arguments keep their values, so callers should set defaults
// first.
void CLogWalker::GetRedactionColor(BYTE& red, BYTE& green, BYTE& blue) const {
  const CXMLElement* group = DataGroup(u"redactioncolor");
  if (!group) return;
  red = static_cast<BYTE>(group->GetChildValue(u"red").ToInt());
  green = static_cast<BYTE>(group->GetChildValue(u"green").ToInt());
  blue = static_cast<BYTE>(group->GetChildValue(u"blue").ToInt());
}

void CLogWalker::GetRectProperty(const char16_t* name, double& left, double& bottom,
                                 double& right, double& top) const {
  const CXMLElement* group = DataGroup(name);
  if (!group) return;
  left = group->GetChildValue(u"left").ToDouble();
  bottom = group->GetChildValue(u"bottom").ToDouble();
  right = group->GetChildValue(u"right").ToDouble();
  top = group->GetChildValue(u"top").ToDouble();
}

void ReadFindAndRedactEvent(const CLogWalker* walker, DLString& comment, DLString& hyperlink,
                            DLString& lognote, DLString& stringToAdd, bool& matchWholeWord,
                            bool& matchCase, BYTE& red, BYTE& green, BYTE& blue) {
  // A null walker leaves the outputs untouched. When "Data" is missing, the four texts become
  // empty while the colour keeps the caller's values.
  if (!walker) return;
  auto text = [&](const char16_t* name) {
    const DLString* value = walker->GetProperty(name);
    return value ? *value : DLString();
  };
  comment = text(u"comment");
  hyperlink = text(u"hyperlink");
  lognote = text(u"lognote");
  stringToAdd = text(u"stringToAdd");
  matchWholeWord = text(u"matchWholeWord").ToBool();
  matchCase = text(u"matchCase").ToBool();
  walker->GetRedactionColor(red, green, blue);
}

}  // namespace OXU
