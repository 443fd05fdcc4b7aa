// The multilanguage font-link service: which code pages have a character, and a font of the
// same description in a face that writes those code pages. Fonts it hands out belong to it and
// are handed back with ReleaseFont.
#pragma once

#include "platform/gdi/GdiTypes.h"

// Code-page bits of GetCharCodePages and MapFont.
constexpr DWORD FS_LATIN1 = 0x00000001;
constexpr DWORD FS_LATIN2 = 0x00000002;
constexpr DWORD FS_CYRILLIC = 0x00000004;
constexpr DWORD FS_GREEK = 0x00000008;
constexpr DWORD FS_TURKISH = 0x00000010;
constexpr DWORD FS_HEBREW = 0x00000020;
constexpr DWORD FS_ARABIC = 0x00000040;
constexpr DWORD FS_BALTIC = 0x00000080;
constexpr DWORD FS_VIETNAMESE = 0x00000100;
constexpr DWORD FS_THAI = 0x00010000;
constexpr DWORD FS_JISJAPAN = 0x00020000;
constexpr DWORD FS_CHINESESIMP = 0x00040000;
constexpr DWORD FS_WANSUNG = 0x00080000;
constexpr DWORD FS_CHINESETRAD = 0x00100000;
constexpr DWORD FS_JOHAB = 0x00200000;

// The multilanguage object's class and the font-link interface.
constexpr GUID CLSID_CMultiLanguage{0x275C23E2, 0x3747, 0x11D0, {0x9F, 0xEA, 0x00, 0xAA, 0x00, 0x3F, 0x86, 0x46}};
constexpr GUID IID_IMLangFontLink2{0xDCCFC162, 0x2B38, 0x11D2, {0xB7, 0xEC, 0x00, 0xC0, 0x4F, 0x8F, 0x5D, 0x9A}};

// Reference counted; the object goes when the last reference is released.
class IMLangFontLink2 {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // The code pages whose character sets hold the character.
  virtual HRESULT GetCharCodePages(WCHAR character, DWORD* codePages) = 0;
  // A font like the one selected into the context, in a face that writes one of the code pages
  // (or, when `character` is not 0, that character). E_FAIL when no installed face does.
  virtual HRESULT MapFont(HDC hdc, DWORD codePages, WCHAR character, HFONT* font) = 0;
  // E_INVALIDARG for a font the service did not hand out.
  virtual HRESULT ReleaseFont(HFONT font) = 0;

 protected:
  virtual ~IMLangFontLink2() = default;
};

// A new service with one reference.
HRESULT CreateMultiLanguageFontLink(IMLangFontLink2** service);
