/*
 * Delivers calls from a sender object to the receivers connected to it. One class plays two roles:
 * a hub attached to an object's property list, and a link for each connection. Every link sits in
 * two doubly linked lists at once, one headed by the sender's hub and one by the receiver's, so
 * destroying either hub removes its links from the other side too.
 */
#include "pdfengine/gco/notify.h"

#include "pdfengine/gco/oblist.h"

namespace pdfengine {

GCO_DEFINE_CLASS(Notify, Generic);

Notify* Notify::Hub(Generic* object, bool create) {
  auto* hub = static_cast<Notify*>(Props::Find(object, Notify::Class()));
  if (!hub && create) {
    hub = gco_New<Notify>();
    hub->fSender = object;
    Props::Attach(object, hub);
  }
  return hub;
}

// Takes no references to sender or receiver. Connecting the same pair twice makes two links, and
// new links go to the front, so Send calls the latest first.
Notify* Notify::Connect(Generic* sender, Generic* receiver, Callback callback, void* userData) {
  Notify* senderHub = Hub(sender, true);
  Notify* receiverHub = Hub(receiver, true);
  Notify* link = gco_New<Notify>();
  link->fCallback = callback;
  link->fSender = sender;
  link->fReceiver = receiver;
  link->fUserData = userData;
  link->fNextSent = senderHub->fNextSent;
  if (link->fNextSent) link->fNextSent->fPreviousSent = link;
  link->fPreviousSent = senderHub;
  senderHub->fNextSent = link;
  link->fNextReceived = receiverHub->fNextReceived;
  if (link->fNextReceived) link->fNextReceived->fPreviousReceived = link;
  link->fPreviousReceived = receiverHub;
  receiverHub->fNextReceived = link;
  return link;
}

void Notify::Send(Generic* sender, void* a, void* b) {
  Notify* hub = Hub(sender, false);
  for (Notify* link = hub ? hub->fNextSent : nullptr; link;) {
    // Read before the call, so a callback may disconnect the link it was called through.
    Notify* next = link->fNextSent;
    link->fCallback(link->fReceiver, link->fUserData, sender, a, b);
    link = next;
  }
}

void Notify::Disconnect(Generic* sender, Generic* receiver) {
  Notify* receiverHub = Hub(receiver, false);
  if (!receiverHub) return;
  for (Notify* link = receiverHub->fNextReceived; link; link = link->fNextReceived) {
    if (link->fSender != sender) continue;
    link->Release();
    // Only the most recent link of the pair goes; continuing would read the released link.
    break;
  }
  if (receiverHub->Empty()) Props::Detach(receiver, receiverHub);
  if (Notify* senderHub = Hub(sender, false); senderHub && senderHub->Empty()) Props::Detach(sender, senderHub);
}

// The hub itself is the first link's predecessor, so the head of a list needs no special case.
void Notify::Unlink() {
  if (fPreviousSent) fPreviousSent->fNextSent = fNextSent;
  if (fNextSent) fNextSent->fPreviousSent = fPreviousSent;
  if (fPreviousReceived) fPreviousReceived->fNextReceived = fNextReceived;
  if (fNextReceived) fNextReceived->fPreviousReceived = fPreviousReceived;
  fNextSent = fPreviousSent = fNextReceived = fPreviousReceived = nullptr;
}

Notify::~Notify() {
  if (!IsHub()) {
    Unlink();
    return;
  }
  while (Notify* link = fNextSent) link->Release();
  while (Notify* link = fNextReceived) link->Release();
}

}  // namespace pdfengine
