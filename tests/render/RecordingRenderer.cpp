/*
 * Turns drawing, measuring and grouping calls into RecordedCall entries appended to calls_, so a
 * test can read back what was asked for and under which render state. Each override goes through
 * Record, which copies the points and the current state, and then fills further fields through the
 * reference it gets back. The drawing primitives stop there. Font, markup and group calls, and
 * BeginBlockArrayPattern, also run the ZODRenderer version, and whether that happens before or
 * after recording decides which state and answers are kept.
 */
#include "render/RecordingRenderer.h"

#include "geometry/CEvaluatableElipticalArcSegment.h"

namespace OXU {

// Matches the whole name exactly and returns copies, so the result outlives ClearCalls and later
// recording. It is empty when nothing matches.
std::vector<RecordedCall> RecordingRenderer::CallsNamed(const std::string& name) const {
  std::vector<RecordedCall> found;
  for (const RecordedCall& call : calls_) {
    if (call.name == name) found.push_back(call);
  }
  return found;
}

// The returned reference points into calls_ and holds only until the next Record or ClearCalls,
// because push_back may move the elements. Callers fill it in at once and start no other recorded
// call in between.
RecordedCall& RecordingRenderer::Record(const char* name, const DLPoint* points, int count) {
  RecordedCall call;
  call.name = name;
  if (points != nullptr && count > 0) call.points.assign(points, points + count);
  // A copy by value, so setters called later do not change what an earlier entry reports.
  call.state = GetRenderState();
  calls_.push_back(call);
  return calls_.back();
}

void RecordingRenderer::EraseBackground(bool border, const DLRect*) { Record("EraseBackground", nullptr, 0).flag = border; }

// The colour, size and kind arguments are not kept. A test sees only the position and the render
// state.
void RecordingRenderer::DrawPoint(const DLPoint* point, const DLColor*, float, int, DLRect*) {
  Record("DrawPoint", point, 1);
}

void RecordingRenderer::DrawRun(const DLPoint* from, const DLPoint* to, const DLColor*, float, DLRect*) {
  // Both ends are dereferenced, so neither may be null. They are stored as from, then to.
  const DLPoint ends[2] = {*from, *to};
  Record("DrawRun", ends, 2);
}

void RecordingRenderer::DrawLineSegment(const DLPoint* from, const DLPoint* to, DLRect*) {
  const DLPoint ends[2] = {*from, *to};
  Record("DrawLineSegment", ends, 2);
}

void RecordingRenderer::DrawLineGroup(const DLPoint* pairs, int count, DLRect*) {
  Record("DrawLineGroup", pairs, count);
}

void RecordingRenderer::DrawPolyLine(const DLPoint* points, int count, bool closed, DLRect*) {
  Record("DrawPolyLine", points, count).flag = closed;
}

void RecordingRenderer::DrawTriStrip(const DLPoint* points, int count, DLRect*) {
  Record("DrawTriStrip", points, count);
}

void RecordingRenderer::DrawGradient(const DLPoint* points, const uint8_t*, const uint8_t*, const uint8_t*, int,
                                     const uint32_t* triangles, int triangleCount, DLRect*) {
  std::vector<DLPoint> corners;
  // Resolves the indices, so shared vertices repeat: two triangles with indices 0 1 2 and 2 1 3
  // give six points in that order. The indices are not checked against the vertex count.
  for (int i = 0; i < 3 * triangleCount; ++i) corners.push_back(points[triangles[i]]);
  Record("DrawGradient", corners.data(), static_cast<int>(corners.size()));
}

void RecordingRenderer::DrawPolygon(const DLPoint* points, int count, bool outline, DLRect*) {
  Record("DrawPolygon", points, count).flag = outline;
}

void RecordingRenderer::DrawText(const DLString* text, const DLPoint* origin, const float* advances, bool, int,
                                 bool opaque, const DLColor*, DLRect*) {
  RecordedCall& call = Record("DrawText", origin, 1);
  call.flag = opaque;
  // The length of advances is known only from the text, so without text neither is stored. The
  // entry itself stays, with origin and flag.
  if (text == nullptr) return;
  call.text = *text;
  // The caller must supply at least one advance for each unit of the text's length.
  if (advances != nullptr) call.advances.assign(advances, advances + text->GetLength());
}

void RecordingRenderer::AddHighlightPolygon(const DLPoint* points, int count) {
  Record("AddHighlightPolygon", points, count);
}

void RecordingRenderer::DrawGlyphPath(const DLPoint* points, const uint8_t*, int count, bool strokeOnly) {
  Record("DrawGlyphPath", points, count).flag = strokeOnly;
}

void RecordingRenderer::DrawRaster(CRasterImage*, const DLMatrix* placement, const DLColor*, float, uint32_t,
                                   const DLString* name) {
  // The image is never touched, so a test may pass null for it. A null placement or name leaves
  // the default matrix or text.
  RecordedCall& call = Record("DrawRaster", nullptr, 0);
  if (placement != nullptr) call.matrix = *placement;
  if (name != nullptr) call.text = *name;
}

void RecordingRenderer::FillWithRasterTile(CRasterImage*, const DLMatrix* placement, const DLPoint* quad,
                                           const DLPoint* origin) {
  RecordedCall& call = Record("FillWithRasterTile", quad, 4);
  // The origin follows the four quad corners, so a full entry has five points and the origin is at
  // index 4.
  call.points.push_back(*origin);
  call.matrix = *placement;
}

bool RecordingRenderer::DrawEllipse(CEvaluatableElipticalArcSegment* arc, bool fill, bool) {
  RecordedCall& call = Record("DrawEllipse", nullptr, 0);
  call.flag = fill;
  call.matrix = arc->GetArcMatrix();
  return true;
}

void RecordingRenderer::HitMapPolygon(const DLPoint* points, int count, bool, bool close) {
  Record("HitMapPolygon", points, count).flag = close;
}

void RecordingRenderer::DrawScreenWatermark(const ZODIsoBanners*) { Record("DrawScreenWatermark", nullptr, 0); }

void RecordingRenderer::DrawBannerTextLine(float height, float x, float y, const DLString* text) {
  const DLPoint start(x, y);
  RecordedCall& call = Record("DrawBannerTextLine", &start, 1);
  call.text = *text;
  call.value = height;
}

int RecordingRenderer::BeginBlockArrayPattern(float minX, float minY, float maxX, float maxY) {
  const DLPoint corners[2] = {DLPoint(minX, minY), DLPoint(maxX, maxY)};
  Record("BeginBlockArrayPattern", corners, 2);
  // The caller gets the base's pattern number. It is not part of the entry, which was made before
  // the base ran.
  return ZODRenderer::BeginBlockArrayPattern(minX, minY, maxX, maxY);
}

void RecordingRenderer::EndBlockArrayPattern() { Record("EndBlockArrayPattern", nullptr, 0); }

void RecordingRenderer::PlaceBlockArrayPattern(int pattern, float x, float y, int columns, int rows) {
  const DLPoint at(x, y);
  RecordedCall& call = Record("PlaceBlockArrayPattern", &at, 1);
  // The entry has no integer fields, so the numbers go into float ones: pattern 2 placed in 3
  // columns and 4 rows gives value 2 and advances {3, 4}.
  call.value = static_cast<float>(pattern);
  call.advances = {static_cast<float>(columns), static_cast<float>(rows)};
}

void RecordingRenderer::RealizeFont() {
  // Has to be read before the base call, which can clear it. A call on a clean font leaves no
  // entry, so the entries count real attempts, and flag is false when the font is still dirty
  // afterwards, as without a font manager.
  const bool wasDirty = IsFontDirty();
  ZODRenderer::RealizeFont();
  if (wasDirty) Record("RealizeFont", nullptr, 0).flag = !IsFontDirty();
}

void RecordingRenderer::GetCharAdvances(const char16_t* text, float* advances, int count) {
  // Measures first, so that the array holds the answers when it is copied. Unusable arguments
  // still leave an entry, but with no text or advances.
  ZODRenderer::GetCharAdvances(text, advances, count);
  RecordedCall& call = Record("GetCharAdvances", nullptr, 0);
  if (text == nullptr || advances == nullptr || count <= 0) return;
  call.text = DLString(text, count);
  call.advances.assign(advances, advances + count);
}

void RecordingRenderer::GetTextAscentDescent(const char16_t* text, int count, float* below, float* above,
                                             float* lineHeight) {
  ZODRenderer::GetTextAscentDescent(text, count, below, above, lineHeight);
  RecordedCall& call = Record("GetTextAscentDescent", nullptr, 0);
  if (text != nullptr && count > 0) call.text = DLString(text, count);
  // Only the line height is kept. The values below and above go to the caller alone.
  if (lineHeight != nullptr) call.value = *lineHeight;
}

void RecordingRenderer::GetFontExtents(float* descent, float* ascent) {
  ZODRenderer::GetFontExtents(descent, ascent);
  // Descent comes first, then ascent. Both pointers are dereferenced and must not be null.
  Record("GetFontExtents", nullptr, 0).advances = {*descent, *ascent};
}

float RecordingRenderer::FitTextHeight(const DLString* text, DLVector* direction, const DLRect* box, int lineCount) {
  const float height = ZODRenderer::FitTextHeight(text, direction, box, lineCount);
  RecordedCall& call = Record("FitTextHeight", nullptr, 0);
  call.text = *text;
  call.value = height;
  return height;
}

bool RecordingRenderer::BeginMarkup(CRedlineElement* markup) {
  // Recorded ahead of the base call, so anything the base records while opening the markup follows
  // its bracket.
  Record("BeginMarkup", nullptr, 0);
  return ZODRenderer::BeginMarkup(markup);
}

void RecordingRenderer::EndMarkup(CRedlineElement* markup) {
  Record("EndMarkup", nullptr, 0);
  ZODRenderer::EndMarkup(markup);
}

void RecordingRenderer::PushGroup(ZODOutputGroup* group) {
  // A null group gives 0, the same value as a group whose kind is 0.
  Record("PushGroup", nullptr, 0).value = group != nullptr ? static_cast<float>(group->kind) : 0.0f;
  ZODRenderer::PushGroup(group);
}

void RecordingRenderer::PopGroup() {
  // The state kept here is the one from before the group is popped.
  Record("PopGroup", nullptr, 0);
  ZODRenderer::PopGroup();
}

}  // namespace OXU
