// Operations of the viewer control that no automation member reaches: a host that holds the
// control itself calls them. Each answers S_OK when it did its work, or fails, the thread's
// error object saying why.
#pragma once

#include "geometry/DLColor.h"
#include "platform/wintypes.h"

struct IOleClientSite;

namespace OXU {

class COrlixXView;

// The text in black, 72 points of the named face, centred on a transparent picture 32 pixels
// wider and 4 higher than the text, written as PNG to the path (ControlTextPicture.cpp). The
// file is replaced whole, so a failure leaves an old one as it was; a path the output check
// refuses, no or an overlong text and a face that is not installed write nothing.
HRESULT RenderTextToPng(COrlixXView& control, const char16_t* path, const char16_t* text, const char16_t* fontName);

// The view's background under one-bit rasters (ControlRasterBackground.cpp): whether it is
// overridden (1 or 0) and its colour (0x00BBGGRR). Without a view a getter leaves its output as
// it was and a setter changes nothing; a setter keeps the other half, the view stores both in
// the display settings, and the document is drawn again.
HRESULT GetOverrideMonoRasterBackground(COrlixXView& control, LONG* override);
HRESULT SetOverrideMonoRasterBackground(COrlixXView& control, LONG override);
HRESULT GetMonoRasterBackgroundColor(COrlixXView& control, LONG* colour);
HRESULT SetMonoRasterBackgroundColor(COrlixXView& control, LONG colour);
// Both halves at once, as the setters and the navigation bar's colour menu set them.
void ApplyMonoRasterBackground(COrlixXView& control, bool override, DLColor colour);

// Before the window exists: the persisted settings of that folder are read in place of the
// ones read so far, which are written first, with a new measurement manager that starts from
// the old one's options (ControlSettingsFolder.cpp). Once the window exists, and for no such
// folder, a file or a path too long, nothing changes.
HRESULT SetSettingsFolder(COrlixXView& control, const char16_t* folder);

// The client site of the host holding the control (ControlHostSite.cpp): when a control-hosting
// window lies two levels above the control's window, its host's site, else the control's own;
// a reference the caller releases. E_FAIL and null when the control has no site.
HRESULT GetHostClientSite(COrlixXView& control, IOleClientSite** site);

}  // namespace OXU
