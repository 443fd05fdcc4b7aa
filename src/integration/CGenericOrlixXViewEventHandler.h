// The generic plug-in's viewer event handler: it keeps the viewer's automation interface and a
// copy of the launch parameters and reacts to no event, answering nothing. An integration for
// a particular document server reacts to viewer events here.
#pragma once

#include <map>
#include <string>

#include "integration/COrlixXViewEventHandler.h"

namespace integration {

class CGenericOrlixXViewEventHandler : public COrlixXViewEventHandler {
 public:
  CGenericOrlixXViewEventHandler() = default;
  ~CGenericOrlixXViewEventHandler() override;
  CGenericOrlixXViewEventHandler(const CGenericOrlixXViewEventHandler&) = delete;
  CGenericOrlixXViewEventHandler& operator=(const CGenericOrlixXViewEventHandler&) = delete;

  // A null viewer changes nothing; an object that is not the viewer leaves none held.
  bool SetViewerInterface(IUnknown* viewer) override;
  // The parameters become a copy of these, names as they are.
  void SetParams(const std::map<std::u16string, std::u16string>& params) override;
  // The name is kept lower-cased.
  void SetParam(std::u16string name, std::u16string value) override;

  const std::map<std::u16string, std::u16string>& Params() const { return params_; }
  IUnknown* Viewer() const { return viewer_; }

 private:
  IUnknown* viewer_ = nullptr;
  std::map<std::u16string, std::u16string> params_;
};

}  // namespace integration
