// Content tests that read the head as text: a Unicode byte-order mark, and XML, HTML or SVG
// markup in whatever encoding the head's mark or content shows.
#pragma once

#include <cstddef>
#include <cstdint>

namespace OXU::AutoRec {

enum class MarkupKind { Xml, Html, Svg };

bool StartsWithByteOrderMark(const uint8_t* bytes, size_t count);
bool LooksLikeMarkup(MarkupKind kind, const uint8_t* bytes, size_t count);

}  // namespace OXU::AutoRec
