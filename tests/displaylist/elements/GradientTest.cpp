/*
 * Puts triangle gradients through loading, storing, drawing, snapping, clipping and dumping. Most
 * tests start from the same small mesh, and the clipping tests flatten the result into separate
 * triangles, so that they can measure its area and probe points without depending on how the
 * pieces were cut. The areas to cut go in as one list of corners, primary ones first: nothing may
 * remain under a primary area, except that secondary areas inside it keep what they cover. Parts
 * kept that way may end up in new elements of the page's display list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ElementTestSupport.h"
#include "displaylist/elements/CreateDLElement.h"
#include "displaylist/elements/ZODEnd.h"
#include "displaylist/elements/ZODDrawGradient.h"
#include "render/RecordingRenderer.h"

namespace OXU::testing {
namespace {

// A 10 x 10 square of two triangles, dark on the left and red on the right, and a small
// triangle at (6..7, 4..5) in green.
void FillSquare(ZODDrawGradient& gradient, const DLMatrix& matrix = DLMatrix()) {
  // Red grows by 20 per unit of x, from 0 at the left edge to 200 at x = 10, so the colour
  // expected at any point of the square can be computed from its x alone.
  const GradientLoaderVertex vertices[] = {{0, 0, 0, 0, 0, 0},       {10, 0, 200, 0, 0, 0},
                                           {10, 10, 200, 0, 0, 0},   {0, 10, 0, 0, 0, 0},
                                           {6.2f, 4.2f, 0, 90, 0, 0}, {6.8f, 4.2f, 0, 90, 0, 0},
                                           {6.5f, 4.8f, 0, 90, 0, 0}};
  const int32_t triangles[] = {0, 1, 2, 0, 2, 3, 4, 5, 6};
  const GradientLoaderRecord record{vertices, 7, triangles, 3};
  gradient.Initialize(&record, matrix, nullptr);
}

struct Mesh {
  std::vector<DLPoint> corners;  // three per triangle
  std::vector<DLColor> colors;
};

// Resolves the indices, so a vertex shared by several triangles appears once for each of them.
Mesh MeshOf(const ZODDrawGradient& gradient) {
  Mesh mesh;
  for (int32_t i = 0; i < 3 * gradient.GetTriangleCount(); ++i) {
    const auto vertex = static_cast<int32_t>(gradient.GetTriangles()[i]);
    mesh.corners.push_back(gradient.GetPoints()[vertex]);
    mesh.colors.push_back(gradient.GetColor(vertex));
  }
  return mesh;
}

double Cross(const DLPoint& a, const DLPoint& b, const DLPoint& c) {
  // Twice the signed area of the triangle a, b, c. The sign tells on which side of the line a-b
  // the point c lies.
  return double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y);
}

double Area(const Mesh& mesh) {
  double sum = 0.0;
  for (size_t i = 0; i + 2 < mesh.corners.size(); i += 3)
    sum += std::fabs(Cross(mesh.corners[i], mesh.corners[i + 1], mesh.corners[i + 2])) / 2.0;
  return sum;
}

bool Inked(const Mesh& mesh, const DLPoint& p) {
  for (size_t i = 0; i + 2 < mesh.corners.size(); i += 3) {
    const double d0 = Cross(mesh.corners[i], mesh.corners[i + 1], p);
    const double d1 = Cross(mesh.corners[i + 1], mesh.corners[i + 2], p);
    const double d2 = Cross(mesh.corners[i + 2], mesh.corners[i], p);
    // Accepts either winding, as cut pieces may have both. The comparisons are strict, so a point
    // exactly on an edge shared by two triangles counts as bare; probes have to stay off the
    // edges.
    if ((d0 > 0 && d1 > 0 && d2 > 0) || (d0 < 0 && d1 < 0 && d2 < 0)) return true;
  }
  return false;
}

// Each box gives four corners in a row, so the primary count passed to Cut is in points: 4 for one
// box, 8 for two.
std::vector<DLPoint> Boxes(std::initializer_list<DLRect> boxes) {
  std::vector<DLPoint> points;
  for (const DLRect& b : boxes) points.insert(points.end(), {{b.minX, b.minY}, {b.maxX, b.minY}, {b.maxX, b.maxY}, {b.minX, b.maxY}});
  return points;
}

DLRect BoundsOf(const std::vector<DLPoint>& points) {
  DLRect r(points.front());
  for (const DLPoint& p : points) r.AddPoint(p);
  return r;
}

// The first primary points form the areas to clear and the rest are secondary. The result is 1
// when the whole gradient is covered and 0 otherwise, even if parts were cut away.
int Cut(ZODDrawGradient& gradient, const std::vector<DLPoint>& areas, int primary, ZODPageContext* page) {
  bool changed = false;
  return gradient.ClipOutRectangles(areas.data(), primary, static_cast<int>(areas.size()) - primary, BoundsOf(areas),
                                    page, changed, 0, 0);
}

TEST(ZODDrawGradient, LoaderRecordIsTransformedAndBadIndicesAreDropped) {
  DLMatrix shift;
  shift.SetAffine(1, 0, 0, 1, 100, 50);
  ZODDrawGradient gradient;
  const GradientLoaderVertex vertices[] = {{0, 0, 1, 2, 3, 9}, {4, 0, 0, 0, 0, 0}, {0, 4, 0, 0, 0, 0}};
  // With three vertices only the first triangle is valid. The second uses index 3, one past the
  // end, and the third a negative index.
  const int32_t triangles[] = {0, 1, 2, 0, 1, 3, -1, 1, 2};
  const GradientLoaderRecord record{vertices, 3, triangles, 3};
  gradient.Initialize(&record, shift, nullptr);
  EXPECT_EQ(gradient.GetTriangleCount(), 1);
  EXPECT_TRUE(gradient.GetStoredExtents().IsEqual(DLRect::FromBounds(100, 50, 104, 54)));
  EXPECT_EQ(gradient.GetColor(0), DLColor(1, 2, 3));
  ZODColorSet colors;
  EXPECT_TRUE(gradient.CollectColors(colors));
}

TEST(ZODDrawGradient, WritesReadsBackAndSizesItsRecord) {
  auto* gradient = static_cast<ZODDrawGradient*>(CreateDLElement(0x101D));
  FillSquare(*gradient);
  // A vertex takes 11 bytes, two floats and three colour bytes, and a triangle 12 bytes for three
  // 32-bit indices: 14 + 77 + 36 = 127.
  EXPECT_EQ(gradient->ComputeRecordSize(CDLIOSizes()), 14 + 11 * 7 + 12 * 3);
  ZODDisplayList copy;
  ZODEnd end;
  ASSERT_TRUE(ReadStream(WriteStream({gradient, &end}, 0), copy));
  ASSERT_EQ(copy.GetCount(), 2);
  const auto* back = static_cast<const ZODDrawGradient*>(copy.GetFirst());
  EXPECT_TRUE(back->IsEqual(gradient));
  EXPECT_EQ(back->GetColor(1), DLColor(200, 0, 0));
  EXPECT_EQ(std::vector<uint32_t>(back->GetTriangles(), back->GetTriangles() + 9),
            std::vector<uint32_t>(gradient->GetTriangles(), gradient->GetTriangles() + 9));
  delete gradient;
}

TEST(ZODDrawGradient, IndicesOutsideTheVerticesAreDroppedOnRead) {
  StreamBytes s(false);
  s.U8(2).U8(17).U8(0).U32(0);
  s.U16(0x101D).U32(3);
  for (float x : {0.0f, 4.0f, 0.0f}) s.F32(x).F32(x == 0.0f ? 0.0f : 1.0f).U8(1).U8(2).U8(3);
  // Three triangles follow their count. The second has index 3 for three vertices; the third has
  // 0x80000000, which turns negative as a signed 32-bit number and would slip through a check of
  // the upper bound alone.
  s.U32(3).U32(0).U32(1).U32(2).U32(0).U32(1).U32(3).U32(0x80000000u).U32(1).U32(2);
  s.U16(0x8002);
  ZODDisplayList list;
  ReadStream(s.Bytes(), list);
  ASSERT_GE(list.GetCount(), 1);
  const auto* gradient = static_cast<const ZODDrawGradient*>(list.GetFirst());
  EXPECT_EQ(gradient->GetVertexCount(), 3);
  EXPECT_EQ(gradient->GetTriangleCount(), 1);
}

TEST(ZODDrawGradient, RendersItsTrianglesUnlessCulled) {
  ZODDrawGradient gradient;
  FillSquare(gradient);
  RecordingRenderer renderer;
  gradient.Render(renderer, nullptr);
  EXPECT_TRUE(renderer.CallsNamed("DrawGradient").empty());  // outside the empty cull rectangle
  renderer.SetCullingDisabled(true);
  gradient.Render(renderer, nullptr);
  const auto calls = renderer.CallsNamed("DrawGradient");
  ASSERT_EQ(calls.size(), 1u);
  // Three triangles with three corners each: the renderer gets resolved points.
  EXPECT_EQ(calls[0].points.size(), 9u);
}

TEST(ZODDrawGradient, SnapsToVerticesAndMidPoints) {
  ZODDrawGradient gradient;
  FillSquare(gradient);
  // Goes in as the reach of the search and comes back as the offset from the tested point to the
  // point it snapped to, here 5 - 5.2 = -0.2.
  DLVector tolerance{1.0f, 0.0f};
  int kind = 0;
  EXPECT_TRUE(gradient.HitTest({5.2f, 0.1f}, tolerance, DLRect::FromBounds(0, 0, 20, 20), kind));
  EXPECT_EQ(kind, 1);
  EXPECT_NEAR(tolerance.x, -0.2f, 1e-6);  // the mid point (5, 0) of the first edge
  EXPECT_FALSE(gradient.HitTest({5.2f, 0.1f}, tolerance, DLRect::FromBounds(30, 30, 40, 40), kind));
}

TEST(ZODDrawGradient, WholeOrMissedGradientsAreDecidedByTheirExtents) {
  ZODDrawGradient gradient;
  FillSquare(gradient);
  TestPage page;
  EXPECT_EQ(Cut(gradient, Boxes({DLRect::FromBounds(-1, -1, 11, 11)}), 4, &page), 1);
  EXPECT_EQ(Cut(gradient, Boxes({DLRect::FromBounds(20, 20, 30, 30)}), 4, &page), 0);
  // Even the fully covered gradient keeps its triangles. The answer 1 only tells the caller, who
  // has to act on it.
  EXPECT_EQ(gradient.GetTriangleCount(), 3);
}

TEST(ZODDrawGradient, CutLeavesNothingUnderThePrimaryAreasAndKeepsTheRest) {
  ZODDrawGradient gradient;
  FillSquare(gradient);
  TestPage page;
  // Two strips crossing the same triangles: every piece one strip leaves is cut by the other.
  EXPECT_EQ(Cut(gradient, Boxes({DLRect::FromBounds(2, -1, 4, 11), DLRect::FromBounds(6, -1, 8, 11)}), 8, &page), 0);
  const Mesh mesh = MeshOf(gradient);
  // The square's 100 loses two strips of 2 by 10. The green triangle lies wholly inside the second
  // strip and goes as well, which leaves 60.
  EXPECT_NEAR(Area(mesh), 60.0, 1e-3);
  for (float y : {0.5f, 4.5f, 9.5f}) {
    for (float x : {2.1f, 3.0f, 3.9f, 6.1f, 6.5f, 7.9f}) EXPECT_FALSE(Inked(mesh, {x, y})) << x << "," << y;
    for (float x : {1.0f, 5.0f, 9.0f}) EXPECT_TRUE(Inked(mesh, {x, y})) << x << "," << y;
  }
  // New corners carry the colour of the gradient where they lie.
  for (size_t i = 0; i < mesh.corners.size(); ++i) {
    if (mesh.colors[i].green != 0) continue;  // the small green triangle
    EXPECT_NEAR(mesh.colors[i].red, 20.0f * mesh.corners[i].x, 1.0f);
  }
  // Without secondary areas there is nothing to keep apart, so the page gets no new elements.
  EXPECT_EQ(page.displayList.GetCount(), 0);
}

TEST(ZODDrawGradient, SecondaryAreasKeepTheirSpots) {
  ZODDrawGradient* gradient = new ZODDrawGradient();
  FillSquare(*gradient);
  TestPage page;
  page.displayList.Append(gradient);
  // Steps the list onto the gradient before the cut, as the new elements are expected directly in
  // front of it.
  page.displayList.Rewind();
  page.displayList.Next();
  // Only the first box is primary; the other two lie inside it and mark spots to keep.
  const std::vector<DLPoint> areas =
      Boxes({DLRect::FromBounds(5, -1, 12, 11), DLRect::FromBounds(6, 4, 7, 5), DLRect::FromBounds(8, 1, 9, 2)});
  EXPECT_EQ(Cut(*gradient, areas, 4, &page), 0);
  const Mesh mesh = MeshOf(*gradient);
  // The small triangle inside the first spot stays whole; the square keeps its left half.
  EXPECT_NEAR(Area(mesh), 50.0 + 0.6 * 0.6 / 2, 1e-3);
  // The first spot is still inked here because the green triangle stayed in this gradient. The
  // second is bare, since the square's part there moved to an element of its own.
  EXPECT_TRUE(Inked(mesh, {6.5f, 4.5f}));
  EXPECT_FALSE(Inked(mesh, {8.5f, 1.5f}));
  // The square's parts under both spots come back as gradients of their own before it.
  ASSERT_EQ(page.displayList.GetCount(), 3);
  ASSERT_EQ(page.displayList.GetLast(), gradient);
  double spots = 0.0;
  page.displayList.Rewind();
  while (page.displayList.Next())
    if (page.displayList.Current() != gradient)
      spots += Area(MeshOf(*static_cast<const ZODDrawGradient*>(page.displayList.Current())));
  // Each spot is 1 by 1 and fully covered by the square, so the new gradients add up to 2. The
  // green triangle is not among them and adds nothing.
  EXPECT_NEAR(spots, 2.0, 1e-3);
}

TEST(ZODDrawGradient, DumpsItsVerticesAndTriangleCount) {
  ZODDrawGradient gradient;
  FillSquare(gradient);
  ZODDumpList dump;
  gradient.Dump(dump);
  const std::string text = dump.ToText().ToMultiByte(false, DLString::EncUTF8, false);
  // Searching backwards from position 0 can match only at the start, so this checks how the text
  // begins.
  EXPECT_EQ(text.rfind("Draw Gradient\n  Vertex Count = 7\n", 0), 0u) << text;
  EXPECT_NE(text.find("Triangle Count = 3"), std::string::npos) << text;
}

}  // namespace
}  // namespace OXU::testing
