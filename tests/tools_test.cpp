// The tools beside the programs: compare-counts' verdicts, the manual pages and triangle-svg.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "model.hpp"
#include "process.hpp"

namespace count_testing {
namespace {

namespace fs = std::filesystem;

// The build supplies both folders as string macros. kSource leads to the scripts, manual pages and
// examples as they stand in the source tree, kBin to the compiled tools.
const std::string kSource = COUNT_SOURCE_DIR;
const std::string kBin = COUNT_BIN_DIR;

// Reads in binary, so that comparisons with it are byte for byte. A file that cannot be opened
// gives an empty string rather than an error, and it is left to the caller's own expectations on
// the text to fail.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A folder holding compare-counts and the three programs, as an installation would.
class CompareCountsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Within one process the tests run one after another, and TearDown removes the folder before
    // the next SetUp makes it again.
    dir_ = fs::temp_directory_path() / ("compare-counts-test-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    // Copied, not linked: the script looks for the programs beside its real location, and a link
    // would lead it back to the source tree instead of to this folder.
    fs::copy_file(kSource + "/tools/compare-counts", dir_ / "compare-counts",
                  fs::copy_options::overwrite_existing);
    for (Program program : kPrograms) {
      fs::create_symlink(ProgramPath(Name(program)), dir_ / Name(program));
    }
  }
  // remove_all deletes the links themselves and does not follow them, so the built programs stay.
  void TearDown() override { fs::remove_all(dir_); }
  RunResult Compare(const std::string& input) {
    return Shell(Quoted(dir_ / "compare-counts"), input);
  }
  fs::path dir_;
};

TEST_F(CompareCountsTest, Verdicts) {
  // The counts must open the output exactly, while the verdict may stand anywhere in it. A
  // difference the script can explain still exits with 0.
  struct Row {
    const char* input;
    const char* counts;
    const char* verdict;
    int status;
  };
  // In the first row the triangle is (0,0), (4,0), (0,4) and N is 3: (1,1) is inside, (4,0) is a
  // vertex, and (3,3) is outside as 3 + 3 > 4, which makes 2. In the second the triangle lies on
  // the line y = x, so detcount takes (3,3) and not (5,0), while the other two count both points.
  // The third does the same with corners at the ends of the 32-bit range. In the last, the x ends
  // the reading as the end of input would, so the 2 2 after it changes nothing.
  const Row rows[] = {
      {"0 0 4 0 0 4 3 1 1 4 0 3 3", "crosscount 2\nsidecount 2\ndetcount 2\n", "agree", 0},
      {"0 0 1 1 2 2 2 5 0 3 3", "crosscount 2\nsidecount 2\ndetcount 1\n",
       "differ, as expected: the triangle is flat", 0},
      {"-2147483648 -2147483648 0 0 2147483647 2147483647 3 1 1 2 3 -5 -5",
       "crosscount 3\nsidecount 3\ndetcount 2\n", "differ, as expected: the triangle is flat", 0},
      {"1 1 5 1 1 5 3", "crosscount 3\nsidecount 0\ndetcount 0\n",
       "differ, as expected: the input ends", 0},
      {"1 1 5 1 1 5 3 x 2 2", "crosscount 3\nsidecount 0\ndetcount 0\n",
       "differ, as expected: the input ends", 0},
  };
  for (const Row& row : rows) {
    const RunResult result = Compare(row.input);
    EXPECT_EQ(result.exit_code, row.status) << row.input << "\n" << result.out << result.err;
    // substr cuts off at the end of a short output, so a script that printed too little fails the
    // comparison here rather than throwing.
    EXPECT_EQ(result.out.substr(0, std::string(row.counts).size()), row.counts) << row.input;
    EXPECT_NE(result.out.find(row.verdict), std::string::npos) << row.input << "\n" << result.out;
  }
}

TEST_F(CompareCountsTest, ReadsAFileAndFindsProgramsOnPath) {
  // The script runs from the source tree here, not from the folder of the fixture. kBin goes first
  // on PATH so that the programs just built are found before any installed ones, and $PATH stays
  // outside the quotes for the shell to expand.
  const RunResult result =
      Shell("PATH=" + Quoted(kBin) + ":$PATH " + Quoted(kSource + "/tools/compare-counts") + " " +
            Quoted(kSource + "/examples/flat.txt"));
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // The text searched for spans the line break, so the verdict must come straight after the last
  // program's count.
  EXPECT_NE(result.out.find("detcount 1\ndiffer, as expected"), std::string::npos) << result.out;
}

TEST_F(CompareCountsTest, UnexplainedDifferenceFails) {
  // A stand-in detcount that is wrong on a proper triangle.
  fs::remove(dir_ / "detcount");
  std::ofstream(dir_ / "detcount") << "#!/bin/sh\ncat >/dev/null\necho 7\n";
  fs::permissions(dir_ / "detcount", fs::perms::owner_all);
  const RunResult result = Compare("0 0 4 0 0 4 3 1 1 4 0 3 3");
  // The three programs agree on 2 for this input, as the first row of Verdicts shows, and the
  // triangle is neither flat nor short of points, so nothing explains the 7. Status 1 is for this
  // case alone among those tested here; usage, reading and writing errors give 2.
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.out.find("detcount 7\ndiffer unexpectedly"), std::string::npos) << result.out;
}

