/*
 * Builds temporary names and recognises them again. Both directions rely on the same alphabet,
 * suffix and character count, but each spells out the layout itself, so a change to the layout
 * must be made in both.
 */
#include "platform/temporary_name.h"

#include <chrono>
#include <mutex>
#include <random>

namespace travex::platform {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view suffix = ".tmp";

std::mt19937_64 seededEngine(std::uint64_t processNumber) {
  // The number goes into the upper 32 bits, away from the quickly changing low bits of the clocks.
  std::uint64_t seed = processNumber << 32;
  seed ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  seed ^= static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  try {
    std::random_device device;
    seed ^= (static_cast<std::uint64_t>(device()) << 32) ^ device();
  } catch (...) {
    // The clocks and the process number alone.
  }
  return std::mt19937_64(seed);
}

}  // namespace

std::string temporaryNameFor(std::string_view finalName, std::uint64_t processNumber) {
  static std::mutex lock;
  // Seeded by the first call in the process; the processNumber of later calls has no effect.
  static std::mt19937_64 engine = seededEngine(processNumber);
  std::string name;
  name.reserve(finalName.size() + temporaryRandomCharacters + suffix.size() + 2);
  name += '.';
  name += finalName;
  name += '.';
  // Every draw changes the shared engine, so threads must take turns.
  const std::lock_guard<std::mutex> hold(lock);
  for (std::size_t k = 0; k < temporaryRandomCharacters; ++k) name += alphabet[engine() % alphabet.size()];
  name += suffix;
  return name;
}

bool isTemporaryNameFor(std::string_view name, std::string_view finalName) {
  // The exact length is checked first so that the indexing and substr below stay in range, even
  // for an empty name. The 2 counts the dots: "A.cad" needs 5 + 6 + 4 + 2 = 17.
  if (name.size() != finalName.size() + temporaryRandomCharacters + suffix.size() + 2) return false;
  if (name[0] != '.' || name.substr(1, finalName.size()) != finalName || name[1 + finalName.size()] != '.') {
    return false;
  }
  const std::string_view random = name.substr(finalName.size() + 2, temporaryRandomCharacters);
  for (char c : random) {
    if (alphabet.find(c) == std::string_view::npos) return false;
  }
  return name.substr(name.size() - suffix.size()) == suffix;
}

}  // namespace travex::platform
