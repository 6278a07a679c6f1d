/*
 * Turns the lists fixed at build time and the answers of tools/runnable-paths into the builds and
 * variants that the tests run, and parses what a census build writes. The questions about this
 * processor go through Ask, which runs the tool and keeps its answer for the process; the lists of
 * builds are filtered from those answers and then crossed with the programs. ReadCensus stands
 * apart: it works on the text it is given alone.
 */
#include "paths.hpp"

#include <algorithm>
#include <map>
#include <sstream>

#include "process.hpp"

namespace count_testing {

namespace {

// Begins with the '-' at which PathOf cuts, so PathOf(path + kEmulated) gives the path back.
constexpr const char kEmulated[] = "-emulated";

bool IsBuilt(const std::string& build) {
  static const std::vector<std::string> builds = Words(COUNT_VARIANTS);
  return std::find(builds.begin(), builds.end(), build) != builds.end();
}

}  // namespace

std::string Name(const Variant& variant) {
  return Name(variant.program) + (variant.build.empty() ? "" : "-" + variant.build);
}

// GoogleTest allows only letters, digits and underscores in a parameter's name, so
// "avx512-emulated" becomes "avx512_emulated".
std::string TestName(const std::string& build) {
  std::string name = build;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

std::string TestName(const Variant& variant) {
  return Name(variant.program) + "_" +
         (variant.build.empty() ? "shipped" : TestName(variant.build));
}

const std::vector<std::string>& BuiltPaths() {
  static const std::vector<std::string> paths = Words(COUNT_PATHS);
  return paths;
}

// Without a '-', find gives npos and substr keeps the whole name: "avx2" stays "avx2".
std::string PathOf(const std::string& build) {
  return build.substr(0, build.find('-'));
}

namespace {

// tools/runnable-paths, the one reader of the variants' refusals, asked in one of its modes about
// every built path, once per mode and process. If it fails (a variant failed otherwise than by
// refusing), every built path is taken to run natively, so that the failing variant's tests fail
// rather than vanish.
const std::vector<std::string>& Ask(const std::string& mode) {
  // A std::map keeps its elements in place as it grows, so a reference returned for one mode stays
  // valid after another mode is asked.
  static std::map<std::string, std::vector<std::string>> answers;
  if (const auto known = answers.find(mode); known != answers.end()) return known->second;
  std::string command = Quoted(std::string(COUNT_SOURCE_DIR) + "/tools/runnable-paths") +
                        " --emulator " + Quoted(COUNT_PROGRAM_EMULATOR) + " " + mode + " " +
                        Quoted(ProgramPath("crosscount"));
  // The paths go in unquoted, so each must be a plain shell word.
  for (const std::string& path : BuiltPaths())
    command.append(" ").append(path);
  const RunResult answer = Shell(command);
  std::vector<std::string> lines;
  if (answer.exit_code != 0) {
    // Any other mode gets an empty list on failure: the lines of "--untested" are reasons, for
    // which path names cannot stand in. The fallback is stored like an answer, so the tool is not
    // run again.
    if (mode == "--natively" || mode == "--tested") lines = BuiltPaths();
  } else {
    std::istringstream text(answer.out);
    for (std::string line; std::getline(text, line);)
      lines.push_back(line);
  }
  return answers[mode] = lines;
}

}  // namespace

std::vector<std::string> RunnablePaths() {
  return Ask("--natively");
}

std::string TestedBuild(const std::string& path, std::string* why) {
  for (const std::string& build : Ask("--tested")) {
    if (PathOf(build) == path) return build;
  }
  if (why) {
    for (const std::string& line : Ask("--untested")) {
      // A prefix test: the ": " in it keeps one path from matching a longer name that starts
      // alike. From "neon: reason" it keeps "reason", dropping the path's 4 characters and 2 more.
      if (line.rfind(path + ": ", 0) == 0) *why = line.substr(path.size() + 2);
    }
    static const std::vector<std::string> emulatable = Words(COUNT_EMULATABLE);
    if (std::find(emulatable.begin(), emulatable.end(), path) != emulatable.end() &&
        !IsBuilt(path + kEmulated))
      *why += "; and no emulated variant was built, as SIMDe was not found (Debian: libsimde-dev)";
  }
  return "";
}

std::vector<std::string> TestedBuilds() {
  return Ask("--tested");
}

// Where the processor runs a path natively it runs the path's emulated variant too, which needs
// less of it; one that fails all the same fails its tests.
std::vector<std::string> EmulatedBesideNative() {
  std::vector<std::string> builds;
  for (const std::string& path : RunnablePaths()) {
    if (IsBuilt(path + kEmulated)) builds.push_back(path + kEmulated);
  }
  return builds;
}

std::vector<std::string> CheckedBuilds() {
  std::vector<std::string> builds = TestedBuilds();
  for (const std::string& build : EmulatedBesideNative())
    builds.push_back(build);
  return builds;
}

// Grouped by program, with the builds in the given order within each; no builds give no variants.
std::vector<Variant> VariantsOf(const std::vector<std::string>& builds) {
  std::vector<Variant> variants;
  for (Program program : kPrograms) {
    for (const std::string& build : builds)
      variants.push_back({program, build});
  }
  return variants;
}

std::vector<Variant> Variants() {
  return VariantsOf(TestedBuilds());
}

std::vector<Variant> VariantsAndShipped() {
  std::vector<Variant> variants;
  for (Program program : kPrograms)
    variants.push_back({program, ""});
  for (const Variant& variant : Variants())
    variants.push_back(variant);
  return variants;
}

namespace {

// "plain:any:;...;avx2:x86:avx2,bmi,bmi2;": each row as PATH:WHERE:FEATURES, then ';'.
std::vector<PathRow> ReadRows(const std::string& text) {
  std::vector<PathRow> rows;
  for (const std::string& row : Split(text, ';')) {
    std::vector<std::string> fields = Split(row, ':');
    // Guarantees that the three fields read below exist, even if a row such as "plain:any:" splits
    // into fewer.
    fields.resize(3);
    rows.push_back(
        {.path = fields[0],
         .where = fields[1],
         .features = fields[2].empty() ? std::vector<std::string>{} : Split(fields[2], ',')});
  }
  return rows;
}

}  // namespace

CensusReport ReadCensus(const std::string& err) {
  CensusReport report;
  // The last match counts, so anything written before it is ignored; without one the report stays
  // empty, path included.
  const std::size_t line = err.rfind("census path=");
  if (line == std::string::npos) return report;
  std::istringstream words(err.substr(line));
  for (std::string word; words >> word;) {
    const std::size_t equals = word.find('=');
    // Skips the leading word "census", among others, while "path=avx2" splits at its first '='.
    if (equals == std::string::npos) continue;
    const std::string key = word.substr(0, equals), value = word.substr(equals + 1);
    // A figure is stored only if its value is all digits, since std::stoull throws on text that
    // starts with no number: "values.avx2=39984" sets figures["values.avx2"] to 39984. A key that
    // comes twice keeps its later value.
    if (key == "path")
      report.path = value;
    else if (key == "rows")
      report.rows = ReadRows(value);
    else if (!value.empty() && value.find_first_not_of("0123456789") == std::string::npos)
      report.figures[key] = std::stoull(value);
  }
  return report;
}

}  // namespace count_testing
