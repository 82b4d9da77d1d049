// The file layer: open by name, sequential reading and writing, delete,
// rename and close, and the replacement of a file in one step. Every failure
// is one of the program's run-time error codes (below), never an exception.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace travex::platform {

// Run-time error codes, by their standard meaning; `none` is success.
enum class RuntimeError : int {
  none = 0,
  badFileNameOrNumber = 52,  // "Bad file name or number"
  fileNotFound = 53,         // "File not found"
  deviceIo = 57,             // "Device I/O error"
  diskFull = 61,             // "Disk full"
  inputPastEnd = 62,         // "Input past end of file"
  badFileName = 64,          // "Bad file name"
  tooManyFiles = 67,         // "Too many files"
  diskNotReady = 71,         // "Disk not ready"
  pathFileAccess = 75,       // "Path/File access error"
  pathNotFound = 76,         // "Path not found"
};

// The number of a code, as its standard table gives it.
constexpr int errorNumber(RuntimeError code) { return static_cast<int>(code); }

// Writes the number of a code (what a test shows when a code differs).
std::ostream& operator<<(std::ostream& out, RuntimeError code);

// The standard text of a run-time error code ("File not found", ...);
// "Unprintable error" for a number the table does not hold.
std::string_view standardErrorText(RuntimeError code);

// Maps an errno value onto a run-time error code by its standard meaning:
// a name the file system refuses 64, no such file 53, no such directory 76,
// access refused / read-only file system / a directory given as a file 75,
// no space or file-size limit 61, no medium or device 71, anything else 57.
RuntimeError runtimeErrorFromErrno(int err);

enum class OpenMode {
  read,             // text input; the file must exist
  write,            // output, created or emptied
  readWriteBinary,  // binary read/write, created empty when missing
  // As readWriteBinary, but a file that this open created is removed again
  // when it is closed (or the File destroyed): it shows whether the file can
  // be made and leaves none behind.
  testReadWrite,
};

class File {
 public:
  virtual ~File() = default;
  // Writes all bytes or fails; returns none or a run-time error code.
  virtual RuntimeError write(std::string_view bytes) = 0;
  // Reads up to `capacity` bytes into `buffer`; `got` is 0 at the end of the
  // file. Returns none or a run-time error code.
  virtual RuntimeError read(char* buffer, std::size_t capacity, std::size_t& got) = 0;
  // Closes the file; returns none or a run-time error code (a failed flush).
  virtual RuntimeError close() = 0;
};

// A file written in the place of another and put there in one step. The
// bytes go, as given, to a temporary file of its own beside the final name,
// created exclusively; commit() renames it into place, so that the final
// name always holds either the old file, as it was, or the whole new one.
// Read and close do not apply: read() gives "Bad file name or number", and
// close() abandons. Destroying a replacement that was not committed
// abandons it too.
class Replacement : public File {
 public:
  // Closes the temporary and renames it over the final name. A durable
  // replacement syncs the file to the disk before the rename and the folder
  // after it. Returns none, or the code of the failure, after which the
  // temporary is removed and the final name is as it was. Once only.
  virtual RuntimeError commit() = 0;
  // Closes and removes the temporary; the final name is not touched.
  virtual void abandon() = 0;

  RuntimeError read(char*, std::size_t, std::size_t& got) final {
    got = 0;
    return RuntimeError::badFileNameOrNumber;
  }
  RuntimeError close() final {
    if (done_) return RuntimeError::badFileNameOrNumber;
    abandon();
    return RuntimeError::none;
  }

 protected:
  bool done_ = false;  // committed or abandoned: set by commit() and abandon()
};

enum class Durability {
  none,    // a drawing: it can always be drawn again from its data file
  synced,  // a beam data file: what the user typed
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // On success `file` holds the open file and the result is none.
  virtual RuntimeError open(const std::string& path, OpenMode mode, std::unique_ptr<File>& file) = 0;
  // Starts the replacement of `path`, on success held by `file` (result none).
  // The temporary is named ".<final name>.<6 random characters>.tmp" in the
  // final folder (platform/temporary_name.h) and made as a new file of the
  // user: never through a link, never over a file that is there. It is held
  // while it is written, up to its rename or removal (an advisory lock on
  // POSIX; on Windows opened without delete sharing), and before it is made
  // the temporaries of the same final name that no running program holds,
  // the leftovers of killed runs, are removed; one held is never touched. When `path` is a symbolic link, the
  // file it points to is the one replaced, in its own folder, and the link
  // stays; but a link is followed only by the kernel's rule for links in
  // sticky world-writable folders (the folder is not one, or the link is the
  // user's own or the folder owner's), and a dangling link not at all: such
  // a name is refused ("Path/File access error") before anything is made,
  // here and by every open for writing. A replaced file keeps its
  // permission bits. An existing file that may not be written, or a
  // folder, is refused ("Path/File access error") before anything is made.
  virtual RuntimeError replace(const std::string& path, Durability durability, std::unique_ptr<Replacement>& file) = 0;
  virtual RuntimeError remove(const std::string& path) = 0;
  // Puts `from` in the place of `to`, replacing it in one step.
  virtual RuntimeError rename(const std::string& from, const std::string& to) = 0;
};

// The path of a name as the user typed it: "\" is the path separator the
// user types, so "DATI\PONTE1" names PONTE1 in the folder DATI. On Windows
// the name is the path as it stands ("\" and "C:" are the system's own).
std::string hostPath(std::string_view typedName);

// What is left of a host path when the spellings that name one file on this
// system are made one: on Windows, where names ignore case and take "/" for
// "\\", the ASCII letters in lower case and every "/" a "\\"; elsewhere the
// path itself. Two paths with different keys may still be one file (links,
// "." and "..").
std::string sameFileKey(std::string_view path);

}  // namespace travex::platform

#include <functional>

namespace travex::platform {

// How a file operation reports a failure it cannot resolve itself: the
// program's one file-error handler, or a recorder in tests. It returns when
// the run goes on with the next operation.
using FileErrorReporter = std::function<void(RuntimeError code)>;

}  // namespace travex::platform
