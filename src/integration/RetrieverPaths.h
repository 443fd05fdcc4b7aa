// Path and name rules of the retrievers: names the viewer or the server hands over are joined to
// folders only when they are plain file names.
#pragma once

#include <string>

namespace http {
class HttpAgentImpl;
}

namespace integration {

class DocData;

// Every "\" becomes "/"; the path keeps its part up to its last "/" and the name follows.
std::u16string ReplaceFileName(const std::u16string& path, const std::u16string& name);
// The folder, one separator and the name.
std::u16string JoinFolder(const std::u16string& folder, const std::u16string& name);
// A display-list name that may be joined to a folder: no "/", "\" or "..", not empty.
bool IsPlainDisplayListName(const std::u16string& name);
// Empty or plain; otherwise false with the refusal as the document's error detail.
bool CheckDisplayListName(DocData& doc, const std::u16string& name);
// The text after the last "." lower-cased; "tmp" without one.
std::u16string GetExtensionFromFileName(const std::u16string& name);
// The file moved to its path + "." + the extension (leading dots dropped); false when it cannot be.
bool MoveFileWithExtension(const std::u16string& path, const std::u16string& extension, std::u16string* outPath);
// The GET's answer into the file the viewer named; a failed answer leaves no file there.
bool DownloadInto(http::HttpAgentImpl& agent, const std::u16string& path);
// A name read as a local path here: not a URL and not a relative reference, or an absolute path
// of this system.
bool IsLocalPathName(const std::u16string& name);

}  // namespace integration
