// The accessor's operations that need no request: the names of documents, markups and stamp
// templates, read from parameters and native names, and the multi-source stubs.
#include <cerrno>

#include "http/Logger.h"
#include "integration/GenericDataAccessor.h"
#include "integration/PluginStrings.h"
#include "integration/Tokens.h"
#include "platform/crt16/wide_numbers.h"

namespace integration {
namespace {

void Trace(const std::u16string& text) { http::Logger::GetInstance().Log(http::kTrace, text); }

// The part of a path after its last "/" or "\"; all of it without either.
std::u16string LastPathElement(const std::u16string& path) {
  const size_t separator = path.find_last_of(u"/\\");
  // A path that ends in a separator gives the empty text.
  return separator == std::u16string::npos ? path : path.substr(separator + 1);
}

// The file name of a path, then "_" and its extension without the "." when it has one: plan.dwg
// gives plan_dwg. A name or extension beyond 256 units gives nothing.
std::u16string FlattenFileName(const std::u16string& path) {
  const std::u16string element = LastPathElement(path);
  const size_t dot = element.rfind(u'.');
  // Only the last dot splits: "a.b.dwg" gives "a.b_dwg" and "plan." gives "plan". Without a dot,
  // rfind returns npos and substr takes the whole element.
  const std::u16string name = element.substr(0, dot);
  const std::u16string extension = dot == std::u16string::npos ? std::u16string() : element.substr(dot + 1);
  if (name.size() >= 256 || extension.size() >= 256) return std::u16string();
  return extension.empty() ? name : name + u"_" + extension;
}

bool IsValidName(const std::u16string& name) {
  // A dot is refused only in first place, so ".a" is invalid and "a.b" is valid. Separators,
  // wildcards and "|" are refused anywhere; "|" also divides the fields of native names.
  return !name.empty() && name[0] != u'.' && name.find_first_of(u"\\/:*?\"<>|") == std::u16string::npos;
}

}  // namespace

// A "displayname" parameter wins as it stands. Otherwise the name comes from "docid": for
// "plans/a.dwg" it is the whole text when displayfullpathoffile is true, else "a.dwg".
bool GenericDataAccessor::GetDocDisplayName(std::u16string* name) {
  Trace(u"GenericDataAccessor::GetDocDisplayName() called");
  const std::u16string displayName = doc_->GetParam(u"displayname");
  if (!displayName.empty()) {
    *name = displayName;
  } else {
    const std::u16string docid = doc_->GetParam(u"docid");
    *name = doc_->GetBoolParam(u"displayfullpathoffile") ? docid : LastPathElement(docid);
  }
  return true;
}

bool GenericDataAccessor::GetMarkupDisplayName(const std::u16string& nativeName, std::u16string* displayName) {
  // A native name holds fields divided by "|": the display name first, then the author, then the
  // date. GetMarkupAuthor and GetMarkupDate read the same layout, so a change of order has to be
  // made in all three.
  const std::vector<std::u16string> fields = Tokenize(nativeName, u'|');
  if (fields.empty()) {
    SetLastErrorMessage(kMarkupDisplayNameFailed);
    return false;
  }
  *displayName = fields[0];
  return true;
}

// Stamp templates share the markup layout, and a failure therefore sets the markup's error
// message.
bool GenericDataAccessor::GetStampTemplateDisplayName(const std::u16string& nativeName, std::u16string* displayName) {
  return GetMarkupDisplayName(nativeName, displayName);
}

bool GenericDataAccessor::GetMarkupNativeName(const std::u16string& name, std::u16string* nativeName) {
  Trace(u"GenericDataAccessor::GetMarkupNativeName() not implemented");
  *nativeName = name;
  return true;
}

// A missing author is not an error: one field alone, or the word "none" in the second, gives an
// empty author and true. GetMarkupDate is stricter and fails when the second field is missing.
bool GenericDataAccessor::GetMarkupAuthor(const std::u16string& nativeName, std::u16string* author) {
  const std::vector<std::u16string> fields = Tokenize(nativeName, u'|');
  *author = fields.size() < 2 || fields[1] == u"none" ? std::u16string() : fields[1];
  return true;
}

bool GenericDataAccessor::GetMarkupDate(const std::u16string& nativeName, int64_t* date) {
  const std::vector<std::u16string> fields = Tokenize(nativeName, u'|');
  if (fields.size() < 2) {
    SetLastErrorMessage(kMarkupAuthorFailed);
    return false;
  }
  // Author but no date is accepted and reported as 0: "m|ann" gives 0, "m|ann|60" gives 60.
  if (fields.size() < 3) {
    *date = 0;
    return true;
  }
  // Read as atol reads: blanks, a sign, digits, and what follows is ignored. A number beyond
  // 64 bits is no date.
  errno = 0;
  const int64_t seconds = _wcstoi64(fields[2].c_str(), nullptr, 10);
  // The conversion sets errno only on failure, so it is cleared beforehand; an ERANGE left by an
  // earlier call would otherwise reject a good number. Text without digits converts to 0 and
  // passes.
  if (errno == ERANGE) {
    SetLastErrorMessage(kMarkupAuthorFailed);
    Refuse(u"GetMarkupDate()", u"the date of " + fields[0] + u" does not fit 64 bits.");
    return false;
  }
  *date = seconds;
  return true;
}

// The verdict goes into isValid; the return value is true for a bad name too.
// IsValidStampTemplateName applies the same rule.
bool GenericDataAccessor::IsValidMarkupName(const std::u16string& name, bool* isValid) {
  Trace(u"GenericDataAccessor::IsValidMarkupName() called");
  *isValid = IsValidName(name);
  return true;
}

bool GenericDataAccessor::IsValidStampTemplateName(const std::u16string& name, bool* isValid) {
  Trace(u"GenericDataAccessor::IsValidStampTemplateName() called");
  *isValid = IsValidName(name);
  return true;
}

// Answers false for every document. The other multi-source operations below ignore their arguments
// and report success or page 0.
bool GenericDataAccessor::IsMultiSourceDocument(bool* isMultiSource) {
  Trace(u"GenericDataAccessor::IsMultiSourceDocument() called");
  *isMultiSource = false;
  return true;
}

bool GenericDataAccessor::RetrieveSourceForMultiSourceDocument(const std::u16string&, const std::u16string&) {
  Trace(u"GenericDataAccessor::RetrieveSourceForMultiSourceDocument() called");
  return true;
}

bool GenericDataAccessor::GenerateMultiSourceXDL(const std::u16string&, const std::u16string&) {
  Trace(u"GenericDataAccessor::GenerateMultiSourceXDL() called");
  return true;
}

int GenericDataAccessor::GetPageIndexForMultiSourceDocument(const std::u16string&, const std::u16string&) {
  Trace(u"GenericDataAccessor::GetPageIndexForMultiSourceDocument() called");
  return 0;
}

// Reports success without touching the markup.
bool GenericDataAccessor::CleanupMarkup(const std::u16string&) {
  Trace(u"GenericDataAccessor::CleanupMarkup() called");
  return true;
}

bool GenericDataAccessor::GetDocCompareDocDisplayName(std::u16string* name) {
  Trace(u"GenericDataAccessor::GetDocCompareDocDisplayName() called");
  std::u16string first = doc_->GetParam(u"DisplayName");
  std::u16string second = doc_->GetParam(u"CompareDisplayName");
  // The two display names are used only as a pair. If one is missing, both are replaced by the
  // last path elements of the document ids, so the result never mixes the two sources.
  if (first.empty() || second.empty()) {
    first = LastPathElement(doc_->GetParam(u"docid"));
    second = LastPathElement(doc_->GetParam(u"comparedocid"));
  }
  // Display names given as parameters are flattened too, so a "/" in one cuts off what stands
  // before it. With "x/plan.dwg" and "y/old.dwg" as ids the result is "plan_dwg__old_dwg". A side
  // that is empty or too long adds nothing, but the "__" remains.
  if (!first.empty()) first = FlattenFileName(first);
  if (!second.empty()) second = FlattenFileName(second);
  *name = first + u"__" + second;
  return true;
}

}  // namespace integration
