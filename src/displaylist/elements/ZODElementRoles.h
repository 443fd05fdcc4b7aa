// Small interfaces through which the group writer and the display-list queries reach fields
// of element families that have their own classes: layer and brush definitions, bookmark
// hyperlinks, attribute starts and the path element.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "geometry/DLColor.h"

namespace OXU {

class ZODLayerDefinitionRole {
 public:
  virtual ~ZODLayerDefinitionRole() = default;
  virtual int32_t GetLayerIndex() const = 0;
  virtual bool IsOnByDefault() const = 0;
  virtual void SetOnByDefault(bool on) = 0;
};

class ZODBrushDefinitionRole {
 public:
  virtual ~ZODBrushDefinitionRole() = default;
  virtual bool IsSolid() const = 0;
  virtual DLColor GetBrushColor() const = 0;
};

class ZODLinkRole {
 public:
  virtual ~ZODLinkRole() = default;
  virtual int GetLinkType() const = 0;
  virtual DLString GetLinkText() const = 0;
  virtual void SetLinkText(const DLString& text) = 0;
  // The text shown for the link, beside its target; a link without one answers "".
  virtual DLString GetLinkLabel() const { return DLString(); }
  virtual void SetLinkLabel(const DLString& /*text*/) {}
};

class ZODAttributeTextRole {
 public:
  virtual ~ZODAttributeTextRole() = default;
  virtual DLString GetAttributeText() const = 0;
};

class ZODFillStrokeRole {
 public:
  virtual ~ZODFillStrokeRole() = default;
  virtual bool IsFilled() const = 0;
  virtual bool IsStroked() const = 0;
};

// The link type of bookmark hyperlinks, which the writer renumbers by the page map.
constexpr int kLinkTypeBookmark = 2;

}  // namespace OXU
