// Where drawn outlines go: into the open path of the context, or into its pixels, filled with
// the brush and framed with the pen.
#pragma once

#include "platform/gdi/Coverage.h"
#include "platform/gdi/DeviceContext.h"

namespace oxu::gdi {

// True while BeginPath has opened a bracket that EndPath has not closed.
bool RecordingPath(const DeviceContext& dc);

// Adds device-space points to the open path. When `continues` is set the outline begins at the
// current position, and its leading move-to is dropped if a figure is already open there.
void AppendToPath(DeviceContext& dc, const Outline& outline, bool continues);

// Draws an outline now, or records it while a path is open.
void DrawOutline(DeviceContext& dc, const Outline& outline, bool fill, bool frame, bool continues = false);

void FillOutline(DeviceContext& dc, const Outline& outline);
void StrokeOutline(DeviceContext& dc, const Outline& outline);

// Device point of a logical one (unrounded).
DPoint ToDevice(const DeviceContext& dc, double x, double y);

// The device rectangle of two logical corners, ordered.
RECT DeviceRect(const DeviceContext& dc, int left, int top, int right, int bottom);

}  // namespace oxu::gdi
