// The host's event sink: prints each event the control fires with its arguments, answers the
// by-reference arguments and answer objects the script gave replies for, and prints what they
// hold after the reply.
#pragma once

#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/host/ScriptLine.h"
#include "platform/com/ComObject.h"
#include "platform/com/dispatch/TypeInfo.h"

namespace host {

// What the script asked of events: replies per event, and the events seen so far that no
// `expect` has taken yet. Those are the latest kMostFiredKept: a script that never expects
// the events of the documents it opens and closes would otherwise keep every one of them for
// as long as the host runs.
struct EventBook {
  struct Reply {
    std::u16string parameter;
    Value value;
  };
  static constexpr size_t kMostFiredKept = 1024;
  void Fired(const std::u16string& event) {
    if (fired.size() == kMostFiredKept) fired.pop_front();
    fired.push_back(event);
  }
  std::map<std::u16string, std::vector<Reply>> replies;  // by upper-case event name
  std::deque<std::u16string> fired;                      // upper-case names, oldest first
};

class EventPrinter final : public com::Object<EventPrinter, IDispatch> {
 public:
  // `events` describes the event interface; `sink` numbers the sink when there are several
  // (0 when it is the only one).
  EventPrinter(ITypeInfo* events, EventBook& book, std::ostream& out, int sink)
      : events_(events), book_(book), out_(out), sink_(sink) {}

  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  HRESULT Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError) override;

 private:
  void Print(const char* what, const std::vector<std::u16string>& names, DISPPARAMS* params,
             const std::vector<size_t>& only);
  bool Apply(const EventBook::Reply& reply, VARIANT& argument);

  com::ComPtr<ITypeInfo> events_;
  EventBook& book_;
  std::ostream& out_;
  int sink_;
};

}  // namespace host