TEST_F(CompareCountsTest, HelpAndUsageErrors) {
  const std::string compare = Quoted(dir_ / "compare-counts");
  const RunResult help = Shell(compare + " --help");
  EXPECT_EQ(help.exit_code, 0);
  // rfind with position 0 can match only at the start, so this asks that the help open with the
  // usage line.
  EXPECT_EQ(help.out.rfind("usage: compare-counts [--] [FILE]", 0), 0u) << help.out;
  EXPECT_EQ(Shell(compare + " --bogus").exit_code, 2);
  EXPECT_EQ(Shell(compare + " /nonexistent").exit_code, 2);
}

TEST_F(CompareCountsTest, DashIsStandardInputAndDoubleDashEndsOptions) {
  const std::string compare = Quoted(dir_ / "compare-counts");
  const std::string flat = Quoted(kSource + "/examples/flat.txt");
  // The same file reaches the script in three ways. The last shows that a lone dash still means
  // standard input after the double dash, though options have ended there.
  for (const std::string& command :
       {compare + " - < " + flat, compare + " -- " + flat, compare + " -- - < " + flat}) {
    const RunResult result = Shell(command);
    EXPECT_EQ(result.exit_code, 0) << command << "\n" << result.err;
    EXPECT_NE(result.out.find("detcount 1\ndiffer, as expected"), std::string::npos) << command;
  }
}

TEST_F(CompareCountsTest, WriteErrorIsReported) {
  // Every write to /dev/full fails as if the disk were full, so the counts cannot be delivered
  // although the programs themselves succeed.
  const RunResult result = Shell(Quoted(dir_ / "compare-counts") + " " +
                                 Quoted(kSource + "/examples/triangle.txt") + " > /dev/full");
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err, "compare-counts: write error: standard output cannot be written\n");
}

// Started through a symbolic link in a folder without the programs, and with no programs on PATH,
// it finds them beside its real location.
TEST_F(CompareCountsTest, FindsProgramsBesideItsRealLocation) {
  const fs::path elsewhere = dir_ / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_symlink(dir_ / "compare-counts", elsewhere / "compare-counts");
  // PATH keeps the system folders, where ordinary commands are found, but leaves out kBin. The
  // programs can then be reached only by following the link back to the folder of the fixture.
  const RunResult result = Shell("PATH=/usr/bin:/bin " + Quoted(elsewhere / "compare-counts") +
                                 " " + Quoted(kSource + "/examples/triangle.txt"));
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.out.find("agree"), std::string::npos) << result.out;
}

TEST(ManualPageTest, EachRendersWithoutWarnings) {
  for (const char* page :
       {"crosscount", "sidecount", "detcount", "compare-counts", "triangle-svg"}) {
    const std::string path = kSource + "/man/" + page + ".1";
    // With -z groff formats the page but prints nothing of it, and -ww turns on all its warnings.
    // These go to standard error, which is joined to the output, so an empty output is what shows
    // that there were none; the exit status alone would not.
    const RunResult result = Shell("groff -man -ww -z " + Quoted(path) + " 2>&1");
    EXPECT_EQ(result.exit_code, 0) << page;
    EXPECT_EQ(result.out, "") << page;
    // Every program the page names under SEE ALSO (".BR name (1)" lines) has a page of its own.
    const std::string text = ReadFile(path);
    const std::size_t see_also = text.find(".SH SEE ALSO");
    ASSERT_NE(see_also, std::string::npos) << page;
    int named = 0;
    // The newline in the search ties .BR to the start of a line, and the 5 added below is the
    // length of that search text: from "\n.BR sidecount (1)" the name taken is "sidecount", up to
    // the next space. The search runs from the heading to the end of the page.
    for (std::size_t at = text.find("\n.BR ", see_also); at != std::string::npos;
         at = text.find("\n.BR ", at + 1)) {
      const std::size_t start = at + 5, end = text.find(' ', start);
      const std::string name = text.substr(start, end - start);
      EXPECT_TRUE(fs::exists(kSource + "/man/" + name + ".1")) << page << " names " << name;
      ++named;
    }
    // Without this a page whose entries were written in another form would pass with no name
    // checked.
    EXPECT_GT(named, 0) << page;
  }
}

