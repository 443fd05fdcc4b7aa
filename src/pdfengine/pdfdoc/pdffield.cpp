// The form-field and free-text appearance builder: background and border from /MK (or /C), the
// /DA text state, a frame, and the text laid out in lines in the field's font; and the free-text
// annotations the exporter writes, drawn by the same builder.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/rt_printf.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/gfx/matrix.h"
#include "pdfengine/gfx/unimap.h"
#include "pdfengine/pdfdoc/pdfannot.h"
#include "pdfengine/pdfdoc/pdfappear.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdflex.h"
#include "pdfengine/pdfdoc/pdfres.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdmemstream.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

namespace {

// TextBlock stops after this many lines and drops the text that remains.
constexpr int kMaxLines = 128;
// Capacity in bytes of the buffer that FontText::Codes fills in one call.
constexpr int32_t kLineCodes = 512;


// The trailing space lets results be joined directly into operands. A value such as -0.0002 would
// round to a negative zero, so it is set to 0 first.
std::string Fixed3(double v) {
  if (std::fabs(v) < 0.0005) v = 0;  // no "-0"
  char text[64];
  rt_ftoa(3, text, v, sizeof text);
  return std::string(text) + " ";
}

// A copy of an item of the same document for another container: containers are copied, a
// reference stays a reference to the same object.
PdfItem* CopyItem(PdfItem* item) {
  PdfDoc* doc = item->GetDoc();
  // Keeping references also ends the recursion: an object that leads back to itself through a
  // reference is not followed.
  if (item->AsIndirect() || item->IsIndirectObject()) return PdfIndirect::New(doc, item->GetObjNum(), item->GetGeneration());
  if (PdfDictionary* dict = item->AsDictionary(); dict && !item->AsStream()) {
    PdfDictionary* copy = PdfDictionary::New(doc);
    PdfDiterator* it = dict->NewIterator();
    // The raw values are walked because resolved ones would lose the references that have to be
    // kept.
    for (; it->Key(); it->Next()) {
      if (PdfItem* raw = it->RawValue()) copy->Put(it->Key(), CopyItem(raw));
    }
    it->Release();
    return copy;
  }
  if (PdfArray* array = item->AsArray()) {
    PdfArray* copy = PdfArray::New(doc);
    for (int32_t i = 0; i < array->Count(); ++i) {
      if (PdfItem* raw = array->GetRaw(i)) copy->Append(CopyItem(raw));
      else copy->PutNull(i);
    }
    return copy;
  }
  return item->CopyToDoc(doc);
}

// A null source adds nothing. Entries are put key by key, so in a second call a key such as /Font
// is set as a whole and not merged with the earlier one.
void CopyEntries(PdfDictionary* from, PdfDictionary* to) {
  if (!from) return;
  PdfDiterator* it = from->NewIterator();
  for (; it->Key(); it->Next()) {
    // /Parent points back up the tree and has no place in a copied resource dictionary.
    if (std::strcmp(it->Key(), "/Parent") == 0) continue;
    if (PdfItem* raw = it->RawValue()) to->Put(it->Key(), CopyItem(raw));
  }
  it->Release();
}

// The font resource name and size of the /DA text before its first "Tf"; false without one.
bool ParseDA(const uint8_t* da, int32_t length, std::string* font, double* size) {
  FFsBuf* in = FFsBuf::New(da, length);
  bool found = false;
  char text[kPdfTokenBuffer];
  for (;;) {
    int32_t integer = 0;
    double real = 0;
    const int token = PdfLex_NextToken(in, &integer, &real, text);
    if (token == kTokEnd || token == kTokMalformed) break;
    // Operands precede their operator, so each name or number overwrites the last and the ones
    // nearest to Tf win: "0 0 1 rg /Helv 12 Tf" ends with Helv and 12. The outputs may have been
    // changed even when the result is false.
    if (token == kTokName) *font = text;
    else if (token == kTokInteger) *size = integer;
    else if (token == kTokReal) *size = real;
    else if (token == kTokKeyword && std::strcmp(text, "Tf") == 0) {
      found = true;
      break;
    }
  }
  in->Release();
  return found && !font->empty();
}

// The text as Unicode, and the map from Unicode to the font's codes (null: the bytes are the
// codes).
struct FontText {
  std::u16string text;
  // Owned, and released by the destructor. Pass a FontText by reference, since a plain copy would
  // release the same map twice.
  FromUniMap* encoder = nullptr;
  ~FontText() { gco_Release(encoder); }

