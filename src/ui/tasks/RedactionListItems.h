// The entries of the privacy lists: a name to redact in five parts, an e-mail address and a US
// telephone number that must stay readable. Each gives the text a list line shows and the
// fields a list file holds, and takes fields back with the checks of its kind.
#pragma once

#include <vector>

#include "foundation/DLString.h"

namespace OXU {

class IRedactionListItem {
 public:
  virtual ~IRedactionListItem() = default;
  virtual DLString GetDisplayText() const = 0;
  // The fields in file order.
  virtual void GetFields(std::vector<DLString>& fields) const = 0;
  // False when the fields do not make an entry of this kind.
  virtual bool SetFields(const std::vector<DLString>& fields) = 0;
  // Every field equal ignoring letter case; entries of another kind are never equal.
  virtual bool IsEqual(const IRedactionListItem& other) const = 0;
};

// Prefix, first name, middle name, last name, suffix.
class RedactionListNameItem final : public IRedactionListItem {
 public:
  static constexpr int kFieldCount = 5;
  DLString GetDisplayText() const override;
  void GetFields(std::vector<DLString>& fields) const override;
  // Exactly five parts; they are taken even when all are empty, which is refused.
  bool SetFields(const std::vector<DLString>& fields) override;
  bool IsEqual(const IRedactionListItem& other) const override;

  DLString prefix, first, middle, last, suffix;
};

class RedactionListEmailItem final : public IRedactionListItem {
 public:
  DLString GetDisplayText() const override { return address; }
  void GetFields(std::vector<DLString>& fields) const override;
  // One field; an empty address is taken and refused. Its form is the editor's to check.
  bool SetFields(const std::vector<DLString>& fields) override;
  bool IsEqual(const IRedactionListItem& other) const override;

  DLString address;
};

// Area code, exchange, line number: 3, 3 and 4 digits.
class RedactionListUSPhoneNumberItem final : public IRedactionListItem {
 public:
  // "(555) 123-4567"; without the area code part while the area code is empty.
  DLString GetDisplayText() const override;
  void GetFields(std::vector<DLString>& fields) const override;
  bool SetFields(const std::vector<DLString>& fields) override;
  bool IsEqual(const IRedactionListItem& other) const override;

  DLString areaCode, exchange, lineNumber;
};

// Exactly `length` characters, all of them ASCII digits.
bool IsDigitGroup(const DLString& text, int length);

}  // namespace OXU
