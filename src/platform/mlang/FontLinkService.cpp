// The font-link service over fontconfig: a substitute face is the one fontconfig prefers for a
// character of the code pages, near the family of the font in use.
#include <atomic>
#include <mutex>
#include <set>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/FontResolver.h"
#include "platform/gdi/Gdi.h"
#include "platform/crt16/code_pages.h"
#include "platform/mlang/CodePageSets.h"
#include "platform/mlang/MLang.h"

namespace oxu::mlang {
namespace {

// A reference-counted service that owns the fonts it hands out: each stays in fonts_ until
// ReleaseFont, or until the service itself is destroyed.
class FontLinkService final : public IMLangFontLink2 {
 public:
  ULONG AddRef() override { return ++references_; }

  ULONG Release() override {
    // The count is kept in a local because no member may be read after the delete.
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT GetCharCodePages(WCHAR character, DWORD* codePages) override {
    if (!codePages) return E_INVALIDARG;
    *codePages = CodePagesOfCharacter(character);
    return S_OK;
  }

  // Makes a copy of the device context's current font, changing the face only when that font lacks
  // the wanted character. On failure past the first check, *font is null.
  HRESULT MapFont(HDC hdc, DWORD codePages, WCHAR character, HFONT* font) override {
    if (!font) return E_INVALIDARG;
    *font = nullptr;
    auto dc = gdi::Find<gdi::DeviceContext>(hdc);
    if (!dc || !dc->state.font || !dc->state.font->HasFace()) return E_INVALIDARG;
    const gdi::Font& current = *dc->state.font;
    char16_t wanted = character;
    for (DWORD bit : kCodePageSearchOrder) {
      // A nonzero character decides alone and codePages is ignored; with zero, the first requested
      // code page supplies its sample character.
      if (wanted) break;
      if (codePages & bit) wanted = RepresentativeCharacter(bit);
    }
    if (!wanted) return E_FAIL;
    LOGFONTW logical = current.Logical();
    // Glyph 0 is the font's missing-glyph entry.
    if (current.Face().GlyphIndex(wanted) == 0) {
      gdi::ResolvedFace face;
      if (!gdi::ResolveFaceForCharacter(wanted, current.Resolved().family, face)) return E_FAIL;
      SetFaceName(logical, face.family);
    }
    HFONT made = CreateFontIndirectW(&logical);
    if (!made) return E_FAIL;
    // The lock covers only the set, which ReleaseFont may be changing on another thread.
    std::lock_guard lock(mutex_);
    fonts_.insert(made);
    *font = made;
    return S_OK;
  }

  HRESULT ReleaseFont(HFONT font) override {
    std::lock_guard lock(mutex_);
    // erase finds nothing for a font not made here or already released, so such a handle is
    // refused and not deleted.
    if (!fonts_.erase(font)) return E_INVALIDARG;
    DeleteObject(font);
    return S_OK;
  }

 private:
  ~FontLinkService() override {
    for (HFONT f : fonts_) DeleteObject(f);
  }

  static void SetFaceName(LOGFONTW& logical, const std::string& family) {
    char16_t name[LF_FACESIZE] = {};
    // One place is held back for the terminator, since a conversion with an explicit byte count
    // adds none. A result of 0 leaves an empty name.
    int length = MultiByteToWideChar(CP_UTF8, 0, family.data(), static_cast<int>(family.size()), name, LF_FACESIZE - 1);
    name[length > 0 ? length : 0] = u'\0';
    std::copy(std::begin(name), std::end(name), logical.lfFaceName);
  }

  // Starts at 1, the reference that CreateMultiLanguageFontLink passes to its caller, who ends it
  // with Release.
  std::atomic<ULONG> references_{1};
  std::mutex mutex_;
  std::set<HFONT> fonts_;
};

}  // namespace
}  // namespace oxu::mlang

HRESULT CreateMultiLanguageFontLink(IMLangFontLink2** service) {
  if (!service) return E_POINTER;
  *service = new oxu::mlang::FontLinkService;
  return S_OK;
}
