#include "platform/file_system.h"

#include <cerrno>

namespace travex::platform {

std::string_view standardErrorText(int code) {
  switch (code) {
    case runtimeError::badFileNameOrNumber: return "Bad file name or number";
    case runtimeError::fileNotFound: return "File not found";
    case runtimeError::deviceIo: return "Device I/O error";
    case runtimeError::diskFull: return "Disk full";
    case runtimeError::inputPastEnd: return "Input past end of file";
    case runtimeError::badFileName: return "Bad file name";
    case runtimeError::tooManyFiles: return "Too many files";
    case runtimeError::diskNotReady: return "Disk not ready";
    case runtimeError::pathFileAccess: return "Path/File access error";
    case runtimeError::pathNotFound: return "Path not found";
    default: return "Unprintable error";
  }
}

int runtimeErrorFromErrno(int err) {
  switch (err) {
    case 0: return runtimeError::none;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return runtimeError::badFileName;
    case EBADF: return runtimeError::badFileNameOrNumber;
    case ENOENT: return runtimeError::fileNotFound;
    case ENOTDIR:
    case ELOOP: return runtimeError::pathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY: return runtimeError::pathFileAccess;
    case ENOSPC:
    case EFBIG:
#if defined(EDQUOT)
    case EDQUOT:
#endif
      return runtimeError::diskFull;
#if defined(ENOMEDIUM)
    case ENOMEDIUM:
#endif
    case ENXIO:
    case ENODEV: return runtimeError::diskNotReady;
    case EMFILE:
    case ENFILE: return runtimeError::tooManyFiles;
    default: return runtimeError::deviceIo;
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
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '/') c = '\\';
  }
#endif
  return key;
}

}  // namespace travex::platform
