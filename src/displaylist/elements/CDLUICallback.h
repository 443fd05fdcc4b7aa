// What the display-list engine asks of its host (the viewer control implements it).
#pragma once

namespace OXU {

class CDLUICallback {
 public:
  virtual ~CDLUICallback() = default;
  // The host's default paper size in inches; a host that has none leaves both values as given.
  virtual void GetDefaultPageSize(float& /*width*/, float& /*height*/) {}
};

}  // namespace OXU
