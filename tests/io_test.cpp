// How the programs meet their standard streams: partial reads, buffer boundaries, interactive use,
// non-blocking descriptors and failing system calls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "inputs.hpp"
#include "model.hpp"
#include "paths.hpp"
#include "process.hpp"

namespace count_testing {
namespace {

std::vector<std::string> SampleInputs() {
  std::vector<std::string> inputs = {
      "0 0 4 0 0 4\n3\n1 1\n4 0\n3 3\n",
      "-2147483648 -2147483648 2147483647 -2147483648 -2147483648 2147483647 4 0 -1 -1 0 0 0 9 9",
      "0 0 4 0 0 4 5 +0001 -0 2147483648 1",
      "0 0 4 0 0 4 3 " + std::string(100000, '0') + "1 1",
  };
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    InputMaker maker(seed);
    inputs.push_back(maker.Format(maker.MakeScene(Range::kFull, TriangleKind::kLatticeEdges, 500)));
  }
  // Values zero-led past a window, across the pieces' ends and the reader's buffer's.
  for (std::uint64_t seed = 5; seed <= 6; ++seed) {
    InputMaker maker(seed);
    inputs.push_back(maker.FormatShaped(maker.MakeScene(Range::kMedium, TriangleKind::kRandom, 500),
                                        0, Shape::kZeroLedPastWindows));
  }
  return inputs;
}

// What depends on the reader's path (partial reads, the buffer's boundary, reading no further
// than the count needs, the offset left behind): on every path this processor runs.
class ReaderStreamTest : public testing::TestWithParam<Variant> {
 protected:
  std::string path() const { return ProgramPath(Name(GetParam())); }
  std::string Expected(const std::string& input) const {
    return std::to_string(ModelCount(GetParam().program, input)) + "\n";
  }
};

// What the paths share (waiting on a descriptor, the errors of the system calls, SIGPIPE): the
// shipped programs.
class StreamTest : public testing::TestWithParam<Program> {
 protected:
  std::string path() const { return ProgramPath(Name(GetParam())); }
};

TEST_P(ReaderStreamTest, UnevenPipeChunksMatchFile) {
  for (const std::string& input : SampleInputs()) {
    TempFile file(input);
    RunOptions from_file;
    from_file.stdin_path = file.path();
    RunOptions chunked;
    chunked.input = input;
    chunked.chunks = {1, 2, 3, 5, 7, 11, 64, 13};
    if (input.size() > 20000) chunked.chunks = {1, 7, 3001, 2, 4093};
    EXPECT_EQ(RunProgram(path(), from_file).out, Expected(input)) << Printable(input);
    EXPECT_EQ(RunProgram(path(), chunked).out, Expected(input)) << Printable(input);
  }
}

TEST_P(StreamTest, NonBlockingStandardInputIsWaitedOn) {
  RunOptions options;
  options.input = "0 0 4 0 0 4\n3\n1 1\n4 0\n3 3\n";
  options.chunks = {3, 1, 4};
  options.nonblocking_stdin = true;
  const RunResult result = RunProgram(path(), options);
  EXPECT_EQ(result.out, "2\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exit_code, 0);
}

// A value that starts anywhere from well before the end of the reader's buffer to just after it,
// and a value zero-led past a window that starts or ends there.
TEST_P(ReaderStreamTest, ValuesStraddlingTheBufferBoundary) {
  const std::size_t boundary = COUNT_READER_BUFFER;
  const std::string zero_led = "-" + std::string(200, '0') + "7";
  for (const std::string& value : {std::string("-2147483648"), std::string("000000000000000000001"),
                                   std::string("7"), zero_led}) {
    for (std::size_t back = 0; back <= value.size() + 24 && back <= boundary; ++back) {
      if (back > 24 && back + 24 < value.size()) continue;
      const std::string head = "0 0 4 0 0 4 2 1 1 ";
      const std::size_t start = boundary - back;
      if (start < head.size() + 1) continue;
      const std::string input = head + std::string(start - head.size(), ' ') + value + " -0 ";
      TempFile file(input);
      RunOptions options;
      options.stdin_path = file.path();
      ASSERT_EQ(RunProgram(path(), options).out, Expected(input)) << value << " at " << start;
    }
  }
}

// Values zero-led past one window or more, of every length that matters against a 64-byte window
// (ending just before, at and just after a window's end, one window or two further on), their
// significant digits 1 to 10 of them, at every offset to the windows' ends: a first value zero-led
// by `shift` more zeros moves all those after it. Dense, and among runs of blanks that make the
// input blank-heavy, which moves the squeezed bytes' windows by the same shift.
TEST_P(ReaderStreamTest, LongValuesAtEveryOffsetToWindowEnds) {
  const std::string significant[] = {"0", "7", "-2147483648", "+2147483647", "1000000000"};
  for (const bool blanks : {false, true}) {
    for (std::size_t shift = 0; shift < 64; ++shift) {
      std::string points = std::string(shift + 1, '0');
      std::size_t values = 1;
      for (const std::size_t length :
           {62u, 63u, 64u, 65u, 66u, 126u, 127u, 128u, 129u, 130u, 191u, 192u, 193u}) {
        for (const std::string& value : significant) {
          const bool sign = value[0] == '-' || value[0] == '+';
          const std::size_t digits = value.size() - sign;
          points += blanks ? std::string(5 + (values * 7) % 60, ' ') : std::string(" ");
          points += value.substr(0, sign) + std::string(length - digits, '0') + value.substr(sign);
          ++values;
        }
      }
      if (values % 2 != 0) points += " 1";
      const std::string input = "0 0 2000000000 0 0 2000000000 " +
                                std::to_string((values + values % 2) / 2) + " " + points + "\n";
      ASSERT_EQ(RunProgram(path(), input).out, Expected(input))
          << (blanks ? "among blanks" : "dense") << ", shifted by " << shift;
    }
  }
}

// Values blank-padded to 14 characters, enough that a reader's queue fills several times while it
// squeezes them, the first point's x zero-led by `shift` zeros so that where the queue fills, and
// the place the next batch starts from, falls at every offset to the squeezed blocks' ends; one in
// 16 zero-led past a window instead, so that some batches stop inside one.
TEST_P(ReaderStreamTest, QueueFullInSqueezedBytesAtEveryOffset) {
  InputMaker maker(20270103);
  const Scene scene = maker.MakeScene(Range::kMedium, TriangleKind::kRandom, 1600);
  std::vector<std::int64_t> values = {scene.a.x,
                                      scene.a.y,
                                      scene.b.x,
                                      scene.b.y,
                                      scene.c.x,
                                      scene.c.y,
                                      static_cast<std::int64_t>(scene.points.size())};
  for (const Pt& p : scene.points)
    values.insert(values.end(), {p.x, p.y});
  for (std::size_t shift = 0; shift < 64; ++shift) {
    std::string input;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const std::string digits = std::to_string(values[i] < 0 ? -values[i] : values[i]);
      const std::string sign = values[i] < 0 ? "-" : "";
      const std::size_t zeros = i == 7 ? shift : i % 16 == 15 ? 100 - digits.size() : 0;
      const std::size_t written = sign.size() + zeros + digits.size();
      input += std::string(written < 14 ? 14 - written : 4, ' ') + sign + std::string(zeros, '0') +
               digits;
    }
    input += "\n";
    ASSERT_EQ(RunProgram(path(), input).out, Expected(input)) << "shifted by " << shift;
  }
}

TEST_P(ReaderStreamTest, AnswersWithoutWaitingForEndOfInput) {
  for (const std::string input :
       {"0 0 4 0 0 4\n3\n1 1\n4 0\n3 3\n", "0 0 4 0 0 4 0\n", "0 0 4 0 0 4 5 1 1 x"}) {
    RunOptions options;
    options.input = input;
    options.keep_open = true;
    options.timeout = std::chrono::milliseconds(20000);
    const RunResult result = RunProgram(path(), options);
    EXPECT_TRUE(result.closed_early) << "no count while the input stayed open: " << input;
    EXPECT_EQ(result.out, Expected(input));
    EXPECT_FALSE(result.timed_out);
  }
}

TEST_P(StreamTest, WriteErrorIsReported) {
  RunOptions options;
  options.input = "0 0 4 0 0 4 3 1 1 4 0 3 3";
  options.stdout_path = "/dev/full";
  const RunResult result = RunProgram(path(), options);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, Name(GetParam()) + ": write error: " + std::strerror(ENOSPC) + "\n");
}

