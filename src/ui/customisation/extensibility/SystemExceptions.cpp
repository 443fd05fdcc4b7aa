#include "ui/customisation/extensibility/SystemExceptions.h"

#include <array>
#include <cstdio>

#include "platform/kernel/last_error.h"

namespace OXU::System {

namespace {

struct SystemMessage {
  uint32_t code;
  const char16_t* text;
};

// The system message table of the codes this system reports.
constexpr std::array<SystemMessage, 22> kSystemMessages{{
    {ERROR_SUCCESS, u"The operation completed successfully."},
    {ERROR_FILE_NOT_FOUND, u"The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, u"The system cannot find the path specified."},
    {ERROR_TOO_MANY_OPEN_FILES, u"The system cannot open the file."},
    {ERROR_ACCESS_DENIED, u"Access is denied."},
    {ERROR_INVALID_HANDLE, u"The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, u"Not enough memory resources are available to process this command."},
    {ERROR_WRITE_FAULT, u"The system cannot write to the specified device."},
    {ERROR_READ_FAULT, u"The system cannot read from the specified device."},
    {ERROR_HANDLE_EOF, u"Reached the end of the file."},
    {ERROR_NETNAME_DELETED, u"The specified network name is no longer available."},
    {ERROR_FILE_EXISTS, u"The file exists."},
    {ERROR_INVALID_PARAMETER, u"The parameter is incorrect."},
    {ERROR_DISK_FULL, u"There is not enough space on the disk."},
    {ERROR_INSUFFICIENT_BUFFER, u"The data area passed to a system call is too small."},
    {ERROR_MOD_NOT_FOUND, u"The specified module could not be found."},
    {ERROR_PROC_NOT_FOUND, u"The specified procedure could not be found."},
    {ERROR_DIR_NOT_EMPTY, u"The directory is not empty."},
    {ERROR_ALREADY_EXISTS, u"Cannot create a file when that file already exists."},
    {ERROR_ENVVAR_NOT_FOUND, u"The system could not find the environment option that was entered."},
    {ERROR_FILENAME_EXCED_RANGE, u"The filename or extension is too long."},
    {ERROR_FILE_TOO_LARGE, u"The file size exceeds the limit allowed and cannot be saved."},
}};

// What a request for the text of a code without a message leaves as the last error; its own
// text is in the table below, so the search for a text ends there.
constexpr uint32_t kMessageNotFound = 317;
constexpr const char16_t* kMessageNotFoundText =
    u"The system cannot find message text for message number 0x#1 in the message file for #2.";

const char16_t* FindSystemMessage(uint32_t code) {
  for (const SystemMessage& message : kSystemMessages)
    if (message.code == code) return message.text;
  return code == kMessageNotFound ? kMessageNotFoundText : nullptr;
}

void TrimLineEnds(std::u16string& text) {
  while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
}

}  // namespace

std::u16string SystemErrorText(uint32_t code) {
  // A code without a text leads to the code the failed look-up reports, whose text exists; the
  // bound keeps the walk finite whatever the table holds.
  constexpr int kMaxLookups = 4;
  for (int lookup = 0; lookup < kMaxLookups; ++lookup) {
    if (const char16_t* text = FindSystemMessage(code)) {
      std::u16string result(text);
      TrimLineEnds(result);
      return result;
    }
    code = kMessageNotFound;
  }
  return {};
}

SystemException::SystemException(std::u16string where, uint32_t code)
    : BaseException(std::move(where), SystemErrorText(code)), m_code(code) {}

SystemException::SystemException(std::u16string where, const std::u16string& message,
                                 uint32_t code)
    : BaseException(std::move(where), message + u"; Error: " + SystemErrorText(code)),
      m_code(code) {}

}  // namespace OXU::System
