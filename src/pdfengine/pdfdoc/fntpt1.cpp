/*
 * Builds a font from its PDF dictionary and serves its widths, encoding and glyphs. NewEx runs the
 * readers in a fixed order: the name gives the standard font and a first encoding id, the
 * descriptor gives the style flags and the font file, the program is loaded under those flags, and
 * the encoding, widths and Unicode maps build on the result. The source dictionaries are borrowed
 * for that time only. Later glyph requests go to fProgram, with the code passed through
 * ProgramCode first, and ReplaceProgram can put another program in its place.
 */
#include "pdfengine/pdfdoc/fntpt1.h"

#include <cstring>
#include <string>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/fntft.h"
#include "pdfengine/gfx/stdfonts.h"
#include "pdfengine/gfx/widecmap.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FntPT1, Fnt);

namespace {

// Embedded programs larger than this are not read.
constexpr int32_t kProgramLimit = 32 << 20;
constexpr int32_t kDefaultWidthUnits = 600;

constexpr const char* kControlNames[] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
                                         "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                         "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",  "DEL"};

bool IsControlName(const char* name) {
  for (const char* control : kControlNames) {
    if (!std::strcmp(name, control)) return true;
  }
  return false;
}

// The subset tag "ABCDEF+" removed, or a "+digits" tail cut.
void StripSubsetTag(char* name) {
  // A leading slash stays in place: "/ABCDEF+Arial" and "/Arial+12" both become "/Arial", while
  // "/Arial+1b" is left as it is.
  char* text = *name == '/' ? name + 1 : name;
  bool tagged = std::strlen(text) >= 7 && text[6] == '+';
  for (int i = 0; tagged && i < 6; ++i) tagged = text[i] >= 'A' && text[i] <= 'Z';
  if (tagged) {
    std::memmove(text, text + 7, std::strlen(text + 7) + 1);
    return;
  }
  char* plus = std::strchr(text, '+');
  if (!plus) return;
  for (const char* p = plus + 1; *p; ++p) {
    if (*p < '0' || *p > '9') return;
  }
  *plus = 0;
}

int EncodingIdFromName(const char* name, bool* symbolByName) {
  if (*name == '/') ++name;
  *symbolByName = false;
  // The character after "Symbol" must sort below "A", so "Symbol" and "Symbol,Bold" match and
  // "SymbolMT" does not.
  if (!std::strncmp(name, "Symbol", 6) && static_cast<unsigned char>(name[6]) < 'A') {
    *symbolByName = true;
    return CharEnc::kSymbol;
  }
  if (!std::strncmp(name, "ZapfD", 5) || !std::strcmp(name, "MonotypeSorts") || !std::strcmp(name, "Monotype Sorts")) {
    return CharEnc::kZapfDingbats;
  }
  return CharEnc::kStandard;
}

}  // namespace

FntPT1* FntPT1::New(PdfDictionary* font) { return NewEx(font, kType1, font); }

// A Type 0 font passes its descendant as font and itself as encodingDictionary: the name,
// descriptor and widths then come from the descendant, and /Encoding and the Unicode maps from the
// outer dictionary. On an error the half-built font is released and the error goes on to the
// caller.
FntPT1* FntPT1::NewEx(PdfDictionary* font, int kind, PdfDictionary* encodingDictionary) {
  if (!font) return nullptr;
  auto* self = static_cast<FntPT1*>(Fnt::New(FntPT1::Class()));
  try {
    self->fFontKind = kind;
    self->fKind = kind;
    self->fSource = font;
    self->ReadName();
    // Has to come before LoadProgram, which hands the map to the program.
    self->ReadCidToGidMap();
    self->ReadDescriptor();
    if (self->fFontFile) self->LoadProgram();
    // Only the default id is replaced; a Symbol or ZapfDingbats id taken from the name stays. This
    // must happen before ResolveEncoding, which falls back on fEncodingId.
    if (self->fProgram && self->fProgram->GetKind() == 2 && self->fEncodingId == CharEnc::kStandard) {
      self->fEncodingId = CharEnc::kWinAnsiMS;
    }
    self->ResolveEncoding(encodingDictionary ? encodingDictionary : font);
    self->ReadWidths();
    // A font named Symbol ends up with the Symbol encoding whatever /Encoding asked for, unless
    // its encoding id is 0.
    if (self->fSymbolByName && self->GetEncodingId() != CharEnc::kSymbol && self->GetEncodingId() != 0) {
      self->MakeBuiltInEncoding(CharEnc::kSymbol);
    }
    self->ReadToUnicode(encodingDictionary ? encodingDictionary : font);
    self->MakeFromUnicodeMap(encodingDictionary ? encodingDictionary : font);
  } catch (...) {
    self->fSource = nullptr;
    self->fDescriptor = nullptr;
    self->Release();
    throw;
  }
  // The readers depend on these borrowed pointers, so none of them can run again once the font is
  // handed out.
  self->fSource = nullptr;
  self->fDescriptor = nullptr;
  self->fFontFile = nullptr;
  return self;
}

