#include "paths.hpp"

#include <map>

#include "process.hpp"

namespace count_testing {

std::string Name(const Variant& variant) {
  return Name(variant.program) + (variant.path.empty() ? "" : "-" + variant.path);
}

std::string TestName(const Variant& variant) {
  return Name(variant.program) + "_" + (variant.path.empty() ? "shipped" : variant.path);
}

const std::vector<std::string>& BuiltPaths() {
  static const std::vector<std::string> paths = Words(COUNT_PATHS);
  return paths;
}

// Asked once per path and process, of crosscount's variant: the three programs' start-up choice
// is one text, which ReaderCopies holds together. Only a refusal in the variants' own words rules
// a path out; a variant that fails in any other way is taken to run, so that its tests fail.
const std::string& WhyNotRunnable(const std::string& path) {
  static std::map<std::string, std::string> reasons;
  if (const auto known = reasons.find(path); known != reasons.end()) return known->second;
  const std::string name = Name(Variant{Program::kCrosscount, path});
  const RunResult probe = RunProgram(ProgramPath(name), "");
  const std::string opening = name + ": this processor lacks ";
  const std::string ending = ", which the " + path + " path needs\n";
  const bool refused =
      probe.exit_code == 1 && probe.out.empty() &&
      probe.err.size() > opening.size() + ending.size() && probe.err.rfind(opening, 0) == 0 &&
      probe.err.compare(probe.err.size() - ending.size(), ending.size(), ending) == 0 &&
      probe.err.find('\n') == probe.err.size() - 1;
  return reasons[path] = refused ? probe.err.substr(0, probe.err.size() - 1) : "";
}

std::vector<std::string> RunnablePaths() {
  std::vector<std::string> runnable;
  for (const std::string& path : BuiltPaths()) {
    if (WhyNotRunnable(path).empty()) runnable.push_back(path);
  }
  return runnable;
}

std::vector<Variant> Variants() {
  std::vector<Variant> variants;
  for (Program program : kPrograms) {
    for (const std::string& path : RunnablePaths())
      variants.push_back({program, path});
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

}  // namespace count_testing
