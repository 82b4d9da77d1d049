#include "platform/temporary_name.h"

#include <gtest/gtest.h>

#include <set>

namespace travex::platform {
namespace {

TEST(TemporaryNames, AreHiddenBesideTheirNameAndDifferentEveryTime) {
  std::set<std::string> seen;
  for (int k = 0; k < 1000; ++k) {
    const std::string name = temporaryNameFor("PONTE1.DXF", 4242);
    ASSERT_EQ(name.size(), std::string(".PONTE1.DXF.XXXXXX.tmp").size()) << name;
    EXPECT_TRUE(name.starts_with(".PONTE1.DXF.") && name.ends_with(".tmp")) << name;
    EXPECT_TRUE(isTemporaryNameFor(name, "PONTE1.DXF")) << name;
    seen.insert(name);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

// Only the temporaries of that very name are recognised: never the final
// name, another name's temporary or a file merely like one.
TEST(TemporaryNames, AreRecognisedOnlyForTheirOwnName) {
  EXPECT_TRUE(isTemporaryNameFor(".A.cad.Ab3xY9.tmp", "A.cad"));
  EXPECT_TRUE(isTemporaryNameFor(".città.DXF.000000.tmp", "città.DXF"));
  for (const char* other : {"A.cad", ".A.cad", ".A.cad.Ab3xY9", ".A.cad.Ab3xY.tmp", ".A.cad.Ab3xY90.tmp",
                            ".A.cad.Ab3-Y9.tmp", ".A.cad.Ab3xY9.TMP", ".B.cad.Ab3xY9.tmp", ".AA.cad.Ab3xY9.tmp",
                            ".A.cad.Ab3xY9.tmp.x", "xA.cad.Ab3xY9.tmp", ".A.cadxAb3xY9.tmp", ""}) {
    EXPECT_FALSE(isTemporaryNameFor(other, "A.cad")) << other;
  }
}

}  // namespace
}  // namespace travex::platform
