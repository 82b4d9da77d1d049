// The file layer on Windows: names as typed (UTF-8) given to the system as
// UTF-16, failures mapped by their standard meaning, a file replaced in one
// step with MoveFileExW from a unique temporary made exclusively beside it.
#include "platform/real_file_system.h"

#include <windows.h>

#include <array>
#include <chrono>
#include <mutex>
#include <random>

#include "platform/windows/device_names.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_errors.h"

namespace travex::platform {
namespace {

RuntimeError lastError() { return runtimeErrorFromWindowsError(::GetLastError()); }

// The files open for writing, the temporaries of replacements and the files
// a test-open made, for removeUnfinishedFiles, which the stop handler calls
// on a thread of its own; the lock is held only briefly. Every such file is
// opened with FILE_SHARE_DELETE, so that it can be deleted while open.
constexpr std::size_t unfinishedCapacity = 8;
std::mutex unfinishedLock;
std::array<std::wstring, unfinishedCapacity> unfinished;

int noteUnfinished(const std::wstring& path) {
  const std::lock_guard<std::mutex> hold(unfinishedLock);
  for (std::size_t i = 0; i < unfinished.size(); ++i) {
    if (unfinished[i].empty()) {
      unfinished[i] = path;
      return static_cast<int>(i);
    }
  }
  return -1;
}

void forgetUnfinished(int slot) {
  if (slot < 0) return;
  const std::lock_guard<std::mutex> hold(unfinishedLock);
  unfinished[static_cast<std::size_t>(slot)].clear();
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

class WindowsReplacement : public Replacement {
 public:
  WindowsReplacement(HANDLE handle, std::wstring temporary, std::wstring target, Durability durability)
      : handle_(handle),
        slot_(noteUnfinished(temporary)),
        temporary_(std::move(temporary)),
        target_(std::move(target)),
        durability_(durability) {}
  ~WindowsReplacement() override { abandon(); }

  RuntimeError write(std::string_view bytes) override {
    return done_ ? RuntimeError::badFileNameOrNumber : writeAll(handle_, bytes);
  }

  // The data reach the disk first when they must (FlushFileBuffers), then
  // MoveFileExW puts the temporary in the place of the old file, the move
  // itself written through before it returns.
  RuntimeError commit() override {
    if (done_) return RuntimeError::badFileNameOrNumber;
    RuntimeError failed = RuntimeError::none;
    if (durability_ == Durability::synced && !::FlushFileBuffers(handle_)) failed = lastError();
    if (!closeHandle() && failed == RuntimeError::none) failed = lastError();
    if (failed == RuntimeError::none &&
        !::MoveFileExW(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      failed = lastError();
    }
    if (failed != RuntimeError::none) {
      abandon();
      return failed;
    }
    done_ = true;
    forgetUnfinished(slot_);
    slot_ = -1;
    return RuntimeError::none;
  }

  void abandon() override {
    if (done_) return;
    done_ = true;
    closeHandle();
    ::DeleteFileW(temporary_.c_str());
    forgetUnfinished(slot_);
    slot_ = -1;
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
  std::wstring temporary_;
  std::wstring target_;
  Durability durability_;
};

// Six characters of a temporary's name, different in every run and call.
std::wstring randomCharacters() {
  static constexpr wchar_t alphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937_64 engine = [] {
    std::uint64_t seed = static_cast<std::uint64_t>(::GetCurrentProcessId()) << 32;
    seed ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    seed ^= static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    try {
      std::random_device device;
      seed ^= (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (...) {
      // The clocks and the process number alone.
    }
    return std::mt19937_64(seed);
  }();
  std::wstring text(6, L' ');
  for (wchar_t& c : text) c = alphabet[engine() % (sizeof alphabet / sizeof alphabet[0] - 1)];
  return text;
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
  file = std::make_unique<WindowsFile>(handle, unfinishedFile ? noteUnfinished(name) : -1);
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
  // A name that is taken, by a file or a stale temporary, is passed over.
  constexpr int attempts = 100;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    std::wstring temporary = folder + L"." + base + L"." + randomCharacters() + L".tmp";
    HANDLE handle = openHandle(temporary, GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE, CREATE_NEW);
    if (handle != INVALID_HANDLE_VALUE) {
      file = std::make_unique<WindowsReplacement>(handle, std::move(temporary), std::move(target), durability);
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
  for (std::wstring& path : unfinished) {
    if (path.empty()) continue;
    ::DeleteFileW(path.c_str());
    path.clear();
  }
}

}  // namespace travex::platform