FntPT1::~FntPT1() {
  rt_free(fWidths);
  gco_Release(fProgram);
  gco_Release(fDingbatsMap);
}

// A simple font answers 0 even when a ToUnicode map has set its kind; a CID font passes its kind
// on, negative when it is vertical.
int FntPT1::GetCodeMode() const { return fFontKind == kCID ? fToUnicodeKind : 0; }

void FntPT1::ReadName() {
  char name[kNameSize] = {};
  if (const char* given = fSource->GetName("/BaseFont")) {
    std::strncpy(name, given, kNameSize - 1);
  } else {
    int32_t length = 0;
    const uint8_t* bytes = fSource->GetString("/BaseFont", &length);
    if (!bytes) RaiseErrorMsg<PDE>(PDE::invalidresource, "font without /BaseFont");
    // The buffer starts zeroed and its last byte is never written, so a name that is cut still
    // ends in a zero.
    std::memcpy(name, bytes, static_cast<size_t>(length < kNameSize - 1 ? length : kNameSize - 1));
  }
  StripSubsetTag(name);
  std::memcpy(fName, name, sizeof fName);
  fStandard = StdFont_Find(name);
  bool symbol = false;
  fEncodingId = EncodingIdFromName(name, &symbol);
  fSymbolByName = symbol;
}

void FntPT1::ReadDescriptor() {
  fDescriptor = fSource->GetDict("/FontDescriptor");
  uint32_t given = 0;
  int32_t weight = 0;
  if (fDescriptor) {
    // Lengths are given in thousandths and kept as fractions of the font size: 250 becomes 0.25.
    fMissingWidth = fDescriptor->GetReal("/MissingWidth", 0) / 1000.0;
    fAvgWidth = fDescriptor->GetReal("/AvgWidth", 0) / 1000.0;
    double box[4] = {};
    if (fDescriptor->GetReals("/FontBBox", box, 4) == 4) {
      // The corners are sorted, so a box given from any two opposite corners ends with its minimum
      // first.
      fBBox[0] = std::min(box[0], box[2]) / 1000.0;
      fBBox[1] = std::min(box[1], box[3]) / 1000.0;
      fBBox[2] = std::max(box[0], box[2]) / 1000.0;
      fBBox[3] = std::max(box[1], box[3]) / 1000.0;
    }
    given = static_cast<uint32_t>(fDescriptor->GetInt("/Flags", 0));
    weight = fDescriptor->GetInt("/FontWeight", 0);
    // The first key that holds a stream wins. The font is marked as embedded before its program
    // has been read; LoadProgram takes the marks back if that fails.
    for (const char* key : {"/FontFile", "/FontFile2", "/FontFile3"}) {
      if (PdfStream* file = fDescriptor->GetStream(key)) {
        fFontFile = file;
        fEmbedded = 1;
        fHasProgram = 1;
        break;
      }
    }
  } else if (fStandard) {
    given = fStandard->flags;
  }
  fFlags |= given & (kFntFixedPitch | kFntSerif | kFntScript | kFntItalic | kFntSymbolic);
  // Bold comes from the flag or from the weight alone: /FontWeight 700 without the flag is bold,
  // 600 is not.
  if ((given & kFntBold) || weight >= 700) fFlags |= kFntBold;
  fFlags |= StyleFromName(fName);
  fFlags |= given & kFntAllCap;
}

