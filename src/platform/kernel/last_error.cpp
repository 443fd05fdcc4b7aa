/*
 * Holds one error code for each thread and turns errno values into such codes, so that a failed
 * system call is reported the way Windows callers expect.
 */
#include "platform/kernel/last_error.h"

#include <cerrno>

namespace {
thread_local DWORD t_lastError = ERROR_SUCCESS;
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD code) { t_lastError = code; }

namespace kernel {

DWORD ErrorFromErrno(int error) {
  switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EIO: return ERROR_WRITE_FAULT;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_INSUFFICIENT_BUFFER;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EFBIG:
    case EOVERFLOW: return ERROR_FILE_TOO_LARGE;
    default: return ERROR_ACCESS_DENIED;
  }
}

BOOL FailWithErrno() {
  // errno is read here first, so call this straight after the failing call: a close or another
  // library call in between may replace the value.
  SetLastError(ErrorFromErrno(errno));
  return FALSE;
}

}  // namespace kernel