TEST_P(StreamTest, ReadErrorIsReportedWithoutCount) {
  RunOptions options;
  options.stdin_path = COUNT_SOURCE_DIR;
  const RunResult result = RunProgram(path(), options);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, Name(GetParam()) + ": read error: " + std::strerror(EISDIR) + "\n");
}

// Just past the last digit of the `count`-th value from `at` on (signs stay before the digits).
std::size_t PastValues(const std::string& text, std::size_t at, std::size_t count) {
  for (std::size_t value = 0; value < count; ++value)
    at = text.find_first_not_of("0123456789", text.find_first_of("0123456789", at));
  return at;
}

// A long list of points, cut at N points here and there, where the fast paths have decoded
// values beyond the N-th: the rest starts right after the N-th point's last digit.
void ExpectRestAfterEachN(const std::string& program, const std::string& points) {
  for (const std::size_t n : {0u, 1u, 7u, 100u, 1001u, 2999u}) {
    // The input with N replaced: the scene's triangle, then n, then its points.
    std::string input = points;
    const std::size_t n_start = input.find_first_of("0123456789+-", PastValues(input, 0, 6));
    const std::size_t n_end = input.find_first_not_of("0123456789+-", n_start);
    input.replace(n_start, n_end - n_start, std::to_string(n));
    const std::size_t rest = PastValues(input, n_start, 2 * n + 1);
    TempFile file(input);
    EXPECT_EQ(Shell("{ " + program + " >/dev/null; cat; } < " + file.path()).out,
              input.substr(rest))
        << "N = " << n << ", input " << Printable(input.substr(0, 200));
  }
}