void FntPT1::LoadProgram() {
  uint32_t style = fFlags & kFntSymbolic;
  // For TrueType, /WinAnsiEncoding overrules the descriptor's symbolic flag, and clearing it in
  // fFlags lets ResolveEncoding apply the encoding to the program. Without any /Encoding the
  // program is opened as symbolic, but fFlags keeps what the descriptor said.
  if (fFontKind == kTrueType) {
    const char* encoding = fSource->GetName("/Encoding");
    if (encoding && !std::strcmp(encoding, "/WinAnsiEncoding")) {
      fFlags &= ~kFntSymbolic;
      style = 0;
    } else if (!fSource->Get("/Encoding")) {
      style = kFntSymbolic;
    }
  }
  rt_ErrorValues error{};
  FntFT* program = nullptr;
  const char* refusal = "its program stream is empty";
  // Reading can fail in two ways: an error raised inside is caught and its text goes into the
  // warning, while a null program leaves its reason in refusal.
  const bool loaded = rt_Protect(error, [&] {
    int32_t length = 0;
    uint8_t* data = FFS_ReadAll(fFontFile->OpenRead(), &length, kProgramLimit);
    program = data ? FntFT::OpenMemory(data, length, true, true, style, &refusal) : nullptr;
  });
  if (!loaded || !program) {
    // The text is drawn in a substitute face: the warning says whose program failed and why.
    std::string why = refusal;
    if (!loaded) {
      why = rt_ErrorText(error.name ? error.name : "error", error.Message());
    }
    rt_Warn("embedded font %s (object %d) not read, a substitute draws its text: %s", fName,
            static_cast<int>(fFontFile->GetObjNum()), why.c_str());
    // The font counts as having no program again, and a substitute can come in through
    // ReplaceProgram.
    fEmbedded = 0;
    fHasProgram = 0;
    return;
  }
  fProgram = program;
  if (fProgram->GetKind() == 2 && FntFT::NameNeedsHinting(fName)) fProgram->SetHinting(true);
  fProgram->SetToUnicodeKind(fToUnicodeKind);
  // A map that is present but holds no entries stands for identity, where each CID is its own
  // glyph index.
  if (fHasCidToGidMap && !fCidToGid.empty()) {
    fProgram->SetCidToGidMap(fCidToGid.data(), static_cast<int32_t>(fCidToGid.size()));
  } else if (fHasCidToGidMap) {
    fProgram->SetIdentityMapping();
  }
  // The object number identifies the program; a dictionary without one gets 1, so the value is not
  // 0.
  fProgramIdentity = fSource->GetObjNum() ? fSource->GetObjNum() : 1;
  fFlags |= fProgram->HasFlags(kFntBold) ? uint32_t{kFntBold} : 0u;
  fFlags |= fProgram->HasFlags(kFntItalic) ? uint32_t{kFntItalic} : 0u;
}

void FntPT1::MakeBuiltInEncoding(int id) {
  gco_Release(fEncoding);
  fEncoding = nullptr;
  fEncodingId = id;
  // Id 0 leaves fEncoding null, so callers must test it before use.
  if (id != 0) fEncoding = CharEnc::New(id);
}

