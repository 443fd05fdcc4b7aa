// Plays a metafile's records as display-list records of one page: paths, Bezier runs, polygons,
// rectangles and ellipses with their pens and brushes, world transforms and mapping modes,
// saved states, clip paths and rectangles, text as text, and the bitmaps of blit records as
// embedded rasters (those blended with one alpha as rasters of that opacity). Text that a glyph
// comment leads in is drawn with the embedded display-list font the comment gives the glyphs of;
// other text in the face of its font record. The page is in
// hundredths of a millimetre with its origin at the bottom left, as the page header announces it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "geometry/DLPoint.h"
#include "loader/metafile/MetafileRecords.h"

namespace OXU::emf {

using RecordSink = std::function<int(int code, void* record)>;

class MetafilePlayer {
 public:
  MetafilePlayer(const Header& header, RecordSink sink);
  void Play(uint32_t type, const uint8_t* record, uint32_t size);
  // Why records were left undrawn, once each: for the loader's warnings.
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  struct Matrix {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
  };
  struct Pen {
    bool visible = true;
    uint8_t color[3] = {0, 0, 0};
    double width = 0;  // logical units; 0 is the thinnest line
  };
  struct Brush {
    bool visible = true;
    uint8_t color[3] = {255, 255, 255};
  };
  struct Font {
    std::u16string face = u"Arial";
    double height = 12;  // logical units; negative: the em height
    int weight = 400;
    bool italic = false;
  };
  struct Object {
    enum Kind { kPen, kBrush, kFont } kind = kPen;
    Pen pen;
    Brush brush;
    Font font;
  };
  struct State {
    Matrix world;
    int mapMode = 1;
    double windowOrg[2] = {0, 0};
    double windowExt[2] = {1, 1};
    double viewportOrg[2] = {0, 0};
    double viewportExt[2] = {1, 1};
    Pen pen;
    Brush brush;
    Font font;
    uint8_t textColor[3] = {0, 0, 0};
    uint32_t textAlign = 0;
    int32_t fillMode = 1;  // alternate
    DLPoint current;  // logical
    // The clip: the figures (page points) whose insides are all drawn in; none, no clip.
    std::vector<std::vector<DLPoint>> clip;
    uint32_t clipChange = 0;  // which change of the clip made it, to tell clips apart on a restore
  };

  DLPoint ToPage(double x, double y) const;
  double ScaleOf(double length) const;
  void Apply(const Object& object);
  void SelectStock(uint32_t index);
  void SendPen();
  void SendBrush();
  void SendFillMode();
  // A figure of page points: filled with the brush, edged with the pen.
  void Fill(const std::vector<DLPoint>& points, bool edge);
  void Stroke(const std::vector<DLPoint>& points, bool closed);
  void AddToPath(const std::vector<DLPoint>& logical, bool bezier, bool moveFirst);
  void DrawPath(bool fill, bool stroke);
  // The path in the making, in place of the clip (RGN_COPY) or within it (the other modes).
  void ClipToPath(uint32_t mode);
  void ClipToRectangle(const int32_t* box);
  // Adds a figure to the clip: the display list takes it in place of no clip, or within the
  // clip in force.
  void ClipWithin(std::vector<DLPoint> figure);
  // The display list's clip made the state's again, after a restore.
  void SendClip();
  void Text(const uint8_t* record, uint32_t size);
  // A glyph comment: its glyphs join their display-list font, which draws the next text.
  void GlyphComment(const uint8_t* record, uint32_t size);
  // How many ems one glyph unit of the embedded font measures (the font takes its units from
  // the face its name stands for).
  float GlyphUnit(const std::u16string& font);
  void Blit(uint32_t type, const uint8_t* record, uint32_t size);
  void PaintWithoutBitmap(const int32_t* dest, uint32_t rop);
  void Report(const std::string& problem);
  std::vector<DLPoint> ReadPoints(const uint8_t* record, uint32_t size, uint32_t countAt, bool small);
  void PolyPoly(const uint8_t* record, uint32_t size, bool small, bool closed);

  Header header_;
  RecordSink sink_;
  State state_;
  std::vector<State> saved_;
  uint32_t clipChanges_ = 0;
  std::map<uint32_t, Object> objects_;
  bool inPath_ = false;
  std::vector<std::vector<DLPoint>> path_;  // logical figures
  std::vector<bool> closedFigures_;
  int32_t nextBrushHandle_ = 1;
  std::map<std::array<uint8_t, 3>, int32_t> brushHandles_;
  int32_t sentFillMode_ = -1;
  struct OutlineText {
    std::u16string font;  // with its prefix
    float em = 0;         // logical units
  };
  std::optional<OutlineText> outlineText_;
  std::map<std::u16string, float> glyphUnits_;
  std::vector<std::string> problems_;
};

}  // namespace OXU::emf
