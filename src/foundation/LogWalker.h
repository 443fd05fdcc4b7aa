// A cursor over a recorded activity log: moves between events and their nested events and
// reads their properties back.
#pragma once

#include "foundation/DLString.h"
#include "foundation/XMLElement.h"
#include "platform/wintypes.h"

namespace OXU {

class CLogManager;

class CLogWalker {
 public:
  enum State { StateNone = 0, StateEntered = 1, StateReturned = 2, StateSibling = 3 };

  // Stands on the root. With an owner, logging is off while the walker lives and the owner's
  // flag is restored when it is deleted, whatever the walk did.
  explicit CLogWalker(CXMLElement& root, CLogManager* owner = nullptr);
  virtual ~CLogWalker();
  CLogWalker(const CLogWalker&) = delete;
  CLogWalker& operator=(const CLogWalker&) = delete;

  CXMLElement* GetCurrent() const { return m_current; }
  int GetState() const { return m_state; }

  bool MoveToParent(int& index);
  int GetEventCount() const;
  bool MoveFirst();
  bool MoveLast();
  bool MoveTo(int index);
  bool MoveNext();
  bool MovePrevious();
  // One step of a depth-first walk; StateNone when the walk is over.
  int Step();

  // The value of a property of the current event: null when it has no "Data", an empty text
  // when it has no such property.
  const DLString* GetProperty(const char16_t* name) const;
  void GetRedactionColor(BYTE& red, BYTE& green, BYTE& blue) const;
  void GetRectProperty(const char16_t* name, double& left, double& bottom, double& right,
                       double& top) const;

 private:
  // The element whose children are the events nested in `element`: its "LogEvents" child;
  // for the root, the root itself.
  CXMLElement* ListOf(CXMLElement* element) const;
  bool MoveBy(int step);
  const CXMLElement* DataGroup(const char16_t* name) const;

  CXMLElement* m_current;
  CXMLElement* m_root;
  int m_state = StateNone;
  CLogManager* m_owner;
  bool m_savedEnabled = false;
};

void ReadFindAndRedactEvent(const CLogWalker* walker, DLString& comment, DLString& hyperlink,
                            DLString& lognote, DLString& stringToAdd, bool& matchWholeWord,
                            bool& matchCase, BYTE& red, BYTE& green, BYTE& blue);

}  // namespace OXU
