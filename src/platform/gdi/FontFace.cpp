/*
 * Opens font files through FreeType and answers questions about their glyphs: index, horizontal
 * extent, outline and black-and-white pixels. Open finds or creates the shared face for a path and
 * index and reads its design metrics once; the query methods then load glyphs on demand and keep
 * the results in maps inside the face. FreeType reuses one glyph slot per face, so each result is
 * copied out of the slot before the lock is released. Boxes and outlines stay in font units, while
 * pixel runs belong to one size.
 */
#include "platform/gdi/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <sys/stat.h>

#include <list>
#include <map>

namespace oxu::gdi {
namespace {

std::mutex& FreeTypeLock() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return library;
}

// Collects what FT_Outline_Decompose reports. `current` is the last point on the curve, which
// ConicTo needs because FreeType passes it only the control and end points; control points
// therefore bypass Add.
struct Decomposer {
  Outline outline;
  DPoint current{0, 0};

  void Add(double x, double y, BYTE type) {
    outline.push_back({x, y, type});
    current = {x, y};
  }
};

int MoveTo(const FT_Vector* to, void* user) {
  auto* d = static_cast<Decomposer*>(user);
  // FreeType reports no end of contour, so the start of the next one closes the last; GlyphOutline
  // closes the final contour.
  if (!d->outline.empty()) d->outline.back().type |= PT_CLOSEFIGURE;
  d->Add(to->x, to->y, PT_MOVETO);
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  static_cast<Decomposer*>(user)->Add(to->x, to->y, PT_LINETO);
  return 0;
}

// Quadratic pieces become the cubic Beziers that paths hold.
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* d = static_cast<Decomposer*>(user);
  DPoint p0 = d->current;
  // Each cubic control point lies two thirds of the way from an end point to the quadratic one:
  // start 0, control 30 and end 60 give 20 and 40.
  double c1x = p0.x + 2.0 / 3.0 * (control->x - p0.x), c1y = p0.y + 2.0 / 3.0 * (control->y - p0.y);
  double c2x = to->x + 2.0 / 3.0 * (control->x - to->x), c2y = to->y + 2.0 / 3.0 * (control->y - to->y);
  d->outline.push_back({c1x, c1y, PT_BEZIERTO});
  d->outline.push_back({c2x, c2y, PT_BEZIERTO});
  d->Add(to->x, to->y, PT_BEZIERTO);
  return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* d = static_cast<Decomposer*>(user);
  d->outline.push_back({double(c1->x), double(c1->y), PT_BEZIERTO});
  d->outline.push_back({double(c2->x), double(c2->y), PT_BEZIERTO});
  d->Add(to->x, to->y, PT_BEZIERTO);
  return 0;
}

// What tells one font file from another at the same path: a file replaced on disk is opened
// afresh.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  struct timespec modified {};
  bool operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
  }
};

