/*
 * Writes stamp tokens to XML, reads them back and copies answered values into an existing list.
 * BuildTokenXml and ParseTokenXml share the element names, so a change to one needs the same
 * change in the other. Both work on local data and touch the result only at the end, so a failure
 * leaves the caller's data whole.
 */
#include "control/StampTokenSet.h"

#include "foundation/XMLTree.h"

namespace OXU {

namespace {

constexpr const char16_t* kTokenSetNamespace = u"urn:oxu:stamp-token-set:1";
constexpr const char16_t* kTokenSetSchema = u"urn:oxu:stamp-token-set:1 stamp-token-set.xsd";
constexpr const char16_t* kSchemaInstance = u"http://www.w3.org/2001/XMLSchema-instance";

}  // namespace

void BuildTokenXml(const std::vector<StampToken>& tokens, DLString& out) {
  CXMLTree tree;
  tree.SetName(u"Tokens");
  tree.AddAttribute(u"xmlns:xsi", kSchemaInstance);
  tree.AddAttribute(u"xmlns", kTokenSetNamespace);
  tree.AddAttribute(u"xsi:schemaLocation", kTokenSetSchema);
  for (const StampToken& token : tokens) {
    CXMLElement* element = tree.AddChild(u"Token");
    if (element == nullptr || element->AddChild(u"Name", token.name.GetData()) == nullptr ||
        element->AddChild(u"Parameter", token.parameter.GetData()) == nullptr ||
        element->AddChild(u"Value", token.value.GetData()) == nullptr)
      return;
  }
  DLString text;
  tree.WriteString(text);
  out = text;
}

void ParseTokenXml(const DLString& xml, std::vector<StampToken>& out) {
  CXMLTree tree;
  if (!tree.ReadString(xml)) return;
  // Collected apart from the result, so a wrong third child does not leave the first two appended.
  std::vector<StampToken> parsed;
  for (int i = 0; i < tree.GetChildCount(); ++i) {
    const CXMLElement* child = tree.GetChild(i);
    if (child == nullptr || !child->GetName().EqualsNoCase(u"Token")) return;
    StampToken token;
    token.name = child->GetChildValue(u"Name");
    token.parameter = child->GetChildValue(u"Parameter");
    token.value = child->GetChildValue(u"Value");
    parsed.push_back(token);
  }
  out.insert(out.end(), parsed.begin(), parsed.end());
}

void MergeTokenValues(const std::vector<StampToken>& answered, std::vector<StampToken>& tokens) {
  for (const StampToken& answer : answered) {
    for (StampToken& token : tokens) {
      // The lengths are compared first, which rules out most pairs before the slower comparison
      // without case.
      if (token.parameter.GetLength() == 0 || token.name.GetLength() != answer.name.GetLength() ||
          token.parameter.GetLength() != answer.parameter.GetLength() || !token.name.EqualsNoCase(answer.name) ||
          !token.parameter.EqualsNoCase(answer.parameter))
        continue;
      token.value = answer.value;
      // Only the first match is filled. If two answers carry the same name and parameter, both
      // write to that token and the later value stays.
      break;
    }
  }
}

}  // namespace OXU
