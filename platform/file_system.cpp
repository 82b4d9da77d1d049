/*
 * Translates between the system's terms and the program's: errno values into run-time error codes,
 * codes into their texts, and typed names into host paths and comparison keys. These functions
 * touch no file and keep no state.
 */
#include "platform/file_system.h"

#include <cerrno>
#include <ostream>

namespace travex::platform {

std::ostream& operator<<(std::ostream& out, RuntimeError code) { return out << errorNumber(code); }

std::string_view standardErrorText(RuntimeError code) {
  using enum RuntimeError;
  switch (code) {
    case badFileNameOrNumber: return "Bad file name or number";
    case fileNotFound: return "File not found";
    case deviceIo: return "Device I/O error";
    case diskFull: return "Disk full";
    case inputPastEnd: return "Input past end of file";
    case badFileName: return "Bad file name";
    case tooManyFiles: return "Too many files";
    case diskNotReady: return "Disk not ready";
    case pathFileAccess: return "Path/File access error";
    case pathNotFound: return "Path not found";
    // Success (`none`) ends here too, so callers test for it before they ask for a text.
    default: return "Unprintable error";
  }
}

RuntimeError runtimeErrorFromErrno(int err) {
  using enum RuntimeError;
  switch (err) {
    case 0: return none;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return badFileName;
    case EBADF: return badFileNameOrNumber;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ELOOP: return pathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY: return pathFileAccess;
    case ENOSPC:
    case EFBIG:
#if defined(EDQUOT)
    // EDQUOT, like ENOMEDIUM below, is not defined on every system, hence the guards.
    case EDQUOT:
#endif
      return diskFull;
#if defined(ENOMEDIUM)
    case ENOMEDIUM:
#endif
    case ENXIO:
    case ENODEV: return diskNotReady;
    case EMFILE:
    case ENFILE: return tooManyFiles;
    // Errors without a case of their own, such as EIO or ENOMEM, count as device errors.
    default: return deviceIo;
  }
}

std::string hostPath(std::string_view typedName) {
  std::string path(typedName);
#if !defined(_WIN32)
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
#endif
  return path;
}

std::string sameFileKey(std::string_view path) {
  std::string key(path);
#if defined(_WIN32)
  for (char& c : key) {
    // ASCII ranges are compared directly, so the key does not depend on the locale and bytes past
    // 0x7F stay as they are.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '/') c = '\\';
  }
#endif
  return key;
}

}  // namespace travex::platform
