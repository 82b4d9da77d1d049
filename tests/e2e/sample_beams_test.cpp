// The sample beams shipped in esempi/: each one's end moments are those of
// a continuous beam on simple supports under its loads (checked here by the
// three-moment equations, not by the program), and each one is drawn by the
// program at once, as the README promises.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "datafile/beam_file.h"
#include "platform/real_file_system.h"
#include "tests/support/temp_dir.h"

namespace travex::e2e {
namespace {

struct Sample {
  const char* file;
  int spans, conditions;
  const char* drawing;
};
const Sample samples[] = {{"TRAVE1", 2, 1, "TRAVE1"}, {"SOLAIO1", 3, 5, "SOLAIO1"}};

std::string samplePath(const Sample& s) { return std::string(TRAVEX_SOURCE_DIR) + "/esempi/" + s.file; }

TEST(SampleBeams, EndMomentsAreThoseOfTheContinuousBeamUnderItsLoads) {
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.file);
    platform::RealFileSystem files;
    auto records = std::make_unique<Records>();
    RecordedCounts recorded;
    bool failed = false;
    readBeamFile(samplePath(s), records->beam, records->options, files, [&](platform::RuntimeError) { failed = true; },
                 &recorded);
    ASSERT_FALSE(failed);
    EXPECT_TRUE(recorded.discords.empty() && recorded.notNumbers.empty());
    const Beam& b = records->beam;
    ASSERT_EQ(b.spanCount, s.spans);
    ASSERT_EQ(b.conditionCount, s.conditions);
    for (int k = 1; k <= s.conditions; ++k) {
      SCOPED_TRACE("load condition " + std::to_string(k));
      EXPECT_EQ(b.ms[1][k], 0) << "simply supported at the left end";
      EXPECT_EQ(b.md[s.spans][k], 0) << "simply supported at the right end";
      for (int j = 1; j < s.spans; ++j) {
        EXPECT_EQ(b.md[j][k], b.ms[j + 1][k]) << "one moment at support " << j + 1;
        // Clapeyron: L1 M0 + 2 (L1 + L2) M1 + L2 M2 = -(q1 L1^3 + q2 L2^3) / 4,
        // the moments rounded to whole kgm.
        const double l1 = b.spanLength[j], l2 = b.spanLength[j + 1];
        const double residual = l1 * b.ms[j][k] + 2 * (l1 + l2) * b.md[j][k] + l2 * b.md[j + 1][k] +
                                (b.q[j][k] * l1 * l1 * l1 + b.q[j + 1][k] * l2 * l2 * l2) / 4;
        EXPECT_LE(std::fabs(residual), 2 * (l1 + l2)) << "support " << j + 1;
      }
    }
  }
}

TEST(SampleBeams, TheProgramDrawsEachAtOnce) {
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.file);
    const testing::TempDir dir;
    const std::string command = "cd '" + dir.path().string() + "' && " + TRAVEX_DXF_BINARY + " '" +
                                samplePath(s) + ".cad' >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_GT(std::filesystem::file_size(dir.path() / (std::string(s.drawing) + ".DXF")), 1000u);
  }
}

}  // namespace
}  // namespace travex::e2e