// Settles the encoding in layers. The program's own names come first; an /Encoding name or a
// /BaseEncoding replaces them, and /Differences are then laid over whatever is there. A dictionary
// without /BaseEncoding therefore changes single codes of the program's own encoding.
void FntPT1::ResolveEncoding(PdfDictionary* encodingDictionary) {
  const bool symbolicTrueType = fFontKind == kTrueType && (fFlags & kFntSymbolic);
  if (fProgram) {
    if (CharEnc* own = fProgram->GetEncoding()) {
      // The names go into a new encoding because the steps below write into it, and the program's
      // own must not change with it.
      fEncoding = CharEnc::NewFromNames(own->GetNames());
      if (own->GetId() == 0) fEncoding->SetId(0);
      if (fEncoding->GetId() == -1 || (fEncoding->GetId() == 0 && (fEncodingId == 8 || fEncodingId == 9))) {
        fEncoding->SetId(fEncodingId);
      }
    }
  }
  PdfItem* entry = encodingDictionary->Get("/Encoding");
  PdfName* name = entry ? entry->AsName() : nullptr;
  PdfDictionary* dictionary = entry ? entry->AsDictionary() : nullptr;
  auto applyName = [&](const char* text) {
    int id = CharEnc::IdFromName(*text == '/' ? text + 1 : text);
    if (fEncodingId == CharEnc::kSymbol && !std::strcmp(text, "/WinAnsiEncoding")) id = CharEnc::kSymbol;
    // An unknown encoding name is taken as the standard encoding instead of failing the font.
    if (id < 0) id = CharEnc::kStandard;
    MakeBuiltInEncoding(id);
  };
  if (name) {
    applyName(name->GetText());
  } else if (dictionary) {
    if (const char* base = dictionary->GetName("/BaseEncoding")) {
      applyName(base);
    } else if (!fEncoding && fEncodingId != 0) {
      MakeBuiltInEncoding(fEncodingId);
    }
    if (fEncoding) ApplyDifferences(dictionary);
  } else if (!fEncoding) {
    // With no /Encoding and no names from the program, the id from the font name serves fonts that
    // have no program or are standard; other fonts get id 0 and no encoding object.
    if (!fProgram || fStandard) MakeBuiltInEncoding(fEncodingId);
    else fEncodingId = 0;
  }
  // A symbolic TrueType program keeps its own code mapping, and the codes of a CID font are CIDs,
  // not bytes of an encoding.
  if (!symbolicTrueType && fProgram && fEncoding && fFontKind != kCID) fProgram->ApplyEncoding(fEncoding);
  if (fEncoding) {
    fEncoding->Analyse();
    if (fFlags & kFntAllCap) {
      for (int code = 0; code < 256; ++code) {
        const char* glyph = fEncoding->GetNames()[code];
        // Only one-letter names are raised: "a" becomes "A", while "eacute" stays.
        if (glyph && glyph[0] >= 'a' && glyph[0] <= 'z' && !glyph[1]) {
          const char capital[2] = {static_cast<char>(glyph[0] - 'a' + 'A'), 0};
          fEncoding->SetName(code, capital);
        }
      }
    }
  }
  if (fProgram && GetEncodingId() == 0) {
    if (!fEncoding) fRawCodes = 1;
    if (fCidToGid.empty() && fFontKind == kCID) fProgram->SetIdentityMapping();
  }
}

// A number sets the current code and each name after it takes the next one: [65 /B /C 97 /x] gives
// 65 to B, 66 to C and 97 to x. The caller makes sure that fEncoding exists.
void FntPT1::ApplyDifferences(PdfDictionary* encoding) {
  PdfArray* differences = encoding->GetArray("/Differences");
  if (!differences) return;
  const bool symbolicTrueType = fFontKind == kTrueType && (fFlags & kFntSymbolic);
  int code = 0;
  for (int32_t i = 0; i < differences->Count(); ++i) {
    PdfItem* item = differences->Get(i);
    double number = 0;
    if (item && item->NumberValue(&number)) {
      code = static_cast<int>(number);
    } else if (PdfName* glyph = item ? item->AsName() : nullptr) {
      const char* text = glyph->GetText();
      if (*text == '/') ++text;
      // Names that are skipped, and codes outside 0 to 255, still use up their place: after 65,
      // /.notdef leaves code 65 alone and the next name goes to 66.
      if (code >= 0 && code < 256 && std::strcmp(text, ".notdef") != 0 && !IsControlName(text)) {
        fEncoding->SetName(code, text);
        if (fProgram && !symbolicTrueType) fProgram->SetGlyphByName(code, text);
      }
      ++code;
    } else {
      RaiseErrorMsg<PDE>(PDE::invalidobject, "/Differences element");
    }
  }
}

