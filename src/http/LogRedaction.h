// What the log must not hold: values of parameters and headers that carry passwords, cookies,
// session ids or authorization are written as "***".
#pragma once

#include <string>

namespace http {

bool IsSecretName(const std::u16string& name);
// The value, or "***" for a secret name.
std::u16string LoggableValue(const std::u16string& name, const std::u16string& value);
// A raw header block with the values of its secret lines masked.
std::u16string MaskSecretHeaders(const std::u16string& raw);

}  // namespace http
