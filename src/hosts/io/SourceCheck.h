// Whether the system can read a file as a document source, said before the document tries: a
// package index, page file or secure container it reads itself, else a format that a loader
// reads, found as the generator finds it (recognised by content, else by extension, then the
// loader that "loader-config.xml" assigns, else the default loader) and present on this system.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/wintypes.h"

namespace OXU {
class IGeneratorReport_Callback;
}

namespace hostio {

// The format the file's content shows ("PNG", "PDF"...), as source recognition names it; empty
// when nothing was recognised.
std::string RecognisedFormat(const std::string& path, HMODULE module);
// "is a PNG file, not EXPECTED": for a host that reads one kind of file and was given another.
std::string OtherFormat(const std::string& format, const std::string& expected);

// Why the file cannot be a package index: a problem of the file itself, or content that shows
// another format; empty when it may be one (the index reader then says whether it is).
std::string IndexProblem(const std::string& path);

// Why the file cannot be read as a source ("no such file", "not a format this system reads (it
// reads ...)", "no loader is installed for PDF files (.../libfennick2dl.so)"); empty when it can
// be opened.
std::string SourceProblem(const std::string& path, OXU::IGeneratorReport_Callback& callback);

// The kinds of source this system reads, as extensions without dot in lower case: those the
// document reads itself (package indexes and page files, secure containers), then, loader by
// loader in the order of their names, the extensions "loader-config.xml" gives each loader that
// is installed.
struct SourceKinds {
  std::vector<std::string> own;
  std::vector<std::pair<std::string, std::vector<std::string>>> byLoader;  // a loader's file name, its kinds
};
SourceKinds KindsRead(OXU::IGeneratorReport_Callback& callback);

// Checks a source and refuses it as CheckInput does; true when it can be opened.
bool CheckSource(const char* program, const std::string& path, OXU::IGeneratorReport_Callback& callback);

}  // namespace hostio