// Already quoted for the shell, so the tests append redirections and arguments to it as it is. It
// is built from kBin and must stay below it, since objects at namespace scope are initialised in
// the order they are defined in a file.
const std::string kDraw = Quoted(kBin + "/triangle-svg");

TEST(TriangleSvgTest, ReadmePictureIsCurrentAndWellFormed) {
  const std::string committed = kSource + "/docs/triangle.svg";
  const RunResult made = Shell(kDraw + " < " + Quoted(kSource + "/examples/triangle.txt"));
  EXPECT_EQ(made.exit_code, 0);
  // Compared byte for byte, so a change to the drawing or to the example means making the
  // committed picture anew.
  EXPECT_EQ(made.out, ReadFile(committed)) << "docs/triangle.svg is out of date";
  EXPECT_EQ(Shell("xmllint --noout " + Quoted(committed)).exit_code, 0);
}

TEST(TriangleSvgTest, ManyPointsBecomeAFixedSizeRaster) {
  const std::string generate = Quoted(kBin + "/pointgen");
  // A pipeline has the status of its last command, here xmllint, so "ok" is printed only if the
  // picture parses as XML.
  const RunResult small =
      Shell(generate + " 1000 --range 50 | " + kDraw + " | xmllint --noout - && echo ok");
  EXPECT_EQ(small.out, "ok\n") << small.err;
  const RunResult big = Shell(generate + " 300000 --range 50 | " + kDraw + " | wc -c");
  const RunResult bigger = Shell(generate + " 900000 --range 50 | " + kDraw + " | wc -c");
  // One limit serves both sizes: 900000 points in under 2000000 bytes leaves little more than 2
  // bytes a point, too few for an element each. stol reads the number that wc prints and stops at
  // the newline.
  EXPECT_LT(std::stol(big.out), 2000000);
  EXPECT_LT(std::stol(bigger.out), 2000000);
  // The points are generated twice, once for the picture and once for the model, and the same seed
  // makes both runs the same points. Without it the two counts could not be compared.
  const RunResult caption = Shell(generate + " 300000 --range 50 --seed 3 | " + kDraw);
  const std::string input = Shell(generate + " 300000 --range 50 --seed 3").out;
  const std::int64_t inside = ModelCount(Program::kSidecount, input);
  EXPECT_NE(caption.out.find("N = 300000: " + std::to_string(inside) + " in the closed triangle"),
            std::string::npos);
}

// The caption counts the closed triangle, and says where the programs part from that and why.
TEST(TriangleSvgTest, CaptionSaysWhatItCounts) {
  struct Row {
    const char* example;
    const char* counted;
    const char* why;
  };
  // Inside and outside add up to the points read, not to N: 2 + 1 = 3 for the triangle, but 0 + 0
  // for short.txt, whose N is 3. For flat.txt the closed triangle holds no point although detcount
  // prints 1 for the same file, because detcount judges by the whole line and the closed triangle
  // is only the segment.
  const Row rows[] = {
      {"triangle.txt", "N = 3: 2 in the closed triangle, judged exactly, and 1 outside",
       "crosscount, sidecount and detcount each print 2."},
      {"flat.txt", "N = 2: 0 in the closed triangle, judged exactly, and 2 outside",
       "crosscount and sidecount count every point, detcount those on the line."},
      {"short.txt", "N = 3: 0 in the closed triangle, judged exactly, and 0 outside",
       "Only 0 of the N points could be read: each program goes on testing"},
  };
  for (const Row& row : rows) {
    const RunResult result = Shell(kDraw + " < " + Quoted(kSource + "/examples/" + row.example));
    EXPECT_EQ(result.exit_code, 0) << row.example;
    EXPECT_NE(result.out.find(row.counted), std::string::npos) << row.example << "\n" << result.out;
    EXPECT_NE(result.out.find(row.why), std::string::npos) << row.example << "\n" << result.out;
  }
  const RunResult flat = Shell(kDraw + " < " + Quoted(kSource + "/examples/flat.txt"));
  EXPECT_NE(flat.out.find("<line "), std::string::npos) << "a flat triangle is drawn as a segment";
}