  std::string Codes(const std::u16string& run) const {
    if (!encoder) {
      std::string bytes;
      // Only the low byte is kept, which returns the original codes for text that ConvertForFont
      // took over byte by byte.
      for (const char16_t c : run) bytes.push_back(static_cast<char>(c));
      return bytes;
    }
    uint8_t out[kLineCodes];
    int32_t written = 0;
    // Map is given its input length in bytes, hence twice the number of UTF-16 units.
    encoder->Map(reinterpret_cast<const uint8_t*>(run.data()), static_cast<int32_t>(run.size() * 2), out, kLineCodes,
                 &written);
    return std::string(reinterpret_cast<char*>(out), static_cast<size_t>(written));
  }
};

// Text with a byte order mark is read as UTF-16, other text for a font with one of the listed
// encodings as PDFDocEncoding, and anything else as the font's own codes. The first two get an
// encoder if the font has an encoding.
void ConvertForFont(PdfString* string, Fnt* font, FontText* out) {
  int32_t length = 0;
  const uint8_t* bytes = string->GetData(&length);
  CharEnc* encoding = font->GetEncoding();
  const int id = encoding ? encoding->GetId() : 0;
  if (length >= 2 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0xFF && bytes[1] == 0xFE))) {
    const bool big = bytes[0] == 0xFE;
    // Starts behind the mark: FE FF 00 41 and FF FE 41 00 both give U+0041. An odd last byte is
    // ignored.
    for (int32_t i = 2; i + 1 < length; i += 2) {
      out->text.push_back(static_cast<char16_t>(big ? (bytes[i] << 8 | bytes[i + 1]) : (bytes[i + 1] << 8 | bytes[i])));
    }
    if (encoding) out->encoder = FromUniMap::New(encoding, 0);
  } else if (id >= CharEnc::kStandard && id <= CharEnc::kISOLatin1) {
    CharEnc* pdfDoc = CharEnc::New(CharEnc::kPDFDoc);
    const uint16_t* unicodes = pdfDoc->GetUnicodes();
    for (int32_t i = 0; i < length; ++i) {
      const uint16_t u = unicodes[bytes[i]];
      // A byte without a Unicode value, marked by 0 or 0xFFFF, keeps its own number.
      out->text.push_back(static_cast<char16_t>(u && u != 0xFFFF ? u : bytes[i]));
    }
    pdfDoc->Release();
    out->encoder = FromUniMap::New(encoding, 0);
  } else {
    for (int32_t i = 0; i < length; ++i) out->text.push_back(bytes[i]);
  }
}

double RunWidth(Fnt* font, const std::string& codes) {
  double width = 0;
  // Unsigned, so that codes above 127 do not reach GetWidth as negative numbers. The sum is for
  // size 1; callers multiply it by the font size.
  for (const unsigned char c : codes) width += font->GetWidth(c);
  return width;
}

bool IsLineBreak(char16_t c) { return c == '\r' || c == '\n'; }
bool IsBreak(char16_t c) { return c == ' ' || c == 0xA0 || c == '-'; }

