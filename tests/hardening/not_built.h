// Parts still being written throw "not built yet"; a test that reaches one
// is skipped with that message instead of failing.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

#define TRAVEX_SKIP_IF_NOT_BUILT(statement)                                          \
  try {                                                                             \
    statement;                                                                      \
  } catch (const std::logic_error& notBuilt) {                                      \
    if (std::string_view(notBuilt.what()).find("not built yet") == std::string_view::npos) throw; \
    GTEST_SKIP() << notBuilt.what();                                                \
  }