TEST(TriangleSvgTest, ErrorsAndUsage) {
  const std::string example = Quoted(kSource + "/examples/triangle.txt");
  struct Row {
    std::string command;
    int status;
    std::string err;
  };
  // A directory can be opened for reading but not read, which gives EISDIR; <&- starts the tool
  // with standard input closed, which gives EBADF; and /dev/full gives ENOSPC. The messages come
  // from strerror, so the rows follow the wording of the system's own library.
  const Row rows[] = {
      {kDraw + " < " + Quoted(kSource), 1,
       std::string("triangle-svg: read error: ") + std::strerror(EISDIR) + "\n"},
      {kDraw + " <&-", 1, std::string("triangle-svg: read error: ") + std::strerror(EBADF) + "\n"},
      {kDraw + " < " + example + " > /dev/full", 1,
       std::string("triangle-svg: write error: ") + std::strerror(ENOSPC) + "\n"},
      {kDraw + " --help", 0, ""},
      {kDraw + " --bogus < " + example, 2, "usage"},
  };
  for (const Row& row : rows) {
    const RunResult result = Shell(row.command);
    EXPECT_EQ(result.exit_code, row.status) << row.command;
    // Only the start of standard error is compared, so "usage" stands for the whole usage message,
    // and an empty err asks nothing of it.
    EXPECT_EQ(result.err.substr(0, row.err.size()), row.err) << row.command;
  }
  EXPECT_EQ(Shell(kDraw + " --help").out.rfind("usage: triangle-svg", 0), 0u);
}

// tools/runnable-paths, which CI, the fuzzer, the benchmarks and the tests ask, on stand-in
// variants that behave as the real ones do on processors of every kind: one runs, one refuses and
// its emulated build runs, one has no native build and its emulated one runs, one refuses with no
// emulated build, one refuses and so does its emulated build, and one fails otherwise, which is a
// fault.
class RunnablePathsTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_);
    Variant("plain", "exit 0");
    Variant("avx512", Refusal("avx512", "avx512"));
    Variant("avx512-emulated", "exit 0");
    // There is deliberately no crosscount-far beside it: the missing file is what the tool reports
    // as not built for this processor.
    Variant("far-emulated", "exit 0");
    Variant("avx2", Refusal("avx2", "avx2"));
    Variant("wide", Refusal("wide", "wide"));
    // Names itself as the program but wide as the path, since an emulated build takes the same
    // path as the native one.
    Variant("wide-emulated", Refusal("wide-emulated", "wide"));
    // It exits with 1 just as a refusal does, so the tool can tell a fault from a refusal only by
    // the message.
    Variant("broken", "echo 'crosscount-broken: cannot start' >&2; exit 1");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The tool's answer in a mode ("" for its report) about these paths.
  RunResult Ask(const std::string& mode, const std::string& paths) const {
    // The mode and the paths are left unquoted so that the shell splits them: an empty mode adds
    // no argument, and the paths become one argument each. The quoted name is only the stem to
    // which the tool adds "-" and a path; no file of that name exists here.
    return Shell(Quoted(kSource + "/tools/runnable-paths") + " " + mode + " " +
                 Quoted(dir_ / "crosscount") + " " + paths);
  }

  static std::string Why(const std::string& name, const std::string& path) {
    return "crosscount-" + name + ": this processor lacks avx512f, which the " + path +
           " path needs";
  }

 private:
  void Variant(const std::string& name, const std::string& body) const {
    const fs::path file = dir_ / ("crosscount-" + name);
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(file, fs::perms::owner_all);
  }
  static std::string Refusal(const std::string& name, const std::string& path) {
    // The message goes between single quotes in the script, so neither name may hold one.
    return "echo '" + Why(name, path) + "' >&2; exit 1";
  }

  const fs::path dir_ =
      fs::temp_directory_path() / ("runnable-paths-test-" + std::to_string(getpid()));
};

