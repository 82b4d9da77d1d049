// The plan of a drawing and the one limit of every drawing: a drawing is
// planned whole exactly when no part of it passes the largest coordinate
// the writers write exactly, and one that would leave a part out is never
// begun.
#include "output/drawing_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/drawing_limits.h"
#include "model/number_text.h"
#include "output/dxb_writer.h"
#include "output/dxf_writer.h"
#include "tests/support/drawing_test_support.h"

namespace travex {
namespace {

// A value of any size a single holds, of either sign, or zero: ten to a
// power from -40 to 38, times a factor from 1 to 3.4.
float anySize(std::mt19937& random) {
  if (random() % 8 == 0) return 0;
  const double power = std::pow(10.0, static_cast<int>(random() % 79) - 40);
  const double v = power * (1 + (random() % 2400) / 1000.0);
  const float f = static_cast<float>(std::min(v, 3.4e38));
  return random() % 2 ? -f : f;
}

// Random beams of every size a data file can hold, usual and extreme
// values mixed: the screens' and batch drawing's check, drawingLimits::
// firstUnwritablePart, and the plan of each writer agree on every one.
TEST(DrawingPlan, IsWholeExactlyWhenNoPartPassesTheLargestCoordinate) {
  std::mt19937 random(21);
  int refused = 0, whole = 0;
  for (int k = 0; k < 4000; ++k) {
    Beam beam;
    DrawingOptions options;
    beam.spanCount = static_cast<float>(1 + random() % 3);
    beam.conditionCount = static_cast<float>(1 + random() % 3);
    const bool extreme = random() % 2 == 0;
    auto value = [&](float usual) { return extreme && random() % 3 == 0 ? anySize(random) : usual; };
    // Spans of a centimetre to a hundred metres (longer ones take the
    // plan millions of sums to count): the length scale takes their
    // abscissae to every size.
    for (int i = 1; i <= 3; ++i) {
      beam.spanLength[i] = static_cast<float>(0.01 * (1 + random() % 10000));
      for (int j = 1; j <= 3; ++j) beam.q[i][j] = value(800), beam.ms[i][j] = value(0), beam.md[i][j] = value(-250);
    }
    options.shearWanted = random() % 2 ? "S" : "N";
    options.hatched = "S";
    // Length scales below one give drawings of millions of hatch lines a
    // span: those of them taken are the ones that put a span past the limit.
    constexpr float lengthScales[] = {50, -50, 1, 1000, 1e10f, 3e38f, 2e-34f, 1e-36f};
    options.momentScale = value(1000), options.shearScale = value(500);
    options.lengthScale = extreme ? lengthScales[random() % 8] : 50;
    options.axisDistance = value(10);
    for (float* scale : {&options.momentScale, &options.shearScale, &options.lengthScale}) {
      if (*scale == 0) *scale = 1;
    }
    const bool writable = drawingLimits::firstUnwritablePart(beam, options).kind ==
                          drawingLimits::UnwritablePart::Kind::none;
    (writable ? whole : refused) += 1;
    for (CoordinateRounding round : {&unrounded, &roundToThousandths}) {
      ASSERT_EQ(drawsEveryPart(planDrawing(beam, options, round)), writable)
          << "beam " << k << ": Q " << beam.q[1][1] << ", scales " << options.momentScale << " "
          << options.shearScale << " " << options.lengthScale << ", axes " << options.axisDistance;
    }
  }
  EXPECT_GT(refused, 400);
  EXPECT_GT(whole, 2000);
}

// A drawing that would leave a part out is refused by both writers before
// anything is opened: no file, no temporary, no error reported as a file's.
TEST(DrawingPlan, ADrawingThatCouldNotBeWrittenWholeIsNeverBegun) {
  for (DrawingWriter writer : {&dxf::writeDrawing, &dxb::writeDrawing}) {
    testing::WriterRun run;
    run.beam.q[1][1] = 1e38f;  // a valid single whose moments are none
    run.options.extras.svg = true;
    const DrawingResult result = run.write(writer);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.segments, 0u);
    EXPECT_TRUE(run.files.events.empty());
    EXPECT_TRUE(run.errors.empty());
  }
}

}  // namespace
}  // namespace travex
