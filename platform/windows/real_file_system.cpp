// The file layer on Windows: names as typed (UTF-8) given to the system as
// UTF-16, failures mapped by their standard meaning, a file replaced in one
// step from a unique temporary made exclusively beside it, held (open
// without delete sharing) until it is renamed over the final name through
// its own handle.
#include "platform/real_file_system.h"

#include <windows.h>

#include <array>
#include <cstring>
#include <optional>
#include <vector>
#include <mutex>

#include "platform/temporary_name.h"
#include "platform/windows/device_names.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_errors.h"

namespace travex::platform {
namespace {

RuntimeError lastError() { return runtimeErrorFromWindowsError(::GetLastError()); }

// The files open for writing, the temporaries of replacements and the files
// a test-open made, for removeUnfinishedFiles, which the stop handler calls
// on a thread of its own; the lock is held only briefly. A file open for
// writing is opened with FILE_SHARE_DELETE and deleted by its name; a
// temporary, which no other program may delete while it is written, is
// marked for deletion through its own handle.
constexpr std::size_t unfinishedCapacity = 8;
struct Unfinished {
  std::wstring path;                 // a file deleted by its name, or
  HANDLE held = INVALID_HANDLE_VALUE;  // a temporary deleted through its handle
  bool used() const { return !path.empty() || held != INVALID_HANDLE_VALUE; }
};
std::mutex unfinishedLock;
std::array<Unfinished, unfinishedCapacity> unfinished;

int noteUnfinished(Unfinished entry) {
  const std::lock_guard<std::mutex> hold(unfinishedLock);
  for (std::size_t i = 0; i < unfinished.size(); ++i) {
    if (!unfinished[i].used()) {
      unfinished[i] = std::move(entry);
      return static_cast<int>(i);
    }
  }
  return -1;
}

// With unfinishedLock held.
void forgetHeld(int slot) {
  if (slot >= 0) unfinished[static_cast<std::size_t>(slot)] = Unfinished{};
}

void forgetUnfinished(int slot) {
  if (slot < 0) return;
  const std::lock_guard<std::mutex> hold(unfinishedLock);
  forgetHeld(slot);
}

// The file open through `handle` goes when its last handle is closed.
bool markForDeletion(HANDLE handle) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  return ::SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

// The UTF-16 name of a path, or the reason it has none.
RuntimeError systemName(const std::string& path, std::wstring& wide) {
  if (path.empty() || namesReservedDevice(path)) return RuntimeError::badFileName;
  std::optional<std::wstring> converted = utf8ToWide(path);
  if (!converted) return RuntimeError::badFileName;
  wide = std::move(*converted);
  return RuntimeError::none;
}

RuntimeError writeAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD piece = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    DWORD done = 0;
    if (!::WriteFile(handle, bytes.data(), piece, &done, nullptr)) return lastError();
    if (done == 0) return RuntimeError::deviceIo;
    bytes.remove_prefix(done);
  }
  return RuntimeError::none;
}

class WindowsFile : public File {
 public:
  // `slot` is the file's entry among the unfinished files, or -1.
  WindowsFile(HANDLE handle, int slot) : handle_(handle), slot_(slot) {}
  ~WindowsFile() override { close(); }

  RuntimeError write(std::string_view bytes) override {
    if (handle_ == INVALID_HANDLE_VALUE) return RuntimeError::badFileNameOrNumber;
    return writeAll(handle_, bytes);
  }

  RuntimeError read(char* buffer, std::size_t capacity, std::size_t& got) override {
    got = 0;
    if (handle_ == INVALID_HANDLE_VALUE) return RuntimeError::badFileNameOrNumber;
    const DWORD wanted = capacity > (1u << 30) ? (1u << 30) : static_cast<DWORD>(capacity);
    DWORD done = 0;
    if (!::ReadFile(handle_, buffer, wanted, &done, nullptr)) {
      return ::GetLastError() == ERROR_HANDLE_EOF ? RuntimeError::none : lastError();
    }
    got = done;
    return RuntimeError::none;
  }

  RuntimeError close() override {
    if (handle_ == INVALID_HANDLE_VALUE) return RuntimeError::badFileNameOrNumber;
    const RuntimeError result = ::CloseHandle(handle_) ? RuntimeError::none : lastError();
    handle_ = INVALID_HANDLE_VALUE;
    forgetUnfinished(slot_);
    slot_ = -1;
    return result;
  }

