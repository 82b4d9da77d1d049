// Error codes of the file layer: the errno mapping, the standard texts and
// the typed name's path.
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace travex::platform {
namespace {

#if !defined(_WIN32)
// Several errno values share one code, so each is listed with the number expected. EIO, EXDEV and
// ENOMEM have no case in the mapping and show its fallback, 57.
TEST(RuntimeErrorFromErrno, MapsEachErrnoByItsStandardMeaning) {
  const struct {
    int err;
    int code;  // by number, as the standard table gives it
  } cases[] = {
      {0, 0},           {ENAMETOOLONG, 64}, {EINVAL, 64}, {EILSEQ, 64},  {EBADF, 52},   {ENOENT, 53},
      {ENOTDIR, 76},    {EACCES, 75},       {EPERM, 75},  {EROFS, 75},   {EISDIR, 75},  {ETXTBSY, 75},
      {ENOSPC, 61},     {EFBIG, 61},        {EDQUOT, 61}, {ENOMEDIUM, 71}, {ENXIO, 71}, {ENODEV, 71},
      {EMFILE, 67},     {ENFILE, 67},       {EIO, 57},    {EXDEV, 57},   {ENOMEM, 57},
  };
  // The errno is added to the message because the resulting code alone would not tell which row
  // failed.
  for (const auto& c : cases) EXPECT_EQ(errorNumber(runtimeErrorFromErrno(c.err)), c.code) << "errno " << c.err;
}
#endif

// 5 is no enumerator, yet the cast is valid because the enum has a fixed underlying type. Both 5
// and 0 must give the fallback text.
TEST(StandardErrorText, NamesEveryCodeOfTheFileLayer) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {52, "Bad file name or number"}, {53, "File not found"}, {57, "Device I/O error"}, {61, "Disk full"},
      {62, "Input past end of file"},  {64, "Bad file name"},  {67, "Too many files"},   {71, "Disk not ready"},
      {75, "Path/File access error"},  {76, "Path not found"}, {5, "Unprintable error"}, {0, "Unprintable error"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(standardErrorText(static_cast<RuntimeError>(c.code)), c.text) << "code " << c.code;
}

#if !defined(_WIN32)
TEST(HostPath, TurnsTheTypedSeparatorIntoTheHostsAndNothingElse) {
  EXPECT_EQ(hostPath("DATI\\PONTE1.cad"), "DATI/PONTE1.cad");
  // Two separators in a row stay two, and the colon is kept: no part of the name is tidied up.
  EXPECT_EQ(hostPath("\\\\A:B\\c"), "//A:B/c");
  EXPECT_EQ(hostPath("Trave 1.DXF"), "Trave 1.DXF");
  EXPECT_EQ(hostPath(""), "");
}
#else
// Drive letters, a drive-relative name and a server path all have to come through unchanged.
TEST(HostPath, OnWindowsTheTypedNameIsThePath) {
  for (const char* typed : {"DATI\\PONTE1.cad", "C:\\TRAVI\\T1", "C:T1", "\\\\SERVER\\DATI\\X", "Trave 1.DXF", ""}) {
    EXPECT_EQ(hostPath(typed), typed);
  }
}
#endif

// Batch drawing tells two data files that name one drawing by this key.
TEST(SameFileKey, MakesOneTheSpellingsOfOneFileOnThisSystemOnly) {
#if defined(_WIN32)
  // Case and separator differ at once; both sides become "tavole\ponte1.dxf".
  EXPECT_EQ(sameFileKey("TAVOLE\\Ponte1.DXF"), sameFileKey("tavole/PONTE1.dxf"));
  EXPECT_EQ(sameFileKey("C:\\T\\P1.DXB"), "c:\\t\\p1.dxb");
  EXPECT_NE(sameFileKey("P1.DXF"), sameFileKey("P2.DXF"));
  // Only the extension is lowered; 0x8e lies outside A..Z.
  EXPECT_EQ(sameFileKey("\x8e.DXF"), "\x8e.dxf") << "letters past ASCII are left as they are";
#else
  // Here names that differ in case can be two files, so their keys must differ.
  EXPECT_NE(sameFileKey("TAVOLE/Ponte1.DXF"), sameFileKey("tavole/PONTE1.dxf"));
  EXPECT_EQ(sameFileKey("TAVOLE/Ponte1.DXF"), "TAVOLE/Ponte1.DXF");
#endif
}

}  // namespace
}  // namespace travex::platform