// The text block: lines cut to the usable width, each placed by the justification.
std::string TextBlock(const FontText& text, Fnt* font, double s, double w, double h, int justification,
                      bool centreVertically) {
  if (justification < 0 || justification > 2) justification = 0;  // an unknown /Q lays text out left
  // Half the font size is set aside on each side: size 12 in a width of 200 gives p = 6 and u =
  // 188.
  const double p = s / 2, u = w - 2 * p;
  auto width = [&](const std::u16string& run) { return RunWidth(font, text.Codes(run)) * s; };
  struct Line {
    std::string codes;
    double width;
  };
  std::vector<Line> lines;
  std::u16string rest = text.text;
  // Each pass removes at least one character, either through cut or through the skipped line
  // break, so the loop ends even for text made only of breaks.
  while (!rest.empty() && static_cast<int>(lines.size()) < kMaxLines) {
    size_t cut = std::u16string::npos, skip = 0;
    const size_t lineEnd = std::find_if(rest.begin(), rest.end(), IsLineBreak) - rest.begin();
    if (lineEnd < rest.size() && width(rest.substr(0, lineEnd)) <= u) {
      cut = lineEnd;
      // The line break itself is not drawn, so it is removed along with the line but left out of
      // its codes.
      skip = 1;
    } else if (u <= 0 || width(rest) <= u) {
      cut = rest.size();
    } else {
      // Finds the longest run that ends just after a break character and still fits. If even the
      // first word is too wide it is cut after that word, and without any break the whole rest
      // becomes one line, overflowing the width.
      size_t lastFit = std::u16string::npos;
      for (size_t i = 0; i < rest.size(); ++i) {
        if (!IsBreak(rest[i])) continue;
        if (width(rest.substr(0, i + 1)) > u) {
          if (lastFit == std::u16string::npos) lastFit = i + 1;  // not even the first word fits
          break;
        }
        lastFit = i + 1;
      }
      cut = lastFit == std::u16string::npos ? rest.size() : lastFit;
    }
    const std::u16string line = rest.substr(0, cut);
    lines.push_back({text.Codes(line), width(line)});
    rest.erase(0, std::min(rest.size(), cut + skip));
  }
  const int n = static_cast<int>(lines.size());
  const double shift = centreVertically ? (h - n * s - s / 3) / 2 : 0;
  std::string out = "BT\n";
  double lastX = 0, lastY = 0;
  for (int i = 0; i < n; ++i) {
    // An empty line draws nothing but still uses up its index, so the next line sits one step
    // lower.
    if (lines[i].codes.empty()) continue;
    const double x = justification == 1 ? (u - lines[i].width) / 2 : justification == 2 ? u - p - lines[i].width : p;
    const double y = h - s - p / 2 - i * s * 1.2 + shift;
    // Td moves from the start of the previous line, so differences are written. With size 12,
    // height 50, left alignment and no shift, y is 35 and then 20.6, and the second move is 0 and
    // -14.4.
    out += Fixed3(x - lastX) + Fixed3(y - lastY) + "Td\n";
    lastX = x;
    lastY = y;
    // The codes may hold parentheses or other bytes with a meaning in PDF syntax, so they are
    // written as a string object and not appended raw.
    PdfString* codes = PdfString::New(nullptr, lines[i].codes.data(), static_cast<int32_t>(lines[i].codes.size()));
    if (lines[i].codes.empty()) codes->SetLength(0);
    FFsBuf* buffer = FFsBuf::NewOwnedWriter();
    codes->WriteValue(buffer);
    int32_t length = 0;
    const uint8_t* written = buffer->GetBuffer(&length, nullptr);
    // The bytes belong to the buffer and must be copied before it is released.
    out.append(reinterpret_cast<const char*>(written), static_cast<size_t>(length));
    buffer->Release();
    codes->Release();
    out += " Tj\n";
  }
  return out + "ET\n";
}

// Colour operands of an array of 1, 3 or 4 numbers, or "".
std::string Numbers(PdfArray* a) {
  std::string out;
  for (int32_t i = 0; a && i < a->Count(); ++i) out += PdfAppear_ShortReal(a->GetRealOr(i, 0));
  return out;
}


}  // namespace

