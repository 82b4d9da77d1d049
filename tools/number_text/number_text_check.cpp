// Checks the faster paths of the number text against the exact text, value
// by value over their whole ranges; too long for the test run, run by hand:
//
//   build/travex_number_text_check
//
// 1. Every single from ten thousand up to ten million (the digits from one
//    exact product) against the exact decimal expansion.
// 2. Every DXF coordinate text written straight from its count of
//    thousandths (counts below ten million in absolute value) against the
//    exact text of the rounded single.
// 3. Every DXF coordinate text written from the 7 digits of the rounded
//    single: every sum v x 1000 + 0.5 from ten million below ten thousand
//    million in absolute value (coordinates from ten thousand units below
//    ten million), against the exact text of its floor / 1000.
// Prints the number of values checked and every difference; exit status 1
// when any.

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "model/coordinate_text.h"
#include "model/number_text.h"

namespace {

using travex::maxNumberTextSize;

std::atomic<std::uint64_t> differences{0};

void report(const char* what, float v, const std::string& fast, const std::string& exact) {
  if (differences.fetch_add(1) < 20)
    std::printf("%s %.9g: \"%s\", exact \"%s\"\n", what, static_cast<double>(v), fast.c_str(), exact.c_str());
}

std::string magnitude(float v) {
  char text[maxNumberTextSize];
  return std::string(text, travex::writeMagnitudeText(v, text));
}

std::string exactMagnitude(float v) {
  char text[maxNumberTextSize];
  return std::string(text, travex::writeExactMagnitudeText(v, text));
}

void checkSingles(std::uint32_t from, std::uint32_t to) {
  for (std::uint32_t bits = from; bits < to; ++bits) {
    const float v = std::bit_cast<float>(bits);
    const std::string fast = magnitude(v), exact = exactMagnitude(v);
    if (fast != exact) report("single", v, fast, exact);
  }
}

void checkCounts(std::int32_t from, std::int32_t to) {
  for (std::int32_t count = from; count < to; ++count) {
    const float v = static_cast<float>(count) / 1000.0f;
    const float r = travex::roundToThousandths(v);
    const std::string exact = r == 0 ? " 0" : (r < 0 ? "-" : "") + exactMagnitude(r);
    const std::string fast = travex::dxfNumberText(v);
    if (fast != exact) report("count", v, fast, exact);
  }
}

void checkSums(std::uint32_t from, std::uint32_t to) {
  for (std::uint32_t bits = from; bits < to; ++bits) {
    for (const float sum : {std::bit_cast<float>(bits), -std::bit_cast<float>(bits)}) {
      const float r = std::floor(sum) / 1000.0f;
      const std::string exact = (r < 0 ? "-" : "") + exactMagnitude(r);
      char text[2 * maxNumberTextSize];
      const std::string fast(text, travex::coordinateText::put(travex::coordinateText::textOfSum(sum), text));
      if (fast != exact) report("sum", sum, fast, exact);
    }
  }
}

template <typename Value, typename Check>
void inParallel(Value from, Value to, Check check) {
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> running;
  const auto span = static_cast<std::int64_t>(to) - static_cast<std::int64_t>(from);
  for (unsigned k = 0; k < threads; ++k) {
    const auto a = static_cast<Value>(from + span * k / threads);
    const auto b = static_cast<Value>(from + span * (k + 1) / threads);
    running.emplace_back(check, a, b);
  }
  for (auto& t : running) t.join();
}

}  // namespace

int main() {
  const std::uint32_t first = std::bit_cast<std::uint32_t>(1e4f), last = std::bit_cast<std::uint32_t>(1e7f);
  inParallel(first, last, checkSingles);
  std::printf("singles from 10000 below 10000000: %u checked\n", last - first);
  constexpr std::int32_t counts = 10000000;
  inParallel(-counts + 1, counts, checkCounts);
  std::printf("counts of thousandths from -9999999 to 9999999: %d checked\n", 2 * counts - 1);
  const std::uint32_t firstSum = std::bit_cast<std::uint32_t>(1e7f), lastSum = std::bit_cast<std::uint32_t>(1e10f);
  inParallel(firstSum, lastSum, checkSums);
  std::printf("sums from 10000000 below 10000000000, either sign: %u checked\n", 2 * (lastSum - firstSum));
  std::printf("%llu differences\n", static_cast<unsigned long long>(differences.load()));
  return differences.load() == 0 ? 0 : 1;
}