FileIdentity IdentityOf(const std::string& path) {
  struct stat info {};
  // The default identity has size -1, which no real file has, so a face opened from a readable
  // file no longer matches once its path is gone.
  if (::stat(path.c_str(), &info) != 0) return {};
  return {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

// Faces are opened once per file and kept open after their last font is gone, so that fonts
// made and deleted for each text run find their face ready; the most recently used stay, up to
// this many, and the others close with their last font.
constexpr size_t kMostKeptFaces = 64;

template <class Face>
void Keep(std::list<std::shared_ptr<Face>>& kept, const std::shared_ptr<Face>& face) {
  kept.remove(face);
  kept.push_front(face);
  if (kept.size() > kMostKeptFaces) kept.pop_back();
}

// Glyph pixel runs kept per face before the cache starts again.
constexpr size_t kMaxCachedGlyphPixels = 16384;

// The black-and-white rendering of the glyph slot, as runs of set pixels relative to the origin.
std::vector<RECT> BitmapRuns(const FT_GlyphSlot slot) {
  std::vector<RECT> runs;
  const FT_Bitmap& bitmap = slot->bitmap;
  const int width = static_cast<int>(bitmap.width);
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    // The cast keeps the product signed; unsigned times int would wrap for a negative pitch.
    const unsigned char* bits = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    auto set = [bits](int x) { return (bits[x >> 3] & (0x80 >> (x & 7))) != 0; };
    // bitmap_top counts upwards from the baseline and rows count downwards: with bitmap_top 9, row
    // 0 lands at -9 and row 9 at 0, just below the baseline.
    const LONG top = static_cast<LONG>(row) - slot->bitmap_top;
    for (int x = 0; x < width;) {
      if (!set(x)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < width && set(x)) ++x;
      runs.push_back({slot->bitmap_left + start, top, slot->bitmap_left + x, top + 1});
    }
  }
  return runs;
}

DesignMetrics ReadMetrics(FT_Face face) {
  DesignMetrics m;
  // Scale in FontInstance divides by this, so a face that reports 0 gets a usable em.
  m.unitsPerEm = face->units_per_EM ? face->units_per_EM : 2048;
  m.hheaAscender = face->ascender;
  m.hheaDescender = face->descender;
  // The descender is negative below the baseline: height 2355, ascender 1854 and descender -434
  // leave a gap of 67, and winDescent becomes 434. These general values stand unless the tables
  // read below replace them.
  m.lineGap = face->height - (face->ascender - face->descender);
  m.winAscent = face->ascender;
  m.winDescent = -face->descender;
  m.bboxWidth = static_cast<int>(face->bbox.xMax - face->bbox.xMin);
  m.underlinePosition = face->underline_position;
  m.underlineThickness = face->underline_thickness;
  m.fixedPitch = FT_IS_FIXED_WIDTH(face);
  m.strikeoutSize = m.underlineThickness;
  m.strikeoutPosition = m.unitsPerEm / 4;
  if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
    m.hheaAscender = hhea->Ascender;
    m.hheaDescender = hhea->Descender;
    m.lineGap = hhea->Line_Gap;
  }
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // FreeType marks an absent OS/2 table with version 0xFFFF.
  if (os2 && os2->version != 0xFFFF) {
    m.winAscent = os2->usWinAscent;
    m.winDescent = os2->usWinDescent;
    m.averageWidth = os2->xAvgCharWidth;
    m.strikeoutPosition = os2->yStrikeoutPosition;
    m.strikeoutSize = os2->yStrikeoutSize;
    m.firstChar = static_cast<char16_t>(os2->usFirstCharIndex);
    m.lastChar = static_cast<char16_t>(os2->usLastCharIndex);
    if (os2->version >= 2) {
      m.defaultChar = static_cast<char16_t>(os2->usDefaultChar);
      m.breakChar = static_cast<char16_t>(os2->usBreakChar);
    }
    // Panose serif styles 2 to 10 have serifs; 11 and up are sans serif.
    m.serif = os2->panose[0] == 2 && os2->panose[1] >= 2 && os2->panose[1] <= 10;
  }
  if (m.averageWidth == 0) m.averageWidth = m.unitsPerEm / 2;
  return m;
}

}  // namespace

struct FontFace::Impl {
  FT_Face face = nullptr;
};

namespace {

struct KeptFace {
  // Weak, so the map alone never keeps a face open; fonts and the kept list own it.
  std::weak_ptr<FontFace> face;
  FileIdentity identity;
};

}  // namespace

std::shared_ptr<FontFace> FontFace::Open(const std::string& path, int index) {
  static auto* cache = new std::map<std::pair<std::string, int>, KeptFace>;
  static auto* kept = new std::list<std::shared_ptr<FontFace>>;
  std::lock_guard lock(FreeTypeLock());
  auto key = std::make_pair(path, index);
  // Taken before the file is opened: if the file is replaced in between, the stored identity is
  // the old one and the next call opens it afresh. Taken afterwards, it could label the old face
  // with the new file's identity.
  const FileIdentity identity = IdentityOf(path);
  KeptFace& entry = (*cache)[key];
  if (auto found = entry.face.lock(); found && entry.identity == identity) {
    Keep(*kept, found);
    return found;
  }
  FT_Face face = nullptr;
  if (!Library() || FT_New_Face(Library(), path.c_str(), index, &face) != 0) return nullptr;
  std::shared_ptr<FontFace> opened(new FontFace);
  opened->impl_ = std::make_unique<Impl>();
  opened->impl_->face = face;
  opened->metrics_ = ReadMetrics(face);
  opened->family_ = face->family_name ? face->family_name : "";
  opened->path_ = path;
  opened->index_ = index;
  static uint64_t serials = 0;
  // Numbers are not reused, so a file opened again after replacement shares nothing kept under the
  // old face's serial.
  opened->serial_ = ++serials;
  entry = KeptFace{opened, identity};
  Keep(*kept, opened);
  return opened;
}

