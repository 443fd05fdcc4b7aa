// Notification links between engine objects. Each object that sends or receives has a hub
// attached as a property; a link sits in its sender's hub list and its receiver's hub list, and
// Send calls the callbacks of a sender's links, most recent connection first.
#pragma once

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class Notify : public Generic {
  GCO_CLASS(Notify)

 public:
  using Callback = void (*)(Generic* receiver, void* userData, Generic* sender, void* a, void* b);

  // Class operation 5: the object's hub, created when asked.
  static Notify* Hub(Generic* object, bool create);
  // 6: a new link, first in both hubs' lists.
  static Notify* Connect(Generic* sender, Generic* receiver, Callback callback, void* userData);
  // 7: calls callback(receiver, user data, sender, a, b) of every link of the sender.
  static void Send(Generic* sender, void* a, void* b);
  // 8: releases the receiver's first link from the sender; emptied hubs leave their objects.
  static void Disconnect(Generic* sender, Generic* receiver);

  // Slot 0: a link leaves both lists; a hub releases all its links.
  ~Notify() override;

 private:
  bool IsHub() const { return fCallback == nullptr; }
  bool Empty() const { return !fNextSent && !fNextReceived; }
  void Unlink();

  Notify* fNextSent = nullptr;  // in the sender's list (for a hub: its first link)
  Notify* fPreviousSent = nullptr;
  Notify* fNextReceived = nullptr;  // in the receiver's list
  Notify* fPreviousReceived = nullptr;
  Callback fCallback = nullptr;
  Generic* fSender = nullptr;  // for a hub: the object it belongs to
  Generic* fReceiver = nullptr;
  void* fUserData = nullptr;
};

}  // namespace pdfengine
