// The file layer on Windows: names as typed (UTF-8) given to the system as
// UTF-16, failures mapped by their standard meaning, a file replaced in one
// step with MoveFileExW.
#include "platform/real_file_system.h"

#include <windows.h>

#include <array>
#include <mutex>

#include "platform/windows/device_names.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_errors.h"

namespace travex::platform {
namespace {

int lastError() { return runtimeErrorFromWindowsError(::GetLastError()); }

// The files open for writing, for removeUnfinishedFiles, which the stop
// handler calls on a thread of its own; the lock is held only briefly.
constexpr std::size_t unfinishedCapacity = 8;
std::mutex unfinishedLock;
std::array<HANDLE, unfinishedCapacity> unfinished{};

void noteUnfinished(HANDLE file) {
  const std::lock_guard<std::mutex> hold(unfinishedLock);
  for (HANDLE& slot : unfinished) {
    if (slot == nullptr) {
      slot = file;
      return;
    }
  }
}

void forgetUnfinished(HANDLE file) {
  const std::lock_guard<std::mutex> hold(unfinishedLock);
  for (HANDLE& slot : unfinished) {
    if (slot == file) slot = nullptr;
  }
}

class WindowsFile : public File {
 public:
  WindowsFile(HANDLE handle, bool written) : handle_(handle), written_(written) {
    if (written_) noteUnfinished(handle_);
  }
  ~WindowsFile() override { close(); }

  int write(std::string_view bytes) override {
    if (handle_ == INVALID_HANDLE_VALUE) return runtimeError::badFileNameOrNumber;
    while (!bytes.empty()) {
      const DWORD piece = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
      DWORD done = 0;
      if (!::WriteFile(handle_, bytes.data(), piece, &done, nullptr)) return lastError();
      if (done == 0) return runtimeError::deviceIo;
      bytes.remove_prefix(done);
    }
    return runtimeError::none;
  }

  int read(char* buffer, std::size_t capacity, std::size_t& got) override {
    got = 0;
    if (handle_ == INVALID_HANDLE_VALUE) return runtimeError::badFileNameOrNumber;
    const DWORD wanted = capacity > (1u << 30) ? (1u << 30) : static_cast<DWORD>(capacity);
    DWORD done = 0;
    if (!::ReadFile(handle_, buffer, wanted, &done, nullptr)) {
      return ::GetLastError() == ERROR_HANDLE_EOF ? runtimeError::none : lastError();
    }
    got = done;
    return runtimeError::none;
  }

  // A written file reaches the disk before it is closed, so that the step
  // that puts it in the place of the old one never leaves an empty file.
  int close() override {
    if (handle_ == INVALID_HANDLE_VALUE) return runtimeError::badFileNameOrNumber;
    int result = runtimeError::none;
    if (written_ && !::FlushFileBuffers(handle_)) result = lastError();
    forgetUnfinished(handle_);
    if (!::CloseHandle(handle_) && result == runtimeError::none) result = lastError();
    handle_ = INVALID_HANDLE_VALUE;
    return result;
  }

 private:
  HANDLE handle_;
  bool written_;
};

// The UTF-16 name of a path, or the reason it has none.
int systemName(const std::string& path, std::wstring& wide) {
  if (path.empty() || namesReservedDevice(path)) return runtimeError::badFileName;
  std::optional<std::wstring> converted = utf8ToWide(path);
  if (!converted) return runtimeError::badFileName;
  wide = std::move(*converted);
  return runtimeError::none;
}

}  // namespace

RealFileSystem::RealFileSystem() = default;

int RealFileSystem::open(const std::string& path, OpenMode mode, std::unique_ptr<File>& file) {
  std::wstring name;
  if (const int refused = systemName(path, name); refused != runtimeError::none) return refused;
  DWORD access = GENERIC_READ;
  DWORD creation = OPEN_EXISTING;
  DWORD share = FILE_SHARE_READ;
  switch (mode) {
    case OpenMode::read: break;
    case OpenMode::write:
      access = GENERIC_WRITE | DELETE;
      creation = CREATE_ALWAYS;
      share = FILE_SHARE_READ | FILE_SHARE_DELETE;
      break;
    case OpenMode::readWriteBinary:
      access = GENERIC_READ | GENERIC_WRITE | DELETE;
      creation = OPEN_ALWAYS;
      share = FILE_SHARE_READ | FILE_SHARE_DELETE;
      break;
  }
  HANDLE handle = ::CreateFileW(name.c_str(), access, share, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return lastError();
  // Only a file on a disk: a device or a pipe could wait or give bytes for ever.
  if (::GetFileType(handle) != FILE_TYPE_DISK) {
    ::CloseHandle(handle);
    return runtimeError::pathFileAccess;
  }
  file = std::make_unique<WindowsFile>(handle, mode != OpenMode::read);
  return runtimeError::none;
}

int RealFileSystem::remove(const std::string& path) {
  std::wstring name;
  if (const int refused = systemName(path, name); refused != runtimeError::none) return refused;
  return ::DeleteFileW(name.c_str()) ? runtimeError::none : lastError();
}

int RealFileSystem::rename(const std::string& from, const std::string& to) {
  std::wstring source;
  std::wstring target;
  if (const int refused = systemName(from, source); refused != runtimeError::none) return refused;
  if (const int refused = systemName(to, target); refused != runtimeError::none) return refused;
  if (::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return runtimeError::none;
  }
  return lastError();
}

void removeUnfinishedFiles() noexcept {
  const std::lock_guard<std::mutex> hold(unfinishedLock);
  for (HANDLE& slot : unfinished) {
    if (slot == nullptr) continue;
    FILE_DISPOSITION_INFO gone{};
    gone.DeleteFile = TRUE;
    ::SetFileInformationByHandle(slot, FileDispositionInfo, &gone, sizeof gone);
    slot = nullptr;
  }
}

}  // namespace travex::platform
