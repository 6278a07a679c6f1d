// The examples in README.md print what the README says: every line `$ printf '...' | PROGRAM`
// is run, and its output compared with the line after it; its table of paths is the programs'
// own; and its speed figures are the benchmarks'.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "paths.hpp"
#include "process.hpp"

namespace count_testing {
namespace {

// The bytes printf makes of a format with no conversions, for the escapes the README uses.
std::string PrintfText(const std::string& format) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '\\' && i + 1 < format.size()) {
      const char escape = format[++i];
      out += escape == 'n' ? '\n' : escape == 't' ? '\t' : escape;
    } else {
      out += format[i];
    }
  }
  return out;
}

std::vector<std::string> ReadmeLines() {
  std::ifstream readme(std::string(COUNT_SOURCE_DIR) + "/README.md");
  std::vector<std::string> lines;
  for (std::string line; std::getline(readme, line);)
    lines.push_back(line);
  return lines;
}

TEST(ReadmeTest, ExamplesPrintWhatTheReadmeSays) {
  const std::vector<std::string> lines = ReadmeLines();
  ASSERT_FALSE(lines.empty()) << "README.md not found";
  const std::string prefix = "$ printf '", pipe = "' | ";
  int examples = 0;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::size_t format_end = line.find(pipe, prefix.size());
    if (line.rfind(prefix, 0) != 0 || format_end == std::string::npos) continue;
    const std::string format = line.substr(prefix.size(), format_end - prefix.size());
    const std::string program = line.substr(format_end + pipe.size());
    ASSERT_TRUE(program == "crosscount" || program == "sidecount" || program == "detcount") << line;
    ++examples;
    const RunResult result = RunProgram(ProgramPath(program), PrintfText(format));
    EXPECT_EQ(result.out, lines[i + 1] + "\n") << line;
  }
  EXPECT_GE(examples, 7);
}

// The words of a text written in backticks, `like this`, in order.
std::vector<std::string> Backticked(const std::string& text) {
  std::vector<std::string> words;
  for (std::size_t open = text.find('`'); open != std::string::npos;) {
    const std::size_t close = text.find('`', open + 1);
    if (close == std::string::npos) break;
    words.push_back(text.substr(open + 1, close - open - 1));
    open = text.find('`', close + 1);
  }
  return words;
}

// The README's table of paths, read from its header line on: each path, in backticks in the first
// cell, and the features it needs, each in backticks in the third.
std::map<std::string, std::vector<std::string>> ReadmePaths(const std::vector<std::string>& lines) {
  std::map<std::string, std::vector<std::string>> paths;
  auto line = std::find_if(lines.begin(), lines.end(), [](const std::string& text) {
    return text.rfind("| path | where it runs | what it needs of the processor |", 0) == 0;
  });
  for (line += line == lines.end() ? 0 : 2; line < lines.end() && line->rfind("| ", 0) == 0;
       ++line) {
    std::vector<std::string> cells = Split(*line, '|');
    cells.resize(4);
    const std::vector<std::string> path = Backticked(cells[1]);
    if (!path.empty()) paths[path[0]] = Backticked(cells[3]);
  }
  return paths;
}

// Each path the programs' table holds has its row, naming what the table says it needs, and
// no other path has one: the table as a census build reports it.
TEST(ReadmeTest, TableOfPathsIsThePrograms) {
  const RunResult census = RunProgram(ProgramPath("crosscount-census"), "");
  const std::vector<PathRow> rows = ReadCensus(census.err).rows;
  ASSERT_FALSE(rows.empty()) << census.err;
  std::map<std::string, std::vector<std::string>> programs;
  for (const PathRow& row : rows)
    programs[row.path] = row.features;
  EXPECT_EQ(ReadmePaths(ReadmeLines()), programs);
}

// The README's speed figures are the benchmark scripts' own: each part lies between its markers,
// once, and opens as its script writes it, with the run it is of.
TEST(ReadmeTest, SpeedFiguresAreWrittenByTheBenchmarks) {
  std::ifstream readme(std::string(COUNT_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(readme) << "README.md not found";
  const std::string text((std::istreambuf_iterator<char>(readme)), {});
  for (const std::string script :
       {"bench/run", "bench/shapes", "bench/instructions", "bench/compilers"}) {
    const std::string begin = "<!-- " + script + ": begin -->\n";
    const std::string end = "<!-- " + script + ": end -->\n";
    const std::size_t first = text.find(begin), last = text.find(end);
    ASSERT_NE(first, std::string::npos) << begin;
    ASSERT_NE(last, std::string::npos) << end;
    EXPECT_EQ(text.find(begin, first + 1), std::string::npos) << begin << " twice";
    ASSERT_LT(first, last) << script;
    const std::string part = text.substr(first + begin.size(), last - first - begin.size());
    EXPECT_EQ(part.rfind("Measured by `" + script + "` on ", 0), 0u) << script << ":\n" << part;
  }
}

}  // namespace
}  // namespace count_testing
