/*
 * Reads, compares and writes one theme document. The inherited ReadFromString parses a text, calls
 * Reset and hands the root to XmlRead, which goes down through XmlReadChildren and
 * XmlReadChildrenEx to one RegionDecl per element. ReadResource only finds and decodes the text
 * for that path. XmlWrite goes through the same levels when writing and puts the regions under a
 * single element. The reading methods share a count of region elements, which XmlRead sets back to
 * zero.
 */
#include "ui/customisation/extensibility/Theme.h"

#include "platform/kernel/utf16_path.h"
#include "platform/res/Resources.h"
#include "ui/customisation/extensibility/Ordering.h"

namespace OXU::Extensibility {

namespace {

constexpr const char16_t* kRootName = u"theme";
constexpr const char16_t* kThemeNamespace = u"http://schemas.oxu.example/oxu-orlix-theme.xsd";

}  // namespace

int Theme::Compare(const Theme& other) const {
  if (const int byName = OrderNoCase(name, other.name)) return byName;
  if (const int byProperties = m_properties.Compare(other.m_properties)) return byProperties;
  if (const int byCount = Order(regions.size(), other.regions.size())) return byCount;
  // The counts are equal by now, so theirs cannot run past its end. Both sets are sorted by type,
  // which is what makes the n-th regions partners.
  auto theirs = other.regions.begin();
  for (const RegionDecl& region : regions)
    if (region.Compare(*theirs++) != 0) return 1;
  return 0;
}

void Theme::ReadResource(HMODULE module, int32_t id) {
  const std::u16string where = u"OXU::Extensibility::Theme::ReadResource";
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(static_cast<WORD>(id)), u"THEME");
  const auto* bytes = resource ? static_cast<const char*>(LockResource(LoadResource(module, resource))) : nullptr;
  const DWORD size = resource ? SizeofResource(module, resource) : 0;
  // One test covers both failures: a resource that is not found leaves bytes null and size 0.
  if (bytes == nullptr || size == 0)
    throw System::InvalidOperationException(where, u"Theme resource " + TextFromInteger(id) + u" not found");
  std::string_view text(bytes, size);
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  ReadFromString(kernel::FromUtf8(text).c_str());
}

void Theme::XmlRead(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::Theme::XmlRead";
  if (!element) return;
  if (!element->GetName().EqualsNoCase(kRootName))
    ThrowInvalidElement(where, element->GetName().GetData(), kRootName);
  name = RequiredAttributeText(where, element, u"name");
  m_properties.Read(element);
  // Zeroed once per document, not per "regions" element: two of those with 600 and 401 regions
  // exceed the limit of 1000 together.
  m_regionElements = 0;
  XmlReadChildren(element);
}

void Theme::XmlReadChildren(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::Theme::XmlReadChildren";
  if (!element) return;
  ForEachChildElement(where, element, [&](const CXMLElement& child) {
    if (!child.GetName().EqualsNoCase(u"regions")) ThrowInvalidElement(where, child.GetName().GetData(), u"regions");
    XmlReadChildrenEx(&child);
  });
}

void Theme::XmlReadChildrenEx(const CXMLElement* regionsElement) {
  const std::u16string where = u"OXU::Extensibility::Theme::XmlReadChildrenEx";
  if (!regionsElement) return;
  ForEachChildElement(where, regionsElement, [&](const CXMLElement& child) {
    if (!child.GetName().EqualsNoCase(u"region")) ThrowInvalidElement(where, child.GetName().GetData(), u"region");
    // Counts elements rather than set entries, since insert drops repeated types and the size of
    // the set would not show a long run of them. The 1001st element raises before it is read.
    if (++m_regionElements > kMaxThemeRegionElements)
      ThrowTooMany(where, kMaxThemeRegionElements, u"regions in one theme");
    RegionDecl region;
    region.XmlRead(&child);
    regions.insert(region);
  });
}

void Theme::XmlWrite(CXMLElement* element) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::Theme::XmlWrite");
  element->SetName(kRootName);
  element->SetAttribute(u"name", name.c_str());
  m_properties.Write(element);
  element->SetAttribute(u"xmlns", kThemeNamespace);
  CXMLElement* regionsElement = AppendChildElement(element);
  regionsElement->SetName(u"regions");
  XmlWriteChildren(regionsElement);
}

void Theme::XmlWriteChildren(CXMLElement* regionsElement) {
  if (!regionsElement) ThrowElementNull(u"OXU::Extensibility::Theme::XmlWriteChildren");
  // Elements of a std::set are const, so each region is written from a copy, in ascending order of
  // type.
  for (RegionDecl region : regions) region.XmlWrite(AppendChildElement(regionsElement));
}

void Theme::Reset() {
  m_properties = XmlDocumentProperties();
  regions.clear();
}

}  // namespace OXU::Extensibility
