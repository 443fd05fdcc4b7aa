// What the markup tools bar asks of the control that owns it, without knowing the control: what
// is open, which bar the host chose for the left edge, and the tool to select.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"

namespace OXU {

class IMarkupToolsBarOwner {
 public:
  virtual ~IMarkupToolsBarOwner() = default;

  virtual bool IsMarkupEditLoaded() const = 0;
  virtual bool IsStampTemplateLoaded() const = 0;
  // The bar the host chose for the left edge: 0 this one, 1 redaction, 2 measure, 3 takeoff.
  virtual int GetMarkupToolBarType() const = 0;
  virtual void SetParameter(const DLString& name, const DLString& value) = 0;
  virtual bool IsCommandAvailable(int32_t command) const = 0;

  // The open document's markup controller: whether there is one, its markup-editing permission,
  // and its flag for signatures made on the spot.
  virtual bool HasMarkupController() const = 0;
  virtual void SetMarkupEditingPermitted(bool permitted) = 0;
  virtual bool GetAdHocSignatureCreation() const = 0;
  // The open document is a raster image, which has no text to mark.
  virtual bool IsRasterDocument() const = 0;

  // A refused tool leaves the current one.
  virtual void SetMouseTool(int tool) = 0;
  // Whether an image or a stamp is ready for the picture or the stamp tool: the configured file,
  // else the user's choice.
  virtual bool PrepareImageTool() = 0;
  virtual bool PrepareStampTool() = 0;
  virtual void RedrawDocumentWindow() = 0;
};

}  // namespace OXU
