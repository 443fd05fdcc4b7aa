/*
 * Builds one process-wide table of pens, brushes, fonts and a bitmap on first use, then serves
 * handles and a context's starting selection from it. Objects() creates, marks and registers
 * everything in one pass, and the lookups below read the finished table. The stock index of a pen
 * or brush is also its place in the array, so the order of the initialiser is part of the
 * contract.
 */
#include "platform/gdi/StockObjects.h"

#include <array>
#include <mutex>

#include "platform/gdi/Font.h"

namespace oxu::gdi {
namespace {

struct Stock {
  std::array<std::shared_ptr<GdiObject>, 9> penBrush;  // indexes WHITE_BRUSH..NULL_PEN
  std::array<HGDIOBJ, 9> handles{};
  std::shared_ptr<Bitmap> bitmap;
  std::shared_ptr<Font> systemFont;
  std::shared_ptr<Font> guiFont;
};

std::shared_ptr<Font> StockFont(int height, int weight) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  const char16_t face[] = u"Arial";
  std::copy(std::begin(face), std::end(face), lf.lfFaceName);
  auto font = Font::Create(lf);
  font->MarkStock();
  RegisterObject(font);
  return font;
}

std::shared_ptr<Brush> SolidBrush(UINT style, COLORREF colour) {
  return std::make_shared<Brush>(style, colour, 0, nullptr);
}

std::shared_ptr<Pen> StockPen(UINT style, COLORREF colour) {
  auto pen = std::make_shared<Pen>();
  pen->style = style;
  pen->colour = colour;
  return pen;
}

const Stock& Objects() {
  // The static initialiser runs once even if threads race to it. The table is never freed, so
  // handles stay usable while other statics are destroyed at exit.
  static Stock* stock = [] {
    auto* s = new Stock;
    // Places 0 to 5 must hold brushes and 6 to 8 pens, since InitialState casts by index without a
    // check.
    s->penBrush = {SolidBrush(BS_SOLID, RGB(255, 255, 255)), SolidBrush(BS_SOLID, RGB(192, 192, 192)),
                   SolidBrush(BS_SOLID, RGB(128, 128, 128)), SolidBrush(BS_SOLID, RGB(64, 64, 64)),
                   SolidBrush(BS_SOLID, RGB(0, 0, 0)),       SolidBrush(BS_NULL, 0),
                   StockPen(PS_SOLID, RGB(255, 255, 255)),   StockPen(PS_SOLID, RGB(0, 0, 0)),
                   StockPen(PS_NULL, 0)};
    for (size_t i = 0; i < s->penBrush.size(); ++i) {
      s->penBrush[i]->MarkStock();
      s->handles[i] = RegisterObject(s->penBrush[i]);
    }
    s->bitmap = Bitmap::Create(1, 1, 1, true, MonochromeColours(), false);
    s->bitmap->MarkStock();
    RegisterObject(s->bitmap);
    // In a LOGFONT a positive height asks for the cell height, a negative one for the character
    // height.
    s->systemFont = StockFont(16, FW_BOLD);
    s->guiFont = StockFont(-11, FW_NORMAL);
    return s;
  }();
  return *stock;
}

}  // namespace

std::vector<RGBQUAD> MonochromeColours() { return {{0, 0, 0, 0}, {255, 255, 255, 0}}; }

HGDIOBJ StockHandle(int index) {
  // Indexes outside this range that name neither font below, such as 9, end in null.
  if (index >= WHITE_BRUSH && index <= NULL_PEN) return Objects().handles[static_cast<size_t>(index)];
  if (index == SYSTEM_FONT) return Objects().systemFont.get();
  if (index == DEFAULT_GUI_FONT) return Objects().guiFont.get();
  return nullptr;
}

std::shared_ptr<Bitmap> DefaultBitmap() { return Objects().bitmap; }

DcState InitialState(bool memory) {
  const Stock& stock = Objects();
  DcState state;
  state.pen = std::static_pointer_cast<Pen>(stock.penBrush[BLACK_PEN]);
  state.brush = std::static_pointer_cast<Brush>(stock.penBrush[WHITE_BRUSH]);
  state.font = stock.systemFont;
  if (memory) state.bitmap = stock.bitmap;
  return state;
}

}  // namespace oxu::gdi
