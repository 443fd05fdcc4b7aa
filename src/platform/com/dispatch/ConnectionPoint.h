// Connection points: where a host hands an object its sinks for one outgoing interface.
//
// A ConnectionPoint lives inside its object (the container) and counts its references there.
// Its sinks sit in an array of slots with holes: Advise takes the first empty slot (cookie =
// slot + 1) and Unadvise empties one without moving the others, so sinks are called in
// connection order until one leaves. Firing walks the slots present when it starts and skips
// holes; a sink that leaves during a firing is skipped when the walk reaches its slot.
//
// Sinks may advise and unadvise on other threads while a firing walks the slots: the slots are
// read and changed under the point's lock, and a sink is called outside it, held by a reference
// taken under it.
#pragma once

#include <initializer_list>
#include <mutex>
#include <vector>

#include "platform/com/dispatch/Dispatch.h"

struct IConnectionPointContainer;
struct IEnumConnections;
struct IEnumConnectionPoints;

struct IConnectionPoint : IUnknown {
  static constexpr IID iid = com::Guid(u"{B196B286-BAB4-101A-B69C-00AA00341D07}");
  virtual HRESULT GetConnectionInterface(IID* iid) = 0;
  virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
  virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
  virtual HRESULT Unadvise(DWORD cookie) = 0;
  virtual HRESULT EnumConnections(IEnumConnections** connections) = 0;
};
inline constexpr IID IID_IConnectionPoint = IConnectionPoint::iid;

struct IConnectionPointContainer : IUnknown {
  static constexpr IID iid = com::Guid(u"{B196B284-BAB4-101A-B69C-00AA00341D07}");
  virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) = 0;
  virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) = 0;
};
inline constexpr IID IID_IConnectionPointContainer = IConnectionPointContainer::iid;

// Told when a property of the object changed or is about to.
struct IPropertyNotifySink : IUnknown {
  static constexpr IID iid = com::Guid(u"{9BFBBC02-EFF1-101A-84ED-00AA00341D07}");
  virtual HRESULT OnChanged(DISPID id) = 0;
  virtual HRESULT OnRequestEdit(DISPID id) = 0;
};
inline constexpr IID IID_IPropertyNotifySink = IPropertyNotifySink::iid;

namespace com {

class ConnectionPoint : public IConnectionPoint {
 public:
  // `dispatchSinks`: the interface is a dispinterface, so a sink offering only IDispatch is
  // taken too.
  ConnectionPoint(IConnectionPointContainer* container, const IID& sinkIid, bool dispatchSinks);
  ~ConnectionPoint();
  ConnectionPoint(const ConnectionPoint&) = delete;
  ConnectionPoint& operator=(const ConnectionPoint&) = delete;

  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override { return container_->AddRef(); }
  ULONG Release() override { return container_->Release(); }
  HRESULT GetConnectionInterface(IID* iid) override;
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
  HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT Unadvise(DWORD cookie) override;
  HRESULT EnumConnections(IEnumConnections** connections) override;

  const IID& SinkIid() const { return sinkIid_; }
  // The firing side: the number of slots and the sink in one (null for a hole or an index
  // beyond the array). The pointer is the sink's interface of SinkIid() (or IDispatch).
  // HoldSinkAt holds the sink by a reference taken under the lock, so a sink leaving on another
  // thread stays alive for the call; SinkAt is for callers on the thread that advises.
  size_t SlotCount() const;
  IUnknown* SinkAt(size_t slot) const;
  ComPtr<IUnknown> HoldSinkAt(size_t slot) const;

 private:
  IConnectionPointContainer* container_;
  IID sinkIid_;
  bool dispatchSinks_;
  mutable std::mutex lock_;
  std::vector<IUnknown*> slots_;
};

// FindConnectionPoint over an object's points.
HRESULT FindConnectionPointIn(std::initializer_list<ConnectionPoint*> points, REFIID riid,
                              IConnectionPoint** point);

// A firing argument of an event: how the value travels to the sinks.
struct EventArgument {
  enum class Kind { Text, Long, LongRef, TextRef, Bool16, Dispatch, Unknown };
  Kind kind;
  union {
    const OLECHAR* text;
    LONG number;
    LONG* numberRef;
    BSTR* textRef;
    IDispatch* dispatch;
    IUnknown* unknown;
  };

  static EventArgument Text(const OLECHAR* t) { return {Kind::Text, {.text = t}}; }
  static EventArgument Long(LONG n) { return {Kind::Long, {.number = n}}; }
  static EventArgument LongRef(LONG* n) { return {Kind::LongRef, {.numberRef = n}}; }
  static EventArgument TextRef(BSTR* t) { return {Kind::TextRef, {.textRef = t}}; }
  // A number carried in the 16-bit Boolean field (0, 1 or 2 as the caller has it).
  static EventArgument Bool16(LONG n) { return {Kind::Bool16, {.number = n}}; }
  static EventArgument Dispatch(IDispatch* d) { return {Kind::Dispatch, {.dispatch = d}}; }
  // An object passed as its IUnknown, asked for again before each sink's call.
  static EventArgument Unknown(IUnknown* u) { return {Kind::Unknown, {.unknown = u}}; }
};

// Calls `id` on every sink of the point, the arguments last first, ignoring what the sinks
// answer. The counted form gives each sink its own copy of every text and holds a reference
// on each sink and object for the call; it raises std::bad_alloc when a copy cannot be made.
// The direct form passes the caller's own values and takes no references.
void FireCounted(const ConnectionPoint& point, DISPID id, const EventArgument* arguments, size_t count);
void FireDirect(const ConnectionPoint& point, DISPID id, const EventArgument* arguments, size_t count);

}  // namespace com
