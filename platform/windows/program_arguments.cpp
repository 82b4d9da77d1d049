#include "platform/program_arguments.h"

#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstring>
#include <streambuf>

#include "platform/windows/wide_text.h"

namespace travex::platform {

std::vector<std::string> programArguments(int, char**) {
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(wideToUtf8(wide[i]));
  ::LocalFree(wide);
  return args;
}

std::vector<std::string> matchingFiles(const std::string& name) {
  const std::size_t folderEnd = name.find_last_of("\\/:") == std::string::npos ? 0 : name.find_last_of("\\/:") + 1;
  if (name.find_first_of("*?", folderEnd) == std::string::npos) return {name};
  const std::optional<std::wstring> pattern = utf8ToWide(name);
  if (!pattern) return {name};
  WIN32_FIND_DATAW found;
  HANDLE search = ::FindFirstFileExW(pattern->c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return {name};
  std::vector<std::string> files;
  const std::string folder = name.substr(0, folderEnd);
  // The search also matches a file by its short 8.3 name ("*.cad" finds
  // "A.cadx" as "A~1.CAD"): only long names that match are taken.
  const std::size_t wideFolderEnd = pattern->find_last_of(L"\\/:");
  const std::wstring lastPart = wideFolderEnd == std::wstring::npos ? *pattern : pattern->substr(wideFolderEnd + 1);
  do {
    const bool file = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    if (file && ::PathMatchSpecW(found.cFileName, lastPart.c_str())) files.push_back(folder + wideToUtf8(found.cFileName));
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  if (files.empty()) return {name};
  std::sort(files.begin(), files.end());
  return files;
}

namespace {

// A standard stream on Windows: text kept until a flush (or a full
// buffer), then written as UTF-16 to a console or as bytes to anything else.
// A character cut by the buffer's end waits for the rest.
class StandardStreamBuffer : public std::streambuf {
 public:
  explicit StandardStreamBuffer(DWORD which) : handle_(::GetStdHandle(which)) {
    DWORD mode = 0;
    console_ = handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr && ::GetConsoleMode(handle_, &mode) != 0;
    setp(buffer_, buffer_ + sizeof buffer_);
  }
  ~StandardStreamBuffer() override { sync(); }

 protected:
  int_type overflow(int_type ch) override {
    if (!send(false)) return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(ch);
      pbump(1);
    }
    return traits_type::not_eof(ch);
  }
  int sync() override { return send(true) ? 0 : -1; }

 private:
  // Sends what is whole; with `all` false a UTF-8 sequence cut at the end
  // stays for the next call.
  bool send(bool all) {
    std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    std::size_t whole = size;
    if (console_ && !all) {
      std::size_t start = size;
      while (start > 0 && size - start < 4 && (static_cast<unsigned char>(buffer_[start - 1]) & 0xC0) == 0x80) --start;
      if (start > 0 && static_cast<unsigned char>(buffer_[start - 1]) >= 0xC0) whole = start - 1;
    }
    bool ok = true;
    if (whole > 0 && handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr) {
      if (console_) {
        const std::optional<std::wstring> wide = utf8ToWide(std::string_view(buffer_, whole));
        const std::wstring text = wide ? *wide : std::wstring(buffer_, buffer_ + whole);
        DWORD done = 0;
        ok = ::WriteConsoleW(handle_, text.data(), static_cast<DWORD>(text.size()), &done, nullptr) != 0;
      } else {
        DWORD done = 0;
        ok = ::WriteFile(handle_, buffer_, static_cast<DWORD>(whole), &done, nullptr) != 0 && done == whole;
      }
    }
    std::memmove(buffer_, buffer_ + whole, size - whole);
    setp(buffer_, buffer_ + sizeof buffer_);
    pbump(static_cast<int>(size - whole));
    return ok;
  }

  HANDLE handle_;
  bool console_ = false;
  char buffer_[4096];
};

}  // namespace

std::ostream& standardOutput() {
  static StandardStreamBuffer buffer(STD_OUTPUT_HANDLE);
  static std::ostream stream(&buffer);
  return stream;
}

std::ostream& standardError() {
  static StandardStreamBuffer buffer(STD_ERROR_HANDLE);
  static std::ostream stream(&buffer);
  stream.setf(std::ios::unitbuf);
  return stream;
}

}  // namespace travex::platform
