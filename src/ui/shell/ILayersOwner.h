// What the layers dialog asks of the control that runs it, without knowing the control.
#pragma once

namespace OXU {

class ZODController;

class ILayersOwner {
 public:
  virtual ~ILayersOwner() = default;
  // The controller of the current view; null without one.
  virtual ZODController* GetLayersController() const = 0;
  // A layer was shown or hidden: the view is drawn again.
  virtual void OnLayerVisibilityChanged() = 0;
  virtual void DisplayHelpTopic(int topic) = 0;
};

}  // namespace OXU
