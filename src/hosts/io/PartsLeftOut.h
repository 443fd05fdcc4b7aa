// The exit status of a host that wrote its output but had to leave out part of what its input
// asks (an image over the pixel budget, an embedded font it cannot read, data cut short at
// damage): the output is there, the warnings on standard error name what is missing, and a
// caller that looks at the status alone does not take the result for the whole of the input.
// One number for every host that draws or converts, free in all their usage lines.
#pragma once

namespace hostio {

constexpr int kExitPartsLeftOut = 10;
// The words of the usage lines for it.
constexpr const char* kPartsLeftOutUsage = "10 written, but parts of the input left out (the warnings name them)";

}  // namespace hostio