TEST_F(RunnablePathsTest, ReportsEachVerdict) {
  // The verdicts come in the order the paths are asked about. A path that cannot be tested is not
  // an error, so the status is 0, and where both builds refuse, as for wide, the two reasons are
  // joined by a semicolon.
  const RunResult verdicts = Ask("", "plain avx512 far avx2 wide");
  EXPECT_EQ(verdicts.exit_code, 0) << verdicts.err;
  EXPECT_EQ(
      verdicts.out,
      "runs plain\n"
      "emulated avx512 crosscount-avx512: this processor lacks avx512f, which the avx512 path "
      "needs\n"
      "emulated far crosscount-far: not built for this processor\n"
      "untested avx2 crosscount-avx2: this processor lacks avx512f, which the avx2 path needs\n"
      "untested wide crosscount-wide: this processor lacks avx512f, which the wide path "
      "needs; crosscount-wide-emulated: this processor lacks avx512f, which the wide path "
      "needs\n");
}

// The modes, each what one of the scripts needs.
TEST_F(RunnablePathsTest, ModesPrintWhatEachCallerNeeds) {
  const std::string avx512_why = Why("avx512", "avx512"), avx2_why = Why("avx2", "avx2");
  const std::string far_why = "crosscount-far: not built for this processor";
  const std::string wide_why = Why("wide", "wide") + "; " + Why("wide-emulated", "wide");
  // --tested alone names builds, such as avx512-emulated, because its callers have to run them;
  // the others name paths. --not-native covers the emulated and the untested paths, here four, and
  // --untested only the two that nothing can run.
  const struct {
    const char* mode;
    std::string out;
  } kModes[] = {
      {"--natively", "plain\n"},
      {"--tested", "plain\navx512-emulated\nfar-emulated\n"},
      {"--not-native", "avx512: " + avx512_why + "\nfar: " + far_why + "\navx2: " + avx2_why +
                           "\nwide: " + wide_why + "\n"},
      {"--untested", "avx2: " + avx2_why + "\nwide: " + wide_why + "\n"},
      {"--summary",
       "paths: plain: run, avx512: emulated, far: emulated, avx2: untested, wide: untested\n"},
  };
  for (const auto& row : kModes) {
    const RunResult answer = Ask(row.mode, "plain avx512 far avx2 wide");
    EXPECT_EQ(answer.exit_code, 0) << row.mode << ": " << answer.err;
    EXPECT_EQ(answer.out, row.out) << row.mode;
  }
}

TEST_F(RunnablePathsTest, AnyOtherFailureIsAFault) {
  const RunResult fault = Ask("", "plain broken");
  EXPECT_EQ(fault.exit_code, 1);
  // The verdict on the path before the fault is still printed, and the fault itself goes to
  // standard error.
  EXPECT_EQ(fault.out, "runs plain\n");
  EXPECT_NE(fault.err.find("crosscount-broken failed on empty input (status 1)"), std::string::npos)
      << fault.err;
}

// The line, `count` times over.
std::string Lines(int count, const std::string& line) {
  std::string text;
  // A count of zero or less gives an empty text.
  for (int i = 0; i < count; ++i)
    text += line;
  return text;
}

// A function from `open` to `close`, `lines` lines in all, its body `line` over and over.
std::string Function(const std::string& open, int lines, const std::string& line,
                     const std::string& close) {
  const auto count = [](const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  };
  // The opening and closing lines count towards the total: an opening of 3 lines and a closing of
  // 3 in a function of 45 leave 39 lines of body. `line` must hold exactly one newline for the
  // total to come out right.
  return open + Lines(lines - count(open) - count(close), line) + close;
}

