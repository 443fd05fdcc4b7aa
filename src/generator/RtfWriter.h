// Pieces of a Rich Text document appended to a narrow string the caller owns: the frame, the
// font and colour tables, escaped runs, bookmarks, hyperlink fields and pictures. Nothing here
// keeps state; the changemark report is written with them.
//
// Text that reaches a document through these pieces is escaped first (RtfEscapeText): every
// character outside the letters, digits, space and line breaks becomes a "\u" code, so no text
// can open a group, a field or a control word of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DLString.h"

namespace OXU {

// Colour-table indexes the writers use.
enum RtfColor : int { kRtfBodyColor = 1, kRtfLinkColor = 2, kRtfGreyColor = 15 };

// Letters a-z and A-Z, digits, space, CR and LF as bytes; every other UTF-16 unit as "\u", its
// unsigned code and "_" (the fallback "\uc1" announces).
std::string RtfEscapeText(const DLString& text);
// In place, left to right: "\" not followed by "u" doubled, "{" and "}" behind a backslash.
void RtfEscapeSpecials(std::string& text);
// In place: every CR LF, lone CR or lone LF becomes "\par" CR LF.
void RtfLineBreaksToPar(std::string& text);

void RtfHeader(std::string& out);
void RtfFontTable(std::string& out, const std::string& fontName, int32_t charSet);
void RtfColorTable(std::string& out);
void RtfBodyStart(std::string& out, int32_t points);
void RtfDocumentEnd(std::string& out);
void RtfTab(std::string& out);
// "\par" and CR LF.
void RtfPar(std::string& out);
// CR LF, "\page", CR LF.
void RtfPage(std::string& out);
// Colours above 11 wrap the run in their own colour and back to the body colour.
void RtfRun(std::string& out, const std::string& text, int color, bool bold, bool underline);
// The target keeps printable ASCII but for the quote; the shown text is escaped.
void RtfExternalLink(std::string& out, const DLString& url);
// "bkmk", the index unless -1, then at most 16 bytes of the base, cut behind its last "_" so a
// "\u" code is never split; anything but letters, digits, space and LF becomes "_".
std::string RtfBookmarkName(const std::string& base, int32_t index);
void RtfInternalLink(std::string& out, const std::string& shown, const std::string& base, int32_t index);
void RtfBookmark(std::string& out, const std::string& base, int32_t index);
// Hundredths of a millimetre and twips of a picture of that many pixels at 96 per inch.
void RtfPictureSize(std::string& out, int32_t width, int32_t height);
void RtfPictureGoal(std::string& out, int32_t width, int32_t height);
// Two lower-case hexadecimal digits a byte, 38 bytes a line, every line (the last one too, even
// when empty) ending in CR LF.
void RtfHexLines(std::string& out, const std::vector<uint8_t>& bytes);
// A Windows metafile picture shown at that size in pixels.
void RtfPicture(std::string& out, const std::vector<uint8_t>& metafile, int32_t width, int32_t height);

}  // namespace OXU
