// Enhanced metafiles written by libuemf, an independent writer: a page of a frame (hundredths
// of a millimetre) at 96 pixels an inch, with a filled rectangle and, when given, one line of
// text at a point (pixels) in Liberation Sans.
#pragma once

#include <uemf.h>
#include <uemf_utf.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace testsupport {

struct MetafileText {
  std::string text;
  int x = 96;
  int y = 96;
  int height = 24;  // pixels
};

inline bool WriteUemfMetafile(const std::string& path, int frameRight, int frameBottom,
                              const std::vector<MetafileText>& lines = {}) {
  EMFTRACK* et = nullptr;
  EMFHANDLES* eht = nullptr;
  if (emf_start(path.c_str(), 65536, 65536, &et) != 0 || htable_create(128, 128, &eht) != 0) return false;
  const int width = frameRight * 96 / 2540;
  const int height = frameBottom * 96 / 2540;
  const U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(width, height));
  const U_RECTL frame = rectl_set(pointl_set(0, 0), pointl_set(frameRight, frameBottom));
  emf_append(reinterpret_cast<PU_ENHMETARECORD>(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr,
                                                                sizel_set(width, height),
                                                                sizel_set(frameRight / 100, frameBottom / 100), 0)),
             et, 1);
  uint32_t brush = 0;
  emf_append(reinterpret_cast<PU_ENHMETARECORD>(
                 createbrushindirect_set(&brush, eht, logbrush_set(U_BS_SOLID, colorref3_set(200, 220, 255), 0))),
             et, 1);
  emf_append(reinterpret_cast<PU_ENHMETARECORD>(selectobject_set(brush, eht)), et, 1);
  emf_append(reinterpret_cast<PU_ENHMETARECORD>(
                 U_EMRRECTANGLE_set(rectl_set(pointl_set(48, 48), pointl_set(width / 2, height / 4)))),
             et, 1);
  for (const MetafileText& line : lines) {
    uint16_t* face = U_Utf8ToUtf16le("Liberation Sans", 0, nullptr);
    const U_LOGFONT font = logfont_set(-line.height, 0, 0, 0, 400, 0, 0, 0, U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS,
                                       U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH | U_FF_DONTCARE, face);
    std::free(face);
    const U_LOGFONT_PANOSE full = logfont_panose_set(font, nullptr, nullptr, 0, panose_set(0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    uint32_t fontHandle = 0;
    emf_append(reinterpret_cast<PU_ENHMETARECORD>(
                   extcreatefontindirectw_set(&fontHandle, eht, reinterpret_cast<const char*>(&full), nullptr)),
               et, 1);
    emf_append(reinterpret_cast<PU_ENHMETARECORD>(selectobject_set(fontHandle, eht)), et, 1);
    emf_append(reinterpret_cast<PU_ENHMETARECORD>(U_EMRSETTEXTCOLOR_set(colorref3_set(0, 0, 0))), et, 1);
    emf_append(reinterpret_cast<PU_ENHMETARECORD>(U_EMRSETBKMODE_set(U_TRANSPARENT)), et, 1);
    emf_append(reinterpret_cast<PU_ENHMETARECORD>(U_EMRSETTEXTALIGN_set(U_TA_BASELINE)), et, 1);
    size_t count = 0;
    uint16_t* text = U_Utf8ToUtf16le(line.text.c_str(), 0, &count);
    std::vector<uint32_t> advances(count, static_cast<uint32_t>(line.height * 55 / 100));
    char* record = emrtext_set(pointl_set(line.x, line.y), static_cast<U_NUM_STR>(count), 2, text, U_ETO_NONE,
                               U_RCL_DEF, advances.data());
    std::free(text);
    emf_append(reinterpret_cast<PU_ENHMETARECORD>(
                   U_EMREXTTEXTOUTW_set(U_RCL_DEF, U_GM_COMPATIBLE, 1.0f, 1.0f, reinterpret_cast<PU_EMRTEXT>(record))),
               et, 1);
    std::free(record);
  }
  emf_append(reinterpret_cast<PU_ENHMETARECORD>(U_EMREOF_set(0, nullptr, et)), et, 1);
  const bool written = emf_finish(et, eht) == 0;
  emf_free(&et);
  htable_free(&eht);
  return written;
}

}  // namespace testsupport
