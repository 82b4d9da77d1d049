// Tests run once for each edition of the program.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <ostream>

#include "apps/editions.h"

namespace travex::hardening {

struct EditionCase {
  const char* name;
  const Edition& (*edition)();
};
inline void PrintTo(const EditionCase& c, std::ostream* out) { *out << c.name; }

inline auto bothEditions() {
  return ::testing::Values(EditionCase{"dxf", &dxfEdition}, EditionCase{"dxb", &dxbEdition});
}

inline std::string editionName(const ::testing::TestParamInfo<EditionCase>& info) { return info.param.name; }

}  // namespace travex::hardening
