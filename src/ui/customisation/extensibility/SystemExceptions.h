// The exceptions of the customisation documents. They are thrown by value, carry the qualified
// name of the operation that raised them and a wide message, and are caught as BaseException.
#pragma once

#include <cstdint>
#include <string>

namespace OXU::System {

class BaseException {
 public:
  BaseException(std::u16string where, std::u16string message)
      : m_where(std::move(where)), m_message(std::move(message)) {}
  virtual ~BaseException() = default;

  const std::u16string& Where() const { return m_where; }
  const std::u16string& Message() const { return m_message; }

 private:
  std::u16string m_where;
  std::u16string m_message;
};

class ArgumentNullException : public BaseException {
 public:
  using BaseException::BaseException;
};

class ArgumentRangeException : public BaseException {
 public:
  using BaseException::BaseException;
};

class InvalidOperationException : public BaseException {
 public:
  using BaseException::BaseException;
};

class NotSupportedException : public BaseException {
 public:
  using BaseException::BaseException;
};

class TypeException : public BaseException {
 public:
  using BaseException::BaseException;
};

// The number the XML reader gives its parse warnings.
constexpr int32_t kXmlExceptionCode = 31;

// The message is stored with one blank after it.
class XmlException : public BaseException {
 public:
  XmlException(std::u16string where, const std::u16string& message,
               int32_t code = kXmlExceptionCode)
      : BaseException(std::move(where), message + u" "), m_code(code) {}
  int32_t Code() const { return m_code; }

 private:
  int32_t m_code;
};

// The system's text of an error code; with a message, "message; Error: text".
class SystemException : public BaseException {
 public:
  SystemException(std::u16string where, uint32_t code);
  SystemException(std::u16string where, const std::u16string& message, uint32_t code);
  uint32_t Code() const { return m_code; }

 private:
  uint32_t m_code;
};

// The text the system gives for an error code, without trailing line ends.
std::u16string SystemErrorText(uint32_t code);

}  // namespace OXU::System