// The result carries a reference that the caller must release, also when it is the stream passed
// in. Null means there was neither text nor border, or the text had no usable /DA or font. A
// stream passed in may by then have received its /Resources.
PdfStream* PdfAnnot_BuildFieldAppearance(PdfDictionary* acroForm, PdfAnnot* annot, PdfString* text, int isValue,
                                         PdfStream* stream) {
  PdfDictionary* dict = annot->GetDict();
  PdfDoc* doc = dict->GetDoc();
  // The border width comes from the third entry of /Border, else from /W of /BS, else it is 1 for
  // free text and 0 for other types.
  double b = annot->GetType() == kAnnotFreeText ? 1 : 0;
  if (PdfArray* border = dict->GetArray("/Border"); border && border->Count() >= 3) {
    b = border->GetRealOr(2, 0);
  } else if (PdfDictionary* bs = dict->GetDict("/BS")) {
    b = bs->GetReal("/W", 1);
  }
  if (!text && b == 0) return nullptr;
  PdfStream* target = stream ? stream : PdfFakeStream::New(doc);
  auto give_up = [&]() -> PdfStream* {
    if (!stream) target->Release();
    return nullptr;
  };

  PdfItem* daItem = PdfField_Inherited(dict, "/DA");
  // The field and its parents come first; the form's /DA is only the fallback.
  if ((!daItem || !daItem->AsString()) && acroForm) daItem = acroForm->Get("/DA");
  PdfString* da = daItem ? daItem->AsString() : nullptr;
  PdfItem* qItem = PdfField_Inherited(dict, "/Q");
  const int q = qItem && qItem->AsInteger() ? qItem->AsInteger()->Get() : (isValue ? 0 : 1);

  std::string fontName;
  double fontSize = 0;
  Fnt* font = nullptr;
  FontText converted;
  if (text) {
    PdfDictionary* resources = PdfDictionary::New(doc);
    // The form's resources go in first so that the field's own /DR can take precedence.
    CopyEntries(acroForm ? acroForm->GetDict("/DR") : nullptr, resources);
    PdfItem* dr = PdfField_Inherited(dict, "/DR");
    CopyEntries(dr ? dr->AsDictionary() : nullptr, resources);
    target->Put("/Resources", resources);
    resources = target->GetDict("/Resources");
    int32_t daLength = 0;
    const uint8_t* daBytes = da ? da->GetData(&daLength) : nullptr;
    if (!daBytes || !ParseDA(daBytes, daLength, &fontName, &fontSize)) return give_up();
    PdfRes* res = PdfRes::New(resources, nullptr);
    rt_ErrorValues error;
    // A font that fails to load leaves font null, and the builder gives up without passing the
    // error on.
    rt_Protect(error, [&] { font = res->GetFont(fontName.c_str()); });
    res->Release();
    if (!font) return give_up();
    ConvertForFont(text, font, &converted);
  }

  double r[4] = {0, 0, 0, 0};
  PdfAnnot_ReadRect(dict, r);
  target->PutReals("/BBox", r, 4);
  const double w = r[2] - r[0], h = r[3] - r[1];

  std::string out;
  MatrixRecord m{1, 0, 0, 1, 0, 0};
  double values[6];
  if (dict->GetMatrix(values, "/Matrix")) m = MatrixRecord{values[0], values[1], values[2], values[3], values[4], values[5]};
  if (Matrix_IsInvertible(&m)) Matrix_InvertInPlace(&m);
  // The inverse of the annotation's matrix with the rectangle's corner as shift moves the origin,
  // so all that follows draws from 0 0 to w h. For the rectangle 100 200 300 230 without a matrix
  // this is 1 0 0 1 100 200, w = 200 and h = 30. The q and BMC opened here are closed at the end.
  out += Fixed3(m.a) + Fixed3(m.b) + Fixed3(m.c) + Fixed3(m.d) + Fixed3(r[0]) + Fixed3(r[1]) + "cm\n/Tx BMC q\n";

  PdfDictionary* mk = PdfField_MK(dict, acroForm);
  const std::string box = "0 0 " + PdfAppear_ShortReal(w) + PdfAppear_ShortReal(h);
  if (mk) {
    PdfArray* bg = mk->GetArray("/BG");
    PdfArray* bc = mk->GetArray("/BC");
    const int32_t n = bc ? bc->Count() : bg ? bg->Count() : 0;
    // The number of components selects the operator: 1 is gray, 3 RGB, 4 CMYK. With any other
    // number this block draws nothing, and the border is left to the frame below.
    const char* fill = n == 1 ? "g " : n == 3 ? "rg " : n == 4 ? "k " : nullptr;
    const char* strokeOp = n == 1 ? "G " : n == 3 ? "RG " : n == 4 ? "K " : nullptr;
    if (fill) {
      if (bg) out += Numbers(bg) + fill;
      if (bc) out += Numbers(bc) + strokeOp + "0 j 10 M [] 0 d";
      out += " " + box + "re ";
      if (!bc || b == 0) {
        out += "f n ";
      } else {
        out += bg ? "b n " : "s n ";
        b = 0;  // the border is drawn
      }
    }
  } else if (PdfArray* c = dict->GetArray("/C")) {
    const int32_t n = c->Count();
    if (n == 1 || n == 3 || n == 4) out += Numbers(c) + (n == 1 ? "g" : n == 3 ? "rg" : "k") + "\n" + box + "re f* n \n";
  }
  // The /DA text goes in after the background, so its colour holds for the frame and the text and
  // not for the fill behind them.
  if (da) {
    int32_t length = 0;
    const uint8_t* bytes = da->GetData(&length);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    out += "\n";
  }
  if (b != 0) {
    // Two nested rectangles under the even-odd rule fill only the ring between them. With w = 200,
    // h = 30 and b = 1 the inner one is 1 1 198 28.
    out += box + "re " + PdfAppear_ShortReal(b) + PdfAppear_ShortReal(b) + PdfAppear_ShortReal(w - 2 * b) +
           PdfAppear_ShortReal(h - 2 * b) + "re f* n\n";
  }
  if (font) {
    // Size 0 asks for a fitted size: two thirds of the height, or less if the text on one line
    // would be too wide. With h = 30, w = 120 and a width of 10 at size 1 it is min(20, 12) = 12.
    // A second Tf then overrides the zero in /DA.
    if (fontSize == 0) {
      const double whole = RunWidth(font, converted.Codes(converted.text));
      fontSize = whole > 0 ? std::min(2 * h / 3, w / whole) : 2 * h / 3;
      char state[256];
      rt_snprintf(state, sizeof state, "%s %.2f Tf 0 g\n", fontName.c_str(), fontSize);
      out += state;
    }
    out += TextBlock(converted, font, fontSize, w, h, q, isValue == 0);
    font->Release();
  }
  out += "Q EMC\n";
  // The content is collected in full first, so the stream is opened only once nothing can make the
  // builder give up.
  FFs* writer = target->OpenWrite();
  writer->Write(out.data(), static_cast<int32_t>(out.size()));
  writer->Release();
  if (stream) stream->AddRef();  // the caller's stream comes back with a reference as a new one does
  return target;
}

