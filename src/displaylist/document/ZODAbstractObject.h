// What every object of the display-list triad (document, view, controller) shares: the
// application object it belongs to, through which it reaches the services that are not its own.
#pragma once

namespace OXU {

class CDisplayListApp;

class ZODAbstractObject {
 public:
  virtual ~ZODAbstractObject() = default;

  // Not owned; null until the object is attached to an application.
  virtual void SetOwner(CDisplayListApp* owner) { owner_ = owner; }
  CDisplayListApp* GetOwner() const { return owner_; }

 private:
  CDisplayListApp* owner_ = nullptr;
};

}  // namespace OXU
