// reader-copies FILE...: checks that the shared section, from its begin marker to its end marker,
// is the same text in every FILE. Exits 0 when it is; otherwise names the first line that differs
// from the first FILE's, and exits 1.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kBegin = "// ==== Shared by the three programs: begin. ====";
constexpr const char* kEnd = "// ==== Shared by the three programs: end. ====";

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
  for (int i = 2; i < argc; ++i) {
    const Section& copy = sections[static_cast<std::size_t>(i - 1)];
    for (std::size_t k = 0; k < model.lines.size() || k < copy.lines.size(); ++k) {
      const std::string* a = k < model.lines.size() ? &model.lines[k] : nullptr;
      const std::string* b = k < copy.lines.size() ? &copy.lines[k] : nullptr;
      if (a && b && *a == *b) continue;
      std::printf("%s:%zu differs from %s:%zu\n  %s\n  %s\n", argv[i], copy.first_line + k, argv[1],
                  model.first_line + k, b ? b->c_str() : "(the section has ended)",
                  a ? a->c_str() : "(the section has ended)");
      return 1;
    }
  }
  std::printf("the shared section (%zu lines) is the same in all %d files\n", model.lines.size(),
              argc - 1);
  return 0;
}