 private:
  HANDLE handle_;
  int slot_;
};

// Renames the file open through `handle` to `target`, replacing a file
// there: the temporary never has to be closed (and so let go) before it is
// in place. The name is given as its full path, as the system's
// documentation of the rename asks (a relative one would be taken relative
// to the current folder, not to the file's own).
bool renameHeld(HANDLE handle, const std::wstring& target) {
  const DWORD size = ::GetFullPathNameW(target.c_str(), 0, nullptr, nullptr);
  if (size == 0) return false;
  std::wstring name(size, L'\0');
  const DWORD written = ::GetFullPathNameW(target.c_str(), size, name.data(), nullptr);
  if (written == 0 || written >= size) return false;
  name.resize(written);
  const std::size_t nameBytes = name.size() * sizeof(wchar_t);
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = TRUE;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(nameBytes);
  std::memcpy(rename->FileName, name.data(), nameBytes);
  return ::SetFileInformationByHandle(handle, FileRenameInfo, rename, static_cast<DWORD>(buffer.size())) != 0;
}

class WindowsReplacement : public Replacement {
 public:
  WindowsReplacement(HANDLE handle, std::wstring target, Durability durability)
      : handle_(handle),
        slot_(noteUnfinished(Unfinished{{}, handle})),
        target_(std::move(target)),
        durability_(durability) {}
  ~WindowsReplacement() override { abandon(); }

  RuntimeError write(std::string_view bytes) override {
    return done_ ? RuntimeError::badFileNameOrNumber : writeAll(handle_, bytes);
  }

  // The data reach the disk first when they must (FlushFileBuffers), then
  // the temporary is renamed over the old file through its own handle, and
  // with a durable replacement the rename is flushed too.
  RuntimeError commit() override {
    if (done_) return RuntimeError::badFileNameOrNumber;
    RuntimeError failed = RuntimeError::none;
    if (durability_ == Durability::synced && !::FlushFileBuffers(handle_)) failed = lastError();
    if (failed == RuntimeError::none) {
      // The stop handler finds the entry gone once the file is in place,
      // never a handle to the new file.
      const std::lock_guard<std::mutex> hold(unfinishedLock);
      if (renameHeld(handle_, target_)) {
        forgetHeld(slot_);
        slot_ = -1;
      } else {
        failed = lastError();
      }
    }
    if (failed != RuntimeError::none) {
      abandon();
      return failed;
    }
    done_ = true;
    if (durability_ == Durability::synced) ::FlushFileBuffers(handle_);
    if (!closeHandle()) return lastError();
    return RuntimeError::none;
  }

  void abandon() override {
    if (done_) return;
    done_ = true;
    markForDeletion(handle_);
    forgetUnfinished(slot_);
    slot_ = -1;
    closeHandle();
  }

