#include "paths.hpp"

#include <algorithm>
#include <map>
#include <sstream>

#include "process.hpp"

namespace count_testing {

namespace {

constexpr const char kEmulated[] = "-emulated";

bool IsBuilt(const std::string& build) {
  static const std::vector<std::string> builds = Words(COUNT_VARIANTS);
  return std::find(builds.begin(), builds.end(), build) != builds.end();
}

}  // namespace

std::string Name(const Variant& variant) {
  return Name(variant.program) + (variant.build.empty() ? "" : "-" + variant.build);
}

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

std::string PathOf(const std::string& build) {
  return build.substr(0, build.find('-'));
}

// Asked once per build and process, of crosscount's: the three programs' start-up choice is one
// text, which ReaderCopies holds together. Only a refusal in the builds' own words rules a build
// out; one that fails in any other way is taken to run, so that its tests fail.
const std::string& WhyNotRunnable(const std::string& build) {
  static std::map<std::string, std::string> reasons;
  if (const auto known = reasons.find(build); known != reasons.end()) return known->second;
  const std::string name = Name(Variant{Program::kCrosscount, build});
  const RunResult probe = RunProgram(ProgramPath(name), "");
  const std::string opening = name + ": this processor lacks ";
  const std::string ending = ", which the " + PathOf(build) + " path needs\n";
  const bool refused =
      probe.exit_code == 1 && probe.out.empty() &&
      probe.err.size() > opening.size() + ending.size() && probe.err.rfind(opening, 0) == 0 &&
      probe.err.compare(probe.err.size() - ending.size(), ending.size(), ending) == 0 &&
      probe.err.find('\n') == probe.err.size() - 1;
  return reasons[build] = refused ? probe.err.substr(0, probe.err.size() - 1) : "";
}

std::vector<std::string> RunnablePaths() {
  std::vector<std::string> runnable;
  for (const std::string& path : BuiltPaths()) {
    if (WhyNotRunnable(path).empty()) runnable.push_back(path);
  }
  return runnable;
}

std::string TestedBuild(const std::string& path, std::string* why) {
  if (WhyNotRunnable(path).empty()) return path;
  const std::string emulated = path + kEmulated;
  if (IsBuilt(emulated) && WhyNotRunnable(emulated).empty()) return emulated;
  if (why) {
    *why = WhyNotRunnable(path);
    if (IsBuilt(emulated))
      *why += "; and " + WhyNotRunnable(emulated);
    else if (path == "avx512")
      *why += "; and no emulated variant was built, as SIMDe was not found (Debian: libsimde-dev)";
  }
  return "";
}

std::vector<std::string> TestedBuilds() {
  std::vector<std::string> builds;
  for (const std::string& path : BuiltPaths()) {
    if (std::string build = TestedBuild(path); !build.empty()) builds.push_back(build);
  }
  return builds;
}

std::vector<std::string> EmulatedBesideNative() {
  std::vector<std::string> builds;
  for (const std::string& path : RunnablePaths()) {
    const std::string emulated = path + kEmulated;
    if (IsBuilt(emulated) && WhyNotRunnable(emulated).empty()) builds.push_back(emulated);
  }
  return builds;
}

std::vector<Variant> Variants() {
  std::vector<Variant> variants;
  for (Program program : kPrograms) {
    for (const std::string& build : TestedBuilds())
      variants.push_back({program, build});
  }
  return variants;
}

std::vector<Variant> VariantsAndShipped() {
  std::vector<Variant> variants;
  for (Program program : kPrograms)
    variants.push_back({program, ""});
  for (const Variant& variant : Variants())
    variants.push_back(variant);
  return variants;
}

CensusReport ReadCensus(const std::string& err) {
  CensusReport report;
  const std::size_t line = err.rfind("census path=");
  if (line == std::string::npos) return report;
  std::istringstream words(err.substr(line));
  for (std::string word; words >> word;) {
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = word.substr(0, equals), value = word.substr(equals + 1);
    if (key == "path")
      report.path = value;
    else if (!value.empty() && value.find_first_not_of("0123456789") == std::string::npos)
      report.figures[key] = std::stoull(value);
  }
  return report;
}

}  // namespace count_testing
