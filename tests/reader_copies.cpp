// reader-copies FILE...: checks that the shared section, from its begin marker to its end marker,
// is the same text in every FILE. Exits 0 when it is; otherwise names every region of each copy
// that differs from the first FILE's, with the command that copies a section into the other files,
// and exits 1.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kBegin = "// ==== Shared by the three programs: begin. ====";
constexpr const char* kEnd = "// ==== Shared by the three programs: end. ====";
// Lines of each side shown for a region; the rest is counted.
constexpr std::size_t kShownLines = 4;

struct Section {
  std::size_t first_line = 0;  // of the begin marker, counted from 1
  std::vector<std::string> lines;
};

// The section's lines, markers included; empty when the file lacks either marker.
Section ReadSection(const char* path) {
  std::ifstream in(path);
  Section section;
  bool inside = false;
  std::size_t number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line == kBegin) {
      inside = true;
      section.first_line = number;
    }
    if (inside) section.lines.push_back(line);
    if (inside && line == kEnd) return section;
  }
  return {};
}

// A run of lines that differ: [model_begin, model_end) of the model's section stands where
// [copy_begin, copy_end) of the copy's does.
struct Region {
  std::size_t model_begin, model_end, copy_begin, copy_end;
};

// The regions where the copy differs from the model, from a longest common subsequence of their
// lines. The sections are about 1,500 lines: the table is a few megabytes.
std::vector<Region> Differences(const std::vector<std::string>& model,
                                const std::vector<std::string>& copy) {
  const std::size_t m = model.size(), c = copy.size();
  // common[i * (c + 1) + j]: the longest common subsequence of model[i..] and copy[j..].
  std::vector<std::uint32_t> common((m + 1) * (c + 1), 0);
  for (std::size_t i = m; i-- > 0;) {
    for (std::size_t j = c; j-- > 0;) {
      common[i * (c + 1) + j] = model[i] == copy[j] ? common[(i + 1) * (c + 1) + j + 1] + 1
                                                    : std::max(common[(i + 1) * (c + 1) + j],
                                                               common[i * (c + 1) + j + 1]);
    }
  }
  std::vector<Region> regions;
  std::size_t i = 0, j = 0;
  while (i < m || j < c) {
    if (i < m && j < c && model[i] == copy[j]) {
      ++i;
      ++j;
      continue;
    }
    Region region{i, i, j, j};
    while ((i < m || j < c) && !(i < m && j < c && model[i] == copy[j])) {
      if (j == c || (i < m && common[(i + 1) * (c + 1) + j] >= common[i * (c + 1) + j + 1]))
        ++i;
      else
        ++j;
    }
    region.model_end = i;
    region.copy_end = j;
    regions.push_back(region);
  }
  return regions;
}

// "FILE:12-14" for lines [begin, end) of a section ("FILE:12" for one line).
std::string Where(const char* file, const Section& section, std::size_t begin, std::size_t end) {
  const std::size_t first = section.first_line + begin;
  std::string where = std::string(file).append(":").append(std::to_string(first));
  if (end - begin > 1) where.append("-").append(std::to_string(first + end - begin - 1));
  return where;
}

// What a region is, in a line: lines changed, lines the copy lacks, or lines only the copy has.
void Describe(const char* copy_file, const Section& copy, const char* model_file,
              const Section& model, const Region& region) {
  const std::string in_copy = Where(copy_file, copy, region.copy_begin, region.copy_end);
  const std::string in_model = Where(model_file, model, region.model_begin, region.model_end);
  if (region.copy_begin == region.copy_end)
    std::printf("%s lacks, after line %zu, %s\n", copy_file,
                copy.first_line + region.copy_begin - 1, in_model.c_str());
  else if (region.model_begin == region.model_end)
    std::printf("%s is not in %s (after line %zu)\n", in_copy.c_str(), model_file,
                model.first_line + region.model_begin - 1);
  else
    std::printf("%s differs from %s\n", in_copy.c_str(), in_model.c_str());
}

void ShowLines(const char* mark, const std::vector<std::string>& lines, std::size_t begin,
               std::size_t end) {
  for (std::size_t k = begin; k < end && k < begin + kShownLines; ++k)
    std::printf("  %s %s\n", mark, lines[k].c_str());
  if (end - begin > kShownLines)
    std::printf("  %s (%zu more lines)\n", mark, end - begin - kShownLines);
}

// The program a source file holds: its name without folder or extension.
std::string ProgramOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.substr(0, name.find('.'));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: reader-copies FILE FILE...\n", stderr);
    return 2;
  }
  std::vector<Section> sections;
  for (int i = 1; i < argc; ++i) {
    sections.push_back(ReadSection(argv[i]));
    if (sections.back().lines.empty()) {
      std::printf("%s: no shared section (no line \"%s\" followed by \"%s\")\n", argv[i], kBegin,
                  kEnd);
      return 1;
    }
  }
  const Section& model = sections[0];
  std::size_t differing = 0;
  for (int i = 2; i < argc; ++i) {
    const Section& copy = sections[static_cast<std::size_t>(i - 1)];
    for (const Region& region : Differences(model.lines, copy.lines)) {
      ++differing;
      Describe(argv[i], copy, argv[1], model, region);
      ShowLines("+", copy.lines, region.copy_begin, region.copy_end);
      ShowLines("-", model.lines, region.model_begin, region.model_end);
    }
  }
  if (differing > 0) {
    std::printf(
        "%zu differing regions. After a change to one copy, copy it into the others with\n"
        "  tools/sync-shared %s\n"
        "(or name the program whose copy holds the change).\n",
        differing, ProgramOf(argv[1]).c_str());
    return 1;
  }
  std::printf("the shared section (%zu lines) is the same in all %d files\n", model.lines.size(),
              argc - 1);
  return 0;
}