 private:
  bool closeHandle() {
    if (handle_ == INVALID_HANDLE_VALUE) return true;
    const bool closed = ::CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

  HANDLE handle_;
  int slot_;
  std::wstring target_;
  Durability durability_;
};

// Removes from `folder` the temporaries of the file named `base` that no
// running program holds: those a killed program left. A temporary being
// written is open without delete sharing, so that its deletion fails; a
// folder or a link merely named like one is left alone. Names are compared
// as the system compares them, ignoring case.
void sweepTemporaries(const std::wstring& folder, const std::wstring& base) {
  WIN32_FIND_DATAW found;
  const std::wstring pattern = folder + L"." + base + L".*.tmp";
  HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  const std::string finalKey = sameFileKey(wideToUtf8(base));
  do {
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
    if (!isTemporaryNameFor(sameFileKey(wideToUtf8(found.cFileName)), finalKey)) continue;
    ::DeleteFileW((folder + found.cFileName).c_str());
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

HANDLE openHandle(const std::wstring& name, DWORD access, DWORD share, DWORD creation, DWORD flags = 0) {
  return ::CreateFileW(name.c_str(), access, share, nullptr, creation, FILE_ATTRIBUTE_NORMAL | flags, nullptr);
}

}  // namespace

RealFileSystem::RealFileSystem() = default;

RuntimeError RealFileSystem::open(const std::string& path, OpenMode mode, std::unique_ptr<File>& file) {
  std::wstring name;
  if (const RuntimeError refused = systemName(path, name); refused != RuntimeError::none) return refused;
  constexpr DWORD readWrite = GENERIC_READ | GENERIC_WRITE;
  constexpr DWORD shareDeletable = FILE_SHARE_READ | FILE_SHARE_DELETE;
  HANDLE handle = INVALID_HANDLE_VALUE;
  bool unfinishedFile = mode != OpenMode::read;
  switch (mode) {
    case OpenMode::read: handle = openHandle(name, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING); break;
    case OpenMode::write: handle = openHandle(name, GENERIC_WRITE | DELETE, shareDeletable, CREATE_ALWAYS); break;
    case OpenMode::readWriteBinary: handle = openHandle(name, readWrite | DELETE, shareDeletable, OPEN_ALWAYS); break;
    case OpenMode::testReadWrite:
      // An existing file is left as it is; a missing one is made only
      // exclusively, and goes again at the close whatever happens.
      handle = openHandle(name, readWrite, FILE_SHARE_READ, OPEN_EXISTING);
      unfinishedFile = false;
      if (handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_NOT_FOUND) {
        handle = openHandle(name, readWrite | DELETE, shareDeletable, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE);
        if (handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_EXISTS) {
          handle = openHandle(name, readWrite, FILE_SHARE_READ, OPEN_EXISTING);
        }
      }
      break;
  }
  if (handle == INVALID_HANDLE_VALUE) return lastError();
  // Only a file on a disk: a device or a pipe could wait or give bytes for ever.
  if (::GetFileType(handle) != FILE_TYPE_DISK) {
    ::CloseHandle(handle);
    return RuntimeError::pathFileAccess;
  }
  file = std::make_unique<WindowsFile>(handle, unfinishedFile ? noteUnfinished(Unfinished{name}) : -1);
  return RuntimeError::none;
}

RuntimeError RealFileSystem::replace(const std::string& path, Durability durability,
                                     std::unique_ptr<Replacement>& file) {
  std::wstring target;
  if (const RuntimeError refused = systemName(path, target); refused != RuntimeError::none) return refused;
  // An existing file is replaced only where it could be written: a folder
  // or a read-only file keeps its place.
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return RuntimeError::pathFileAccess;
  } else if (const DWORD error = ::GetLastError(); error != ERROR_FILE_NOT_FOUND) {
    return runtimeErrorFromWindowsError(error);
  }
  const std::size_t slash = target.find_last_of(L"\\/:");
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
  const std::wstring base = slash == std::wstring::npos ? target : target.substr(slash + 1);
  const std::string finalName = wideToUtf8(base);
  // What killed runs left of this name goes first.
  sweepTemporaries(folder, base);
  // A name that is taken, by a file or a temporary of another run, is
  // passed over. The temporary is shared for reading only: no other
  // program can delete it while it is written.
  constexpr int attempts = 100;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    std::optional<std::wstring> name = utf8ToWide(temporaryNameFor(finalName, ::GetCurrentProcessId()));
    if (!name) return RuntimeError::badFileName;
    HANDLE handle = openHandle(folder + *name, GENERIC_WRITE | DELETE, FILE_SHARE_READ, CREATE_NEW);
    if (handle != INVALID_HANDLE_VALUE) {
      file = std::make_unique<WindowsReplacement>(handle, std::move(target), durability);
      return RuntimeError::none;
    }
    if (const DWORD error = ::GetLastError(); error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      return runtimeErrorFromWindowsError(error);
    }
  }
  return RuntimeError::pathFileAccess;
}

RuntimeError RealFileSystem::remove(const std::string& path) {
  std::wstring name;
  if (const RuntimeError refused = systemName(path, name); refused != RuntimeError::none) return refused;
  return ::DeleteFileW(name.c_str()) ? RuntimeError::none : lastError();
}

RuntimeError RealFileSystem::rename(const std::string& from, const std::string& to) {
  std::wstring source;
  std::wstring target;
  if (const RuntimeError refused = systemName(from, source); refused != RuntimeError::none) return refused;
  if (const RuntimeError refused = systemName(to, target); refused != RuntimeError::none) return refused;
  if (::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return RuntimeError::none;
  }
  return lastError();
}

void removeUnfinishedFiles() noexcept {
  const std::lock_guard<std::mutex> hold(unfinishedLock);
  for (Unfinished& entry : unfinished) {
    if (entry.held != INVALID_HANDLE_VALUE) {
      markForDeletion(entry.held);
    } else if (!entry.path.empty()) {
      ::DeleteFileW(entry.path.c_str());
    }
    entry = Unfinished{};
  }
}

}  // namespace travex::platform