// From a seekable file, a program leaves the offset just past the last value it took, so that
// the next reader of the file starts there; through a pipe nothing can be given back. The points
// are written "%d", zero-led past a window, and those among blank-padded ones, which a reader may
// squeeze and stop in with the queue full.
TEST_P(ReaderStreamTest, LeavesTheRestOfAFileForTheNextReader) {
  const std::string program = ProgramCommand(Name(GetParam()));
  {
    TempFile two("0 0 4 0 0 4 1 1 1\n0 0 4 0 0 4 1 2 2\n");
    EXPECT_EQ(Shell("{ " + program + "; " + program + "; } < " + two.path()).out, "1\n1\n");
    EXPECT_EQ(Shell("{ " + program + "; cat; } < " + two.path()).out, "1\n\n0 0 4 0 0 4 1 2 2\n");
  }
  InputMaker maker(11);
  const Scene scene = maker.MakeScene(Range::kFull, TriangleKind::kRandom, 3000);
  for (const std::string& points :
       {maker.Format(scene), maker.FormatShaped(scene, 0, Shape::kZeroLedPastWindows),
        maker.FormatShaped(scene, 0, Shape::kPaddedZeroLedPastWindows)})
    ExpectRestAfterEachN(program, points);
}

// After a value fails, the offset is just past what that read consumed, as a stream extraction
// leaves it: the blanks before it, a lone sign, the digits of a value out of range, also where
// those come after a run of blanks long enough to be squeezed, and zero-led past a window (one
// significant digit too many, one past the range, more than a window of significant digits).
TEST_P(ReaderStreamTest, LeavesWhatAFailedReadDidNotConsume) {
  const std::string program = ProgramCommand(Name(GetParam()));
  const std::string blanks(3000, ' ');
  const std::string zeros(150, '0');
  // Bytes after the value refused, so that it ends well before the end of what is buffered and a
  // fast path meets it in its windows.
  const std::string after = " rest" + std::string(200, '\n') + "end";
  const struct {
    std::string input;
    std::string rest;
  } kCases[] = {
      {"0 0 4 0 0 4 2 1 1 x rest", "x rest"},
      {"0 0 4 0 0 4 2 1 1 99999999999 rest", " rest"},
      {"0 0 4 0 0 4 2 1 1  - 5 rest", " 5 rest"},
      {"0 0 4 0 0 4 2 1 1" + blanks + "x" + after, "x" + after},
      {"0 0 4 0 0 4 2 1 1" + blanks + "-" + blanks + "5" + after, blanks + "5" + after},
      {"0 0 4 0 0 4 2 1 1" + blanks + zeros + "12345678901 5" + after, " 5" + after},
      {"0 0 4 0 0 4 2 1 1 -" + zeros + "2147483649 5" + after, " 5" + after},
      {"0 0 4 0 0 4 2 1 1" + blanks + "+" + zeros + "2147483648 5" + after, " 5" + after},
      {"0 0 4 0 0 4 2 1 1 " + zeros + std::string(70, '1') + zeros + " 5" + after, " 5" + after},
  };
  for (const auto& c : kCases) {
    TempFile file(c.input);
    EXPECT_EQ(Shell("{ " + program + " >/dev/null; cat; } < " + file.path()).out, c.rest)
        << Printable(c.input);
  }
}

// Like other filters, a program whose output's reader has gone is ended by SIGPIPE when it writes
// the count: the reader closes its end first, and only then (a flag file says so) does the input
// arrive.
TEST_P(StreamTest, EndedBySigpipeWhenTheOutputsReaderHasGone) {
  const RunResult result = Shell(
      "flag=$(mktemp -u); { { { until [ -e \"$flag\" ]; do sleep 0.01; done; "
      "echo 0 0 4 0 0 4 1 1 1; } | " +
      ProgramCommand(Name(GetParam())) +
      "; echo $? >&3; } | { exec <&-; : > \"$flag\"; }; } 3>&1; rm -f \"$flag\"");
  EXPECT_EQ(result.out, std::to_string(128 + SIGPIPE) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Paths, ReaderStreamTest, testing::ValuesIn(Variants()),
                         [](const auto& info) { return TestName(info.param); });
INSTANTIATE_TEST_SUITE_P(Streams, StreamTest, testing::ValuesIn(kPrograms),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace count_testing
