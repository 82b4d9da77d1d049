#include "platform/program_arguments.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>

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
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) files.push_back(folder + wideToUtf8(found.cFileName));
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  if (files.empty()) return {name};
  std::sort(files.begin(), files.end());
  return files;
}

Utf8Output::Utf8Output() : previous_(::GetConsoleOutputCP()) {
  if (previous_ != 0) ::SetConsoleOutputCP(CP_UTF8);
}

Utf8Output::~Utf8Output() {
  if (previous_ != 0) ::SetConsoleOutputCP(previous_);
}

}  // namespace travex::platform