PdfDictionary* PdfAnnot_AddFreeText(PdfDoc* doc, int32_t page, const PdfFreeTextSpec* spec) {
  PdfDictionary* annot = PdfAnnot_New(doc, page, kAnnotFreeText, spec->rect, spec->title, spec->contents);
  if (spec->richContents) annot->Put("/RC", PdfString::New(doc, spec->richContents, 0));
  if (spec->name) annot->Put("/NM", PdfString::New(doc, spec->name, 0));
  annot->Put("/M", PdfString::NewDateNow(doc));
  if (!spec->borderOff && !spec->borderOff2) {
    const double border[3] = {0, 0, spec->borderWidth};
    annot->PutReals("/Border", border, 3);
  }
  // A negative first component means that no colour is set.
  if (spec->colour[0] >= 0) annot->PutReals("/C", spec->colour, 3);
  // Only values strictly between 0 and 1 are written; 0 and 1 both leave the entry out.
  if (spec->opacity > 0 && spec->opacity < 1) annot->PutReal("/CA", spec->opacity);
  if (spec->subject) annot->Put("/Subj", PdfAnnot_Text(doc, spec->subject));
  if (spec->justification == 1 || spec->justification == 2) annot->PutInt("/Q", spec->justification);

  PdfItem* font = spec->font;
  if (!font) font = doc->StandardFont(spec->fontName ? spec->fontName : "Helvetica", nullptr);
  PdfDictionary* dr = PdfDictionary::New(doc);
  // The annotation and its form both use this dictionary, so it becomes an object that each can
  // refer to.
  dr->MakeIndirect();
  char fontResource[64] = "/Helv";
  // The buffer is passed with its size, and the name it holds after the call is the one /DA uses,
  // so this must come before the text is formatted.
  if (font) dr->AddResource("/Font", font, fontResource, sizeof fontResource);
  annot->Put("/DR", dr);
  char da[256];
  // Fill and stroke take the same colour: black at size 12 gives "0 0 0 rg 0 0 0 RG /Helv 12 Tf".
  // The builder parses this text again to find the font.
  rt_snprintf(da, sizeof da, "%g %g %g rg %g %g %g RG %s %g Tf", spec->textColour[0], spec->textColour[1],
              spec->textColour[2], spec->textColour[0], spec->textColour[1], spec->textColour[2], fontResource,
              spec->fontSize);
  annot->Put("/DA", PdfString::New(doc, da, 0));

  PdfAnnot* wrapper = PdfAnnot::Create(&PdfAnnot::gClass, page, annot, kAnnotFreeText, nullptr);
  // The form is created and attached under /AP first, and the builder then draws into it instead
  // of making a stream of its own.
  PdfDeferredStream* form = PdfDeferredStream::New(doc);
  form->PutName("/Type", "/XObject");
  form->PutName("/Subtype", "/Form");
  form->PutInt("/FormType", 1);
  form->Put("/Resources", dr);
  double r[4];
  PdfAnnot_ReadRect(annot, r);
  form->PutReals("/BBox", r, 4);
  form->PutName("/Filter", "/FlateDecode");
  PdfDictionary* ap = PdfDictionary::New(doc);
  ap->Put("/N", form);
  annot->Put("/AP", ap);
  dr->Release();
  // Rich contents are not laid out here: with null text the builder draws at most the background
  // and the border.
  PdfString* contents = spec->richContents ? nullptr : wrapper->GetContents();
  PdfStream* drawn = PdfAnnot_BuildFieldAppearance(nullptr, wrapper, contents, spec->richContents ? 0 : 1, form);
  if (drawn) {
    // Gives back only the reference the builder added; the one from New is released below.
    drawn->Release();
  } else {
    form->OpenWrite()->Release();  // no font: the form stays without content
  }
  form->Release();
  return annot;
}

}  // namespace pdfengine
