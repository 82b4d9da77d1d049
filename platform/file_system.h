// The file layer: open by name, sequential reading and writing, delete,
// rename and close. Every failure is one of the program's run-time error
// codes (below), never an exception.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace travex::platform {

// Run-time error codes, by their standard meaning.
namespace runtimeError {
inline constexpr int none = 0;
inline constexpr int badFileNameOrNumber = 52;  // "Bad file name or number"
inline constexpr int fileNotFound = 53;         // "File not found"
inline constexpr int deviceIo = 57;             // "Device I/O error"
inline constexpr int diskFull = 61;             // "Disk full"
inline constexpr int inputPastEnd = 62;         // "Input past end of file"
inline constexpr int badFileName = 64;          // "Bad file name"
inline constexpr int tooManyFiles = 67;         // "Too many files"
inline constexpr int diskNotReady = 71;         // "Disk not ready"
inline constexpr int pathFileAccess = 75;       // "Path/File access error"
inline constexpr int pathNotFound = 76;         // "Path not found"
}  // namespace runtimeError

// The standard text of a run-time error code ("File not found", ...).
std::string_view standardErrorText(int code);

// Maps an errno value onto a run-time error code by its standard meaning:
// a name the file system refuses 64, no such file 53, no such directory 76,
// access refused / read-only file system / a directory given as a file 75,
// no space or file-size limit 61, no medium or device 71, anything else 57.
int runtimeErrorFromErrno(int err);

enum class OpenMode {
  read,             // text input; the file must exist
  write,            // output, created or emptied
  readWriteBinary,  // binary read/write, created empty when missing
};

class File {
 public:
  virtual ~File() = default;
  // Writes all bytes or fails; returns 0 or a run-time error code.
  virtual int write(std::string_view bytes) = 0;
  // Reads up to `capacity` bytes into `buffer`; `got` is 0 at the end of the
  // file. Returns 0 or a run-time error code.
  virtual int read(char* buffer, std::size_t capacity, std::size_t& got) = 0;
  // Closes the file; returns 0 or a run-time error code (a failed flush).
  virtual int close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // On success `file` holds the open file and the result is 0.
  virtual int open(const std::string& path, OpenMode mode, std::unique_ptr<File>& file) = 0;
  virtual int remove(const std::string& path) = 0;
  // Puts `from` in the place of `to`, replacing it in one step.
  virtual int rename(const std::string& from, const std::string& to) = 0;
};

// The path of a name as the user typed it: "\" is the path separator the
// user types, so "DATI\PONTE1" names PONTE1 in the folder DATI. On Windows
// the name is the path as it stands ("\" and "C:" are the system's own).
std::string hostPath(std::string_view typedName);

}  // namespace travex::platform

#include <functional>

namespace travex::platform {

// How a file operation reports a failure it cannot resolve itself: the
// program's one file-error handler, or a recorder in tests. It returns when
// the run goes on with the next operation.
using FileErrorReporter = std::function<void(int code)>;

}  // namespace travex::platform
