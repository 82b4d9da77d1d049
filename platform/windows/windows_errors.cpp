/*
 * Sorts Windows system error codes into the program's RuntimeError values with one stateless
 * switch, in which related system codes share a result and a code without a case of its own falls
 * to deviceIo.
 */
#include "platform/windows/windows_errors.h"

#include <windows.h>

#include "platform/file_system.h"

namespace travex::platform {

namespace {
constexpr std::uint32_t diskQuotaExceeded = 1295;  // ERROR_DISK_QUOTA_EXCEEDED, not in every SDK
}  // namespace

// The caller hands in the code itself; nothing here asks Windows for the last error.
RuntimeError runtimeErrorFromWindowsError(std::uint32_t error) {
  switch (error) {
    case ERROR_SUCCESS: return RuntimeError::none;
    case ERROR_FILE_NOT_FOUND: return RuntimeError::fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY: return RuntimeError::pathNotFound;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_NO_UNICODE_TRANSLATION: return RuntimeError::badFileName;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_CURRENT_DIRECTORY:
    case ERROR_DELETE_PENDING: return RuntimeError::pathFileAccess;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    // As a case label this constant has to differ from the other labels, since two equal ones do
    // not compile.
    case diskQuotaExceeded:
    case ERROR_FILE_TOO_LARGE: return RuntimeError::diskFull;
    case ERROR_NOT_READY:
    case ERROR_NO_MEDIA_IN_DRIVE:
    case ERROR_DEV_NOT_EXIST: return RuntimeError::diskNotReady;
    case ERROR_TOO_MANY_OPEN_FILES: return RuntimeError::tooManyFiles;
    case ERROR_INVALID_HANDLE: return RuntimeError::badFileNameOrNumber;
    case ERROR_HANDLE_EOF: return RuntimeError::inputPastEnd;
    // Success returned above, so 0 does not end up here as a device error.
    default: return RuntimeError::deviceIo;
  }
}

}  // namespace travex::platform
