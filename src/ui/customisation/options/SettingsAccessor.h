// Values of one INI file. Every call reads the file afresh and every change writes it whole
// (a temporary file renamed into place), so a failed write leaves the old file as it was and
// says so. Sections and keys are found without regard to case; the sections a call does not
// touch, and the file's encoding, stay as they were.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/DLString.h"
#include "ui/customisation/options/IniDocument.h"

namespace OXU {

class SettingsAccessor {
 public:
  // The longest value a read gives back, in characters.
  static constexpr int kMaxValueLength = 1023;

  explicit SettingsAccessor(const char16_t* path);
  virtual ~SettingsAccessor() = default;

  // The key's value cut to 1023 characters; `defaultValue` when the file, section or key is
  // missing (or the file cannot be read).
  virtual DLString GetValue(const DLString& section, const DLString& key, const DLString& defaultValue) const;
  // The value read as a number ("0x" hexadecimal, else decimal; letters give 0).
  virtual int32_t GetInt(const DLString& section, const DLString& key, int32_t defaultValue) const;
  // False when the file could not be written.
  virtual bool SetValue(const DLString& section, const DLString& key, const DLString& value);
  virtual bool SetInt(const DLString& section, const DLString& key, int32_t value);
  virtual bool ClearSection(const DLString& section);

  // The whole file as one read: for a user that takes many keys at once.
  IniDocument Read() const;
  // One read, the change, one write; false when the file could not be written.
  bool Update(const std::function<void(IniDocument&)>& change);

  const DLString& GetPath() const { return path_; }

 private:
  DLString path_;
};

}  // namespace OXU