FontFace::~FontFace() {
  std::lock_guard lock(FreeTypeLock());
  if (impl_ && impl_->face) FT_Done_Face(impl_->face);
}

unsigned FontFace::GlyphIndex(char32_t c) const {
  std::lock_guard lock(FreeTypeLock());
  return FT_Get_Char_Index(impl_->face, c);
}

GlyphBox FontFace::Box(unsigned glyph) const {
  std::lock_guard lock(FreeTypeLock());
  if (auto known = boxes_.find(glyph); known != boxes_.end()) return known->second;
  // The entry exists before loading, so a glyph that fails to load keeps an all-zero box and is
  // not tried again.
  GlyphBox& box = boxes_[glyph];
  if (FT_Load_Glyph(impl_->face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) return box;
  const FT_Glyph_Metrics& m = impl_->face->glyph->metrics;
  box.advance = static_cast<int>(m.horiAdvance);
  box.xMin = static_cast<int>(m.horiBearingX);
  box.xMax = static_cast<int>(m.horiBearingX + m.width);
  return box;
}

const Outline& FontFace::GlyphOutline(unsigned glyph) const {
  std::lock_guard lock(FreeTypeLock());
  if (auto known = outlines_.find(glyph); known != outlines_.end()) return known->second;
  Decomposer d;
  if (FT_Load_Glyph(impl_->face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0 &&
      impl_->face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    FT_Outline_Decompose(&impl_->face->glyph->outline, &funcs, &d);
    if (!d.outline.empty()) d.outline.back().type |= PT_CLOSEFIGURE;
  }
  // Failed loads and blank glyphs are kept as empty outlines. Map nodes do not move on later
  // insertions, which keeps returned references valid.
  return outlines_[glyph] = std::move(d.outline);
}

bool FontFace::AppendGlyphPixels(std::vector<RECT>& runs, unsigned glyph, const PixelSize& size, int x,
                                 int y) const {
  std::lock_guard lock(FreeTypeLock());
  const auto key = std::make_pair(glyph, size);
  auto known = pixels_.find(key);
  if (known == pixels_.end()) {
    FT_Face face = impl_->face;
    // At 72 dpi a point is a pixel, and sizes are in 64ths: em 13 passes 832 for the height.
    // width64 is already in that unit.
    if (FT_Set_Char_Size(face, size.width64, static_cast<FT_F26Dot6>(size.em) * 64, 72, 72) != 0) return false;
    // 0x10000 is 1.0, so x gains shear times y: a shear16 of 0x4000 moves a point 8 pixels up by 2
    // to the right.
    FT_Matrix slant{0x10000, size.shear16, 0, 0x10000};
    FT_Set_Transform(face, size.shear16 != 0 ? &slant : nullptr, nullptr);
    const bool rendered = FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) == 0 &&
                          FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) == 0;
    // The transform stays with the shared face, so it is cleared even after a failure; otherwise
    // later loads would inherit the slant.
    FT_Set_Transform(face, nullptr, nullptr);
    if (!rendered) return false;
    if (pixels_.size() >= kMaxCachedGlyphPixels) pixels_.clear();
    known = pixels_.emplace(key, BitmapRuns(face->glyph)).first;
  }
  // Runs are kept relative to the glyph origin, so one rendering serves every position.
  for (const RECT& r : known->second) runs.push_back({r.left + x, r.top + y, r.right + x, r.bottom + y});
  return true;
}

}  // namespace oxu::gdi
