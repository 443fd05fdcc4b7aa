// The messages of the HTTP library: strings of the string table of the module that carries it.
#pragma once

#include <string>

#include "platform/wintypes.h"

namespace http {

enum HttpString : unsigned {
  kErrorInStep = 136,       // "Error %u in %s."
  kStatusNot2xx = 137,      // "HTTP Response Code is %s, not 2XX."
  kUnsupportedVerb = 138,   // "Unsupported HTTP Verb %s"
  kCannotOpenUpload = 139,  // "Can't Open Upload File %s"
  kBodyTooLarge = 140,      // the transfer limit, in bytes
  kHeadersTooLarge = 141,   // the header block limit, in bytes
  kCannotOpenDestination = 142,
  kRedirectRefused = 143,   // the refused location
  kUnknownException = 144,  // "Unknown Exception in %s"
  kFactoryFailed = 162,     // "Failed to create Factory for HttpLib objects"
  kZeroByteInText = 180,    // a text upload whose file holds a zero byte: the path
  kNoDownloadFolder = 181,  // the operation
  kBadDownloadName = 182,   // the name
  kUploadNotWhole = 183,    // the path
  kTooManyRedirects = 184,  // the redirect limit
  kTransferTooSlow = 185,   // the low speed, then the window in seconds
  kTransferTooLong = 186,   // the total limit in seconds
  kHeaderLineTooLarge = 187,  // the line limit, in bytes
};

// The module (library or program) this code was linked into: each carries its own table and
// finds its own files beside it.
HMODULE OwnModule();
// Any string of the table of the module this library was linked into; empty when it has none.
std::u16string LoadModuleString(unsigned id);
// The string of this module's table with its one "%s" (or "%u" then "%s") filled in.
std::u16string LoadHttpString(HttpString id);
std::u16string FormatHttpString(HttpString id, const std::u16string& text);
std::u16string FormatHttpString(HttpString id, unsigned number, const std::u16string& text);

}  // namespace http