// tools/function-lengths' fixtures: each kind of file and each form of function it reads, with
// a function a line too long and most with one just short enough, and the report expected of it.
// A long table of cases is data and not counted.
const struct {
  const char* file;
  std::string text;
  const char* reported;  // the too-long functions, as the tool names them by their first lines
} kLengthsFixtures[] = {
    {"long.cpp",
     "namespace {\nconst int kTable[] = {\n" + Lines(50, "    1,\n") +
         "};\n}  // namespace\nint Short() {\n" + Lines(38, "  f(\"}\");  // {\n") +
         "}\ntemplate <typename T>\nint Long(T t) {\n  if (t) {\n" + Lines(36, "    g();\n") +
         "  }\n}\n",
     "long.cpp:95: Long is 41 lines (at most 40)\n"},
    {"long.py",
     "def short():\n" + Lines(39, "    pass\n") + "\n\ndef long():\n" + Lines(40, "    pass\n"),
     "long.py:43: long is 41 lines (at most 40)\n"},
    {"long.sh",
     "#!/usr/bin/env bash\nshort() {\n" + Lines(38, "  :\n") + "}\nlong() {\n" +
         Lines(39, "  :\n") + "}\n",
     "long.sh:42: long is 41 lines (at most 40)\n"},
    // Lambdas at namespace level, named after what they initialise.
    {"lambda.cpp",
     "// Made at compile time.\n" +
         Function("constexpr Foo kShort = [] {\n", 40, "  f();\n", "}();\n") +
         Function("constexpr auto kTable = [] {\n", 41, "  f();\n", "}();\n"),
     "lambda.cpp:42: kTable is 41 lines (at most 40)\n"},
    // The loop is the lambda's, not a function.
    {"lambda-for.cpp",
     Function("constexpr Foo kBar = [] {\n  Foo foo{};\n  for (const int i : kValues) {\n", 45,
              "    f(i);\n", "  }\n  return foo;\n}();\n"),
     "lambda-for.cpp:1: kBar is 45 lines (at most 40)\n"},
    // Its first line is its own, not the comment's, and it ends where it closes.
    {"short-lambda.cpp",
     "// The sum.\n" +
         Function("constexpr auto kSum = [] {\n  for (int i : {1, 2}) {\n", 40, "    f(i);\n",
                  "  }\n}();\n") +
         "int Other() {\n  return 0;\n}\n",
     ""},
    // In a class, beside an operator[], and one that initialises nothing.
    {"members.cpp",
     "struct Tables {\n" +
         Function("  static constexpr auto kMember = [] {\n", 41, "    f();\n", "  }();\n") +
         Function("  int& operator[](int i) {\n", 41, "    f();\n", "  }\n") + "};\n" +
         Function("static_assert([] {\n", 41, "  f();\n", "}());\n"),
     "members.cpp:2: kMember is 41 lines (at most 40)\n"
     "members.cpp:43: operator[] is 41 lines (at most 40)\n"
     "members.cpp:85: static_assert is 41 lines (at most 40)\n"},
    {"keyword.sh",
     "#!/usr/bin/env bash\n" + Function("function short {\n", 40, "  :\n", "}\n") +
         Function("function long {\n", 41, "  :\n", "}\n"),
     "keyword.sh:42: long is 41 lines (at most 40)\n"},
    {"keyword-parentheses.sh",
     "#!/usr/bin/env bash\n" + Function("function short() {\n", 40, "  :\n", "}\n") +
         Function("function long () {\n", 41, "  :\n", "}\n"),
     "keyword-parentheses.sh:42: long is 41 lines (at most 40)\n"},
    {"next-line.sh",
     "#!/bin/sh\n" + Function("short()\n{\n", 40, "  :\n", "}\n") +
         Function("  long ()  # indented\n  {\n", 41, "    :\n", "  }\n"),
     "next-line.sh:42: long is 41 lines (at most 40)\n"},
    {"subshell.sh",
     "#!/usr/bin/env bash\n" + Function("short() (\n", 40, "  :\n", ")\n") +
         Function("long() (\n", 41, "  :\n", ")\n"),
     "subshell.sh:42: long is 41 lines (at most 40)\n"},
    {"CMakeLists.txt",
     Function("function(short_one a b)\n", 40, "  message(x)\n", "endfunction()\n") +
         Function("FUNCTION(LONG_ONE)\n", 41, "  MESSAGE(x)\n", "ENDFUNCTION()\n"),
     "CMakeLists.txt:41: LONG_ONE is 41 lines (at most 40)\n"},
    // What a bracket comment or a quoted argument holds is not a command.
    {"helpers.cmake",
     Function("macro(short_one)\n", 40, "  set(x 1)\n", "endmacro()\n") +
         Function(
             "macro (\n    long_one)\n  #[[\n  endmacro()\n  ]]\n  set(x \"\nendmacro()\n\")\n", 41,
             "  set(x 1)\n", "endmacro()\n"),
     "helpers.cmake:41: long_one is 41 lines (at most 40)\n"},
};

