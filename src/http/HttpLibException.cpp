/*
 * Builds the error text and throws it; step must not be null.
 */
#include "http/HttpLibException.h"

#include "http/HttpStrings.h"

namespace http {

void ThrowStepError(const char16_t* step, unsigned code) {
  throw HttpLibException(FormatHttpString(kErrorInStep, code, step));
}

}  // namespace http
