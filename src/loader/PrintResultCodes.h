// The warning code a print result or a document's error code is reported with.
#pragma once

namespace OXU {

int MapPrintResult(int result);

}  // namespace OXU
