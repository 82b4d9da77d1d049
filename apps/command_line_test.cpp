#include "apps/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/editions.h"

namespace travex {
namespace {

// "*.cad" stands for two files, any other name for itself.
std::vector<std::string> twoDataFiles(const std::string& name) {
  if (name == "*.cad") return {"A.cad", "B.cad"};
  return {name};
}

struct LineCase {
  const char* what;
  std::vector<std::string> args;
  bool screens;
  std::string error;
  std::vector<std::string> dataFiles;
};

// GoogleTest finds this by argument-dependent lookup and shows a failing case by its name instead
// of its raw bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.what; }

class CommandLineParsing : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineParsing, DecidesBetweenScreensDrawingsAndAWrongLine) {
  const LineCase& c = GetParam();
  const CommandLine line = parseCommandLine(dxfEdition(), c.args, twoDataFiles);
  EXPECT_EQ(line.screens, c.screens);
  EXPECT_EQ(line.error, c.error);
  EXPECT_EQ(line.dataFiles, c.dataFiles);
}

// Names taken before an error stay in dataFiles: "A.cad -o" keeps A.cad, while an unknown option
// ahead of A.cad leaves the list empty. The `what` texts become test names, so they must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineParsing,
    ::testing::Values(
        LineCase{"nothing", {}, true, "", {}},
        LineCase{"extras_only", {"--svg", "--strati"}, true, "", {}},
        LineCase{"recorded_paths_with_an_extra", {"--recorded-paths", "--svg"}, true, "", {}},
        LineCase{"no_hatch_with_an_extra", {"--no-hatch", "--svg"}, false, "nessun file dati indicato", {}},
        LineCase{"recorded_paths_alone", {"--recorded-paths"}, false, "nessun file dati indicato", {}},
        LineCase{"wildcard_matched", {"*.cad", "C.cad"}, false, "", {"A.cad", "B.cad", "C.cad"}},
        LineCase{"output_name_not_matched", {"-o", "*.cad", "C.cad"}, false, "", {"C.cad"}},
        LineCase{"output_with_a_wildcard_of_two_files", {"-o", "X", "*.cad"}, false,
                 "l'opzione -o vale per un solo file dati", {"A.cad", "B.cad"}},
        LineCase{"options_ended", {"--", "-x", "--svg"}, false, "", {"-x", "--svg"}},
        LineCase{"output_without_a_name", {"A.cad", "-o", ""}, false, "l'opzione -o vuole il nome del file di disegno",
                 {"A.cad"}},
        LineCase{"unknown_option", {"--output=X", "A.cad"}, false, "opzione sconosciuta: --output=X", {}}),
    [](const auto& test) { return std::string(test.param.what); });

TEST(NumberList, TakesColonsBetweenValuesAndAPointOrCommaInThem) {
  using Texts = std::vector<std::string>;
  EXPECT_EQ(numberList("1:1:1,5"), (Texts{"1", "1", "1.5"}));
  EXPECT_EQ(numberList("-200:.5:2000.25"), (Texts{"-200", ".5", "2000.25"}));
  EXPECT_EQ(numberList("7"), (Texts{"7"}));
  // One bad value refuses the whole list. "1e5" and "inf" are refused although strtod would read
  // them.
  for (const char* wrong : {"", "1:", ":1", "1::2", "1e5", "1.2.3", "1,2,3", "--1", "1-", "x", "1;2", "inf", "1 :2"})
    EXPECT_EQ(numberList(wrong), std::nullopt) << wrong;
}

}  // namespace
}  // namespace travex
