// What the programs say of their options is what their documents say:
// every option that `--help` names is in the README, in LEGGIMI.txt (the
// Italian notes of the Windows package) and in both manual pages, Italian
// and English, of the one source they are written from.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>
#include <string>

#include "tests/e2e/source_file.h"

namespace travex::e2e {
namespace {

std::string helpOf(const char* binary) {
  std::string text;
  FILE* pipe = ::popen((std::string(binary) + " --help").c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  ::pclose(pipe);
  return text;
}

// The options the help lists, one per line that starts with one.
std::set<std::string> optionsOf(const std::string& help) {
  std::set<std::string> options;
  const std::regex line(R"(\n +(-[-a-z0-9]+))");
  for (auto m = std::sregex_iterator(help.begin(), help.end(), line); m != std::sregex_iterator(); ++m)
    options.insert((*m)[1]);
  return options;
}

// A manual page's text with the escaped minus signs as the reader sees them.
std::string asRead(std::string page) {
  for (std::size_t at; (at = page.find("\\-")) != std::string::npos;) page.erase(at, 1);
  return page;
}

TEST(Documentation, EveryOptionOfTheHelpIsInLeggimiAndInBothManualPages) {
  const std::string readme = sourceFile("README.md");
  const std::string leggimi = sourceFile("docs/LEGGIMI.txt");
  const std::string manual = asRead(sourceFile("docs/travex.1.in"));
  const std::size_t english = manual.find("==== English page ====");
  ASSERT_NE(english, std::string::npos);
  const std::string italianPage = manual.substr(0, english), englishPage = manual.substr(english);
  for (const char* binary : {TRAVEX_DXF_BINARY, TRAVEX_DXB_BINARY}) {
    const std::set<std::string> options = optionsOf(helpOf(binary));
    EXPECT_GE(options.size(), 8u) << binary;  // travex-dxb has no --valori
    for (const std::string& option : options) {
      EXPECT_NE(readme.find("`" + option), std::string::npos) << option << " is not in the README";
      EXPECT_NE(leggimi.find(option), std::string::npos) << option << " is not in LEGGIMI.txt";
      EXPECT_NE(italianPage.find(option), std::string::npos) << option << " is not in the Italian manual page";
      EXPECT_NE(englishPage.find(option), std::string::npos) << option << " is not in the English manual page";
    }
  }
}

}  // namespace
}  // namespace travex::e2e