// Takes the widths from the first source that applies: /Widths, then /DW and /W for a CID font,
// then the built-in metrics of a standard font. A font with none of them keeps fWidths null.
void FntPT1::ReadWidths() {
  if (PdfArray* widths = fSource->GetArray("/Widths")) {
    fFirstCode = fSource->GetInt("/FirstChar", 0);
    fLastCode = fSource->GetInt("/LastChar", 255);
    // Checked before the allocation, so the count below lies between 1 and 65536.
    if (fFirstCode < 0 || fLastCode < fFirstCode || fLastCode > 0xFFFF) {
      RaiseErrorMsg<PDE>(PDE::invalidresource, "/FirstChar or /LastChar");
    }
    const int32_t count = fLastCode - fFirstCode + 1;
    fWidths = static_cast<double*>(rt_allocX(count, sizeof(double)));
    for (int32_t i = 0; i < count; ++i) {
      double value = kDefaultWidthUnits;
      // Codes past the end of a short array keep 600 units, stored as 0.6; an entry that is there
      // but is not a number counts as 0.
      if (i < widths->Count()) {
        PdfItem* item = widths->Get(i);
        if (!item || !item->NumberValue(&value)) value = 0;
      }
      fWidths[i] = value / 1000.0;
    }
    return;
  }
  if (fFontKind == kCID) {
    const double dw = fSource->GetReal("/DW", 1000);
    // A /DW of 0 leaves the descriptor's /MissingWidth in force.
    if (dw != 0) fMissingWidth = dw / 1000.0;
    if (PdfArray* widths = fSource->GetArray("/W")) ReadCidWidths(widths);
    ReadVerticalMetrics();
    return;
  }
  if (!fStandard) return;
  // The metrics are looked up by glyph name, which is why the encoding has to be resolved before
  // the widths.
  StdFontEnc* metrics = StdFontEnc::New(fStandard->name, fEncoding ? fEncoding->GetNames() : nullptr);
  if (!metrics) return;
  const uint16_t* units = metrics->GetWidths();
  fFirstCode = 0;
  fLastCode = 255;
  fWidths = static_cast<double*>(rt_allocX(256, sizeof(double)));
  for (int code = 0; code < 256; ++code) fWidths[code] = units[code] / 1000.0;
  metrics->Release();
  for (int i = 0; i < 4; ++i) fBBox[i] = fStandard->bbox[i] / 1000.0;
}

int FntPT1::HasWidths() const { return fWidths != nullptr || fMissingWidth != 0; }

// The result is a number in the form of a pointer, good for comparing and never to be
// dereferenced.
void* FntPT1::GetObjectId() { return reinterpret_cast<void*>(static_cast<intptr_t>(fProgramIdentity)); }

FntFT* FntPT1::ProgramForGlyphs() {
  // The matrix is set again for every glyph request, so a change of fRenderMatrix takes effect
  // with the next glyph.
  if (fProgram) fProgram->SetMatrix(fRenderMatrix);
  return fProgram;
}

FntGlyphBitmap* FntPT1::RenderGlyph(int code, int depth) {
  FntFT* program = ProgramForGlyphs();
  // ProgramCode may turn a CID into the Unicode value by which a font that is not embedded finds
  // its glyph; other codes pass unchanged.
  return program ? program->RenderGlyph(ProgramCode(code), depth) : nullptr;
}

FntGlyphBitmap* FntPT1::RenderGlyphBold(int code, int depth) {
  FntFT* program = ProgramForGlyphs();
  return program ? program->RenderGlyphBold(ProgramCode(code), depth) : nullptr;
}

FntGlyphBitmap* FntPT1::RenderGlyphPlain(int code, int depth) {
  FntFT* program = ProgramForGlyphs();
  return program ? program->RenderGlyphPlain(ProgramCode(code), depth) : nullptr;
}

FntOutline* FntPT1::GetGlyphOutline(int code) {
  FntFT* program = ProgramForGlyphs();
  return program ? program->GetGlyphOutline(ProgramCode(code)) : nullptr;
}

CharEnc* FntPT1::GetEncoding() { return GetEncodingId() != 0 ? fEncoding : nullptr; }

void FntPT1::ReplaceProgram(Generic* program) {
  gco_Release(fProgram);
  fProgram = gco_Cast<FntFT>(program);
  // The font takes a reference of its own, so the caller still releases the one it holds, as
  // FntPT0_New does.
  gco_AddRef(fProgram);
  if (fProgram) {
    // A simple font's codes stay bytes of its encoding even beside a ToUnicode map: the
    // program maps them through the encoding, never as Unicode values.
    fProgram->SetToUnicodeKind(GetCodeMode());
    fEmbedded = fProgram->IsEmbedded();
    fHasProgram = 1;
    // The new program knows nothing of the encoding settled earlier, so a simple font has to apply
    // it again.
    if (fEncoding && fFontKind != kCID) fProgram->ApplyEncoding(fEncoding);
    if (fToUnicodeKind == 0x2000) fProgram->SetIdentityMapping();
  }
  fProgramIdentity = -1;
}

void* FntPT1::GetProgram() { return fProgram; }

}  // namespace pdfengine
