// The yardstick of the whole-process drawing benchmark: the bytes of each
// SOURCE written in pieces of 1 MiB to a new file beside its TARGET and
// renamed over it once whole, as a drawing replaces the one before, and
// nothing else.
//
//   travex_raw_replace SOURCE TARGET [SOURCE TARGET ...]
//
// Each source is mapped, so that what is timed is the writing alone.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <string>

namespace {

bool replace(const char* source, const std::string& target) {
  const int in = ::open(source, O_RDONLY);
  struct stat info;
  if (in < 0 || ::fstat(in, &info) != 0) return false;
  const auto size = static_cast<std::size_t>(info.st_size);
  const void* mapped = size > 0 ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, in, 0) : nullptr;
  if (mapped == MAP_FAILED) return false;
  const auto* bytes = static_cast<const char*>(mapped);
  const std::string temporary = target + ".tmp";
  const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) return false;
  constexpr std::size_t piece = std::size_t{1} << 20;
  for (std::size_t at = 0; at < size;) {
    const std::size_t n = size - at < piece ? size - at : piece;
    const ssize_t written = ::write(out, bytes + at, n);
    if (written <= 0) return false;
    at += static_cast<std::size_t>(written);
  }
  return ::close(out) == 0 && ::rename(temporary.c_str(), target.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 != 1) {
    std::fprintf(stderr, "usage: travex_raw_replace SOURCE TARGET [SOURCE TARGET ...]\n");
    return 2;
  }
  for (int k = 1; k + 1 < argc; k += 2)
    if (!replace(argv[k], argv[k + 1])) return 1;
  return 0;
}
