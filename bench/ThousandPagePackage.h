// A package of 1000 pages of differing widths, each with 40 lines of text, written once per run
// by the package writer into a folder of the run's own, for benchmarks that open large packages.
#pragma once

#include "foundation/DLString.h"

namespace benchsupport {

constexpr int kPackagePages = 1000;

// The package's index path; empty when it could not be written.
const OXU::DLString& ThousandPagePackage();
void RemoveThousandPagePackage();

}  // namespace benchsupport
