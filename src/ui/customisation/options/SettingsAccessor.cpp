/*
 * Reads and changes single INI values by way of a whole IniDocument, holding nothing but the path
 * between calls. Getters go through Read; setters go through Update, which reads, applies the
 * change in memory and writes the result. The integer forms convert to and from text and call the
 * text forms.
 */
#include "ui/customisation/options/SettingsAccessor.h"

#include <string>

#include "ui/customisation/options/SettingsFile.h"

namespace OXU {

namespace {

std::u16string_view View(const DLString& text) {
  return std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength()));
}

}  // namespace

SettingsAccessor::SettingsAccessor(const char16_t* path) : path_(path != nullptr ? path : u"") {}

IniDocument SettingsAccessor::Read() const {
  std::string bytes;
  // A missing file and a refused one both give an empty document, so getters fall back to their
  // defaults and a change is written as a new UTF-16LE file.
  if (SettingsFile::Read(path_, bytes) != SettingsFile::ReadResult::kRead) return IniDocument();
  return IniDocument::Parse(bytes);
}

bool SettingsAccessor::Update(const std::function<void(IniDocument&)>& change) {
  IniDocument document = Read();
  change(document);
  return SettingsFile::Write(path_, document.Serialize());
}

DLString SettingsAccessor::GetValue(const DLString& section, const DLString& key, const DLString& defaultValue) const {
  const std::optional<std::u16string> value = Read().Find(View(section), View(key));
  // This is a view into value or defaultValue, so value must stay a named local; the cut below
  // applies to the default too.
  const std::u16string_view text = value ? std::u16string_view(*value) : View(defaultValue);
  return DLString(text.data(), static_cast<int>(std::min<size_t>(text.size(), kMaxValueLength)));
}

int32_t SettingsAccessor::GetInt(const DLString& section, const DLString& key, int32_t defaultValue) const {
  return GetValue(section, key, DLString(defaultValue)).ToInt();
}

bool SettingsAccessor::SetValue(const DLString& section, const DLString& key, const DLString& value) {
  return Update([&](IniDocument& document) { document.Set(View(section), View(key), View(value)); });
}

bool SettingsAccessor::SetInt(const DLString& section, const DLString& key, int32_t value) {
  return SetValue(section, key, DLString(value));
}

bool SettingsAccessor::ClearSection(const DLString& section) {
  return Update([&](IniDocument& document) { document.ClearSection(View(section)); });
}

}  // namespace OXU
