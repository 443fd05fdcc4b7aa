/*
 * Holds one COM reference to the viewer, released on replacement or destruction, and a parameter
 * map that SetParams replaces whole and SetParam changes one entry at a time.
 */
#include "integration/CGenericOrlixXViewEventHandler.h"

#include "http/WideText.h"
#include "integration/ViewerInterface.h"

namespace integration {

CGenericOrlixXViewEventHandler::~CGenericOrlixXViewEventHandler() {
  if (viewer_ != nullptr) viewer_->Release();
}

bool CGenericOrlixXViewEventHandler::SetViewerInterface(IUnknown* viewer) {
  if (viewer == nullptr) return true;
  IUnknown* held = nullptr;
  const bool found = SUCCEEDED(viewer->QueryInterface(kViewerInterface, reinterpret_cast<void**>(&held)));
  // The new reference is taken before the old one is released, so passing the viewer already held
  // can't drop its last reference.
  if (viewer_ != nullptr) viewer_->Release();
  viewer_ = found ? held : nullptr;
  return found;
}

void CGenericOrlixXViewEventHandler::SetParams(const std::map<std::u16string, std::u16string>& params) {
  params_ = params;
}

void CGenericOrlixXViewEventHandler::SetParam(std::u16string name, std::u16string value) {
  params_[http::ToLower(name)] = std::move(value);
}

}  // namespace integration
