// The lists of a print that describe its metafiles: the page list and the document list.
#pragma once

#include <string>
#include <vector>

namespace oxu::print {

bool WritePageList(const std::string& path, const std::vector<std::string>& pageFiles);
bool WriteDocumentList(const std::string& path, const std::string& name, const std::string& pageList);

}  // namespace oxu::print
