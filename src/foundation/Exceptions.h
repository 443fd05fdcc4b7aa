// The exception family of the object models that persist themselves as XML and of the GUID and
// time conversions. what() is the category; the function that threw and a wide message travel
// with it.
#pragma once

#include <stdexcept>
#include <string>

namespace OXU::System {

class base_exception : public std::runtime_error {
 public:
  base_exception(const char* category, std::string where, std::u16string message);
  ~base_exception() override;

  const std::string& where() const { return where_; }
  const std::u16string& message() const { return message_; }

 private:
  std::string where_;
  std::u16string message_;
};

class argument_null_exception : public base_exception {
 public:
  argument_null_exception(std::string where, std::u16string message);
};

class xml_exception : public base_exception {
 public:
  xml_exception(std::string where, std::u16string message);
};

class argument_range_exception : public base_exception {
 public:
  argument_range_exception(std::string where, std::u16string message);
};

class invalid_operation_exception : public base_exception {
 public:
  invalid_operation_exception(std::string where, std::u16string message);
};

// Message: "<name> out of range; must be between 0...<highest>".
template <typename Index>
class index_out_of_range_exception : public base_exception {
 public:
  index_out_of_range_exception(std::string where, const std::u16string& indexName,
                               Index highest)
      : base_exception("index-out-of-range", std::move(where), MakeMessage(indexName, highest)) {}

 private:
  static std::u16string MakeMessage(const std::u16string& indexName, Index highest) {
    std::string digits = std::to_string(highest);
    return indexName + u" out of range; " + u"must be between " + u"0" + u"..." +
           std::u16string(digits.begin(), digits.end());
  }
};

}  // namespace OXU::System
