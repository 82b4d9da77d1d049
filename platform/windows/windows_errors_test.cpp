// The Windows system error codes as the program's run-time codes.
#include "platform/windows/windows_errors.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace travex::platform {
namespace {

// The expected codes are plain numbers compared through errorNumber, so both a wrong case in the
// switch and a changed number behind a RuntimeError value fail. ERROR_CRC, ERROR_NOT_ENOUGH_MEMORY
// and ERROR_GEN_FAILURE have no case in the switch and hold the default at 57.
TEST(RuntimeErrorFromWindowsError, MapsEachErrorByItsStandardMeaning) {
  const struct {
    DWORD error;
    int code;  // by number, as the standard table gives it
  } cases[] = {
      {ERROR_SUCCESS, 0},
      {ERROR_FILE_NOT_FOUND, 53},
      {ERROR_PATH_NOT_FOUND, 76},
      {ERROR_INVALID_DRIVE, 76},
      {ERROR_BAD_NETPATH, 76},
      {ERROR_BAD_NET_NAME, 76},
      {ERROR_DIRECTORY, 76},
      {ERROR_INVALID_NAME, 64},
      {ERROR_BAD_PATHNAME, 64},
      {ERROR_FILENAME_EXCED_RANGE, 64},
      {ERROR_ACCESS_DENIED, 75},
      {ERROR_SHARING_VIOLATION, 75},
      {ERROR_LOCK_VIOLATION, 75},
      {ERROR_WRITE_PROTECT, 75},
      {ERROR_DISK_FULL, 61},
      {ERROR_HANDLE_DISK_FULL, 61},
      {1295, 61},  // disk quota exceeded
      {ERROR_NOT_READY, 71},
      {ERROR_NO_MEDIA_IN_DRIVE, 71},
      {ERROR_TOO_MANY_OPEN_FILES, 67},
      {ERROR_INVALID_HANDLE, 52},
      {ERROR_HANDLE_EOF, 62},
      {ERROR_CRC, 57},
      {ERROR_NOT_ENOUGH_MEMORY, 57},
      {ERROR_GEN_FAILURE, 57},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, and the streamed system code tells which row
  // failed.
  for (const auto& c : cases)
    EXPECT_EQ(errorNumber(runtimeErrorFromWindowsError(c.error)), c.code) << "error " << c.error;
}

}  // namespace
}  // namespace travex::platform