// tools/function-lengths, which CI runs on every source it builds or runs: its report on each
// fixture, and a file of a kind it cannot read refused.
TEST(FunctionLengthsTest, NamesEveryFunctionOverTheLimit) {
  const fs::path dir =
      fs::temp_directory_path() / ("function-lengths-test-" + std::to_string(getpid()));
  fs::create_directories(dir);
  for (const auto& fixture : kLengthsFixtures) {
    std::ofstream(dir / fixture.file) << fixture.text;
    // Run from within the folder, so that the report names the bare file, as the fixtures expect,
    // and not a temporary path.
    const RunResult result =
        Shell("cd " + Quoted(dir) + " && " + Quoted(kSource + "/tools/function-lengths") + " " +
              fixture.file);
    // An empty report expects status 0, as for short-lambda.cpp, whose function is exactly 40
    // lines; any other expects 1.
    EXPECT_EQ(result.exit_code, *fixture.reported ? 1 : 0)
        << fixture.file << ": " << result.out << result.err;
    EXPECT_EQ(result.out, fixture.reported) << fixture.file;
  }
  // A kind of file the tool cannot read gives 2, apart from the 1 for a function that is too long,
  // so a caller cannot mistake a file left unread for one within the limit.
  std::ofstream(dir / "notes.txt") << "text\n";
  EXPECT_EQ(Shell(Quoted(kSource + "/tools/function-lengths") + " " + Quoted(dir / "notes.txt"))
                .exit_code,
            2);
  fs::remove_all(dir);
}

// The shared section's copies held together: reader-copies names each region where a copy has
// drifted, and tools/sync-shared, as reader-copies advises, brings the others back in line, on a
// copy of the three sources.
TEST(SharedSectionTest, SyncSharedMendsWhatReaderCopiesFinds) {
  const fs::path dir = fs::temp_directory_path() / ("sync-shared-test-" + std::to_string(getpid()));
  fs::create_directories(dir / "tools");
  // The script is later given only a program's name and no folder, so it is copied into the same
  // layout as the source tree, to mend these copies and leave the real sources alone.
  fs::copy_file(kSource + "/tools/sync-shared", dir / "tools" / "sync-shared");
  std::string files;
  for (Program program : kPrograms) {
    const std::string name = Name(program);
    fs::create_directories(dir / name);
    const fs::path file = fs::path(name) / (name + ".cpp");
    fs::copy_file(kSource / file, dir / file);
    files.append(" ").append(Quoted(dir / file));
  }
  const std::string check = Quoted(kBin + "/reader-copies") + files;
  // The copies must agree before they are edited, or the regions counted below would not be those
  // made here.
  ASSERT_EQ(Shell(check).exit_code, 0);
  // Two changes to sidecount's copy, far apart: a line edited and a line added.
  const fs::path edited = dir / "sidecount" / "sidecount.cpp";
  std::string text = ReadFile(edited);
  const std::string first = "// The input reader.\n", second = "// The output:";
  // Both markers must be present before the edits, as replace and insert throw when given npos for
  // a position.
  ASSERT_NE(text.find(first), std::string::npos);
  ASSERT_NE(text.find(second), std::string::npos);
  text.replace(text.find(first), first.size(), "// The input reader, edited.\n");
  // The place is looked up again, because the replacement above made the text before it 8
  // characters longer.
  text.insert(text.find(second), "// An added line.\n");
  std::ofstream(edited, std::ios::binary) << text;
  const RunResult drifted = Shell(check);
  EXPECT_EQ(drifted.exit_code, 1);
  EXPECT_NE(drifted.out.find("+ // The input reader, edited."), std::string::npos) << drifted.out;
  EXPECT_NE(drifted.out.find("+ // An added line."), std::string::npos) << drifted.out;
  EXPECT_NE(drifted.out.find("2 differing regions"), std::string::npos) << drifted.out;
  EXPECT_NE(drifted.out.find("tools/sync-shared crosscount"), std::string::npos) << drifted.out;
  // The named program is the one the others are brought in line with. The advice printed above
  // names crosscount, which would undo the edits; naming sidecount spreads them instead, so the
  // added line must turn up in detcount.
  const RunResult synced = Shell(Quoted(dir / "tools" / "sync-shared") + " sidecount");
  EXPECT_EQ(synced.exit_code, 0) << synced.err;
  EXPECT_EQ(Shell(check).exit_code, 0);
  EXPECT_NE(ReadFile(dir / "detcount" / "detcount.cpp").find("// An added line.\n"),
            std::string::npos);
  EXPECT_EQ(Shell(Quoted(dir / "tools" / "sync-shared") + " nosuchprogram").exit_code, 2);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace count_testing
