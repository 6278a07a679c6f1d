// crosscount: counts the query points that lie inside a triangle or on its boundary,
// judging each point by the signs of cross products of edge vectors.

// The name this program gives in its error messages.
#define COUNT_PROGRAM_NAME "crosscount"

// ==== Shared by the three programs: begin. ====
// This section is one text, kept byte for byte the same in crosscount, sidecount and detcount
// (the ReaderCopies test compares them; tools/sync-shared copies one program's into the others).
// The geometry after it is each program's own. In order:
//
// - the table of paths, each a reader and a batched geometry, then what the x86 paths share (what
//   each needs of the processor, the hooks of their geometry); the errors; the census of test
//   builds;
// - what every path shares: the reader's buffer and state, the plain path (one byte at a time,
//   every path's fallback), the queue of decoded values, the output, and what a program must
//   supply to the batched geometry;
// - what the fast readers share: taking a window's values one by one, and the decoder by chunks;
//   then one block per fast path, its reader and its batched geometry together, each compiled
//   where its row says it is built;
// - the choice of path: it takes the last row the processor runs, but never the plain path, binds
//   that path's entry points once, at start, and runs the program's loop on them, point by point
//   where no batch is decoded.
//
// Standard input: the triangle's vertices A, B, C (x then y each), N, then N points, all as
// whitespace-separated decimal integers. Standard output: the count, alone on one line.

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string_view>

// The code between COUNT_TARGET_BEGIN(features) and COUNT_TARGET_END is compiled for those
// processor features, and runs only where they have been found at start.
#define COUNT_PRAGMA(text) _Pragma(#text)
#ifdef __clang__
#define COUNT_TARGET_BEGIN(features) \
  COUNT_PRAGMA(clang attribute push(__attribute__((target(features))), apply_to = function))
#define COUNT_TARGET_END COUNT_PRAGMA(clang attribute pop)
#else
#define COUNT_TARGET_BEGIN(features) \
  COUNT_PRAGMA(GCC push_options) COUNT_PRAGMA(GCC target(features))
#define COUNT_TARGET_END COUNT_PRAGMA(GCC pop_options)
#endif

// The paths, listed once: the enum, the names, the feature check and the choice follow from this
// table, and CMake reads it for the variants it builds (and passes back the names it read, which
// COUNT_ROWS_READ holds to the table: a row CMake could not read fails the build). A row:
//
// - the path, and its name (as COUNT_PATH, the variants' file names, the tests and the benchmarks
//   use it);
// - where it is built: any processor, x86-64 alone, or little-endian aarch64 alone (neon);
//   elsewhere such a row stays, with no code behind it;
// - what it needs of the processor, as a macro that lists the features (see COUNT_AVX2_FEATURES);
// - what emulates it on a host that lacks it, for the tests: none, or SIMDe's portable code
//   standing in for the intrinsics (CMake builds <program>-<path>-emulated with the header
//   tests/<path>_emulation.hpp given with -include).
//
// The order is the choice's priority: the program takes the last row this processor runs, chosen
// at start, unless the build sets COUNT_PATH to one of the names, which makes a variant fixed to
// that path. The order is held to a rule of its own (the static_asserts after the enum): the plain
// path first, the paths built for any processor before those built for one kind alone, and each
// of those after the rows of its kind whose features it all has. Each path's entry points are its
// block's specialisation of PathCode, which the choice binds.
// clang-format off
#define COUNT_PATH_TABLE(row)                                       \
  row(kPlain, "plain", any, COUNT_NO_FEATURES, none)                \
  row(kPortable, "portable", any, COUNT_NO_FEATURES, none)          \
  row(kAvx2, "avx2", x86, COUNT_AVX2_FEATURES, none)                \
  row(kAvx512, "avx512", x86, COUNT_AVX512_FEATURES, simde)         \
  row(kNeon, "neon", neon, COUNT_NO_FEATURES, simde)
// clang-format on

// What the x86 paths, avx2 and avx512, share; elsewhere they are built with no code behind them.
// What each needs of the processor is stated once: its code is compiled for these features, the
// choice takes a path only where the processor has them all, and a variant fixed to a path names
// the ones missing when it refuses to start, which is how the tests, CI and the benchmarks learn
// which paths a processor runs. `first` is applied to the first feature's name, `then` to each
// after it.
#define COUNT_AVX2_FEATURES(first, then) first("avx2") then("bmi") then("bmi2")
#ifdef COUNT_EMULATES_avx512
// The avx512 variant emulated (tests/avx512_emulation.hpp maps the AVX-512 intrinsics and types to
// SIMDe's portable ones): its code is compiled for, and needs, only the avx2 path's features and
// POPCNT.
#define COUNT_AVX512_FEATURES(first, then) COUNT_AVX2_FEATURES(first, then) then("popcnt")
#else
#define COUNT_AVX512_FEATURES(first, then) \
  COUNT_AVX2_FEATURES(first, then)         \
  then("avx512f") then("avx512bw") then("avx512vbmi") then("avx512vbmi2") then("popcnt")
#endif
#define COUNT_FEATURE(name) name
#define COUNT_AND_FEATURE(name) "," name
#define COUNT_AVX2_TARGET COUNT_AVX2_FEATURES(COUNT_FEATURE, COUNT_AND_FEATURE)
#define COUNT_AVX512_TARGET COUNT_AVX512_FEATURES(COUNT_FEATURE, COUNT_AND_FEATURE)
#define COUNT_ELSEWHERE_x86 ", an x86-64 processor"
#if defined(__x86_64__)
#include <immintrin.h>
#define COUNT_X86_PATHS 1
#define COUNT_BUILT_x86 true
#define COUNT_CHECK_x86(features) features(COUNT_CHECK, COUNT_CHECK)

// What a program supplies to the x86 paths' batched geometry, as the plumbing requires it (see
// FastTriangleOf).
template <typename Triangle>
concept FourLanesJudged = requires(const Triangle& t, __m256d c, __m256d& lanes) {
  JudgeFour(t, c, c, lanes, lanes);
};

template <typename Triangle>
concept SmallTriangleJudged = requires(const Triangle& t, __m256i points) {
  { t.small_coordinates } -> std::convertible_to<bool>;
  SmallFails(MakeSmallTriangle(t), points);
};

template <typename Triangle>
concept EightLanesJudged = requires(const Triangle& t, __m512d c, __mmask8& lanes) {
  JudgeEight(t, c, c, lanes, lanes);
};

template <typename Triangle>
concept X86LanesJudged =
    FourLanesJudged<Triangle> && SmallTriangleJudged<Triangle> && EightLanesJudged<Triangle>;
#else
#define COUNT_BUILT_x86 false
#define COUNT_CHECK_x86(features) missing.Append(COUNT_ELSEWHERE_x86);
template <typename Triangle>
concept X86LanesJudged = true;
#endif

// What the neon path needs: NEON, which every aarch64 processor has, little-endian, as its lanes
// are taken in memory order. tests/neon_emulation.hpp builds it elsewhere against SIMDe's NEON.
#define COUNT_ELSEWHERE_neon ", a little-endian aarch64 processor"
#if (defined(__aarch64__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) || \
    defined(COUNT_EMULATES_neon)
#ifndef COUNT_EMULATES_neon
#include <arm_neon.h>
#endif
#define COUNT_NEON_PATH 1
#define COUNT_BUILT_neon true
#define COUNT_CHECK_neon(features) features(COUNT_CHECK, COUNT_CHECK)

// What a program supplies to the neon path's batched geometry (see FastTriangleOf).
template <typename Triangle>
concept TwoLanesJudged = requires(const Triangle& t, float64x2_t c, uint64x2_t& lanes) {
  JudgeTwo(t, c, c, lanes, lanes);
};

template <typename Triangle>
concept SmallTriangleJudgedNeon = requires(const Triangle& t, int16x8_t c) {
  { t.small_coordinates } -> std::convertible_to<bool>;
  { SmallFails(MakeSmallTriangleNeon(t), c, c) } -> std::same_as<int32x4x2_t>;
};

template <typename Triangle>
concept NeonLanesJudged = TwoLanesJudged<Triangle> && SmallTriangleJudgedNeon<Triangle>;
#else
#define COUNT_BUILT_neon false
#define COUNT_CHECK_neon(features) missing.Append(COUNT_ELSEWHERE_neon);
template <typename Triangle>
concept NeonLanesJudged = true;
#endif

// The paths built for any processor need nothing of it.
#define COUNT_NO_FEATURES(first, then)
#define COUNT_BUILT_any true

#define COUNT_STRING(text) COUNT_STRING_OF(text)
#define COUNT_STRING_OF(text) #text

// Every row names a `where` and a features macro that are defined, checked before either is used,
// so that a misspelt one fails here, naming its row, and not as a parse error at a distant use: a
// defined features macro given COUNT_NOTHING expands to nothing, an undefined one stays as it is.
#define COUNT_NOTHING(feature)
#define COUNT_ROW_DEFINED(id, name, where, features, emulator)                                  \
  static_assert(std::string_view(COUNT_STRING(COUNT_BUILT_##where)) == "true" ||                \
                    std::string_view(COUNT_STRING(COUNT_BUILT_##where)) == "false",             \
                "the row of the " name " path is built '" #where "', which is not defined");    \
  static_assert(std::string_view(COUNT_STRING(features(COUNT_NOTHING, COUNT_NOTHING))).empty(), \
                "the row of the " name " path needs " #features ", which is not defined");
COUNT_PATH_TABLE(COUNT_ROW_DEFINED)

// A switch over the paths names every path, with no default: a path left out fails every build.
#pragma GCC diagnostic error "-Wswitch"

// GCC 12 takes the deliberately undefined source of some AVX-512 intrinsics for an uninitialized
// variable: the warning is off for the rest of the file, the geometry's AVX-512 code included.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#ifndef COUNT_READER_BUFFER
#define COUNT_READER_BUFFER 65536
#endif

namespace {

constexpr const char* kProgramName = COUNT_PROGRAM_NAME;

// ---------------------------------------------------------------------------------------------
// The only errors this program reports: failures of the system calls, and a variant started on a
// processor that lacks its path's instructions.

// Text of at most `capacity` bytes, and room for a line's end after them. Appending never writes
// past it: what does not fit is cut off. Each use sizes it from what it holds.
template <std::size_t capacity>
struct BoundedText {
  char bytes[capacity + 1];
  std::size_t size = 0;

  void Append(std::string_view text) {
    const std::size_t fits = std::min(text.size(), capacity - size);
    std::copy_n(text.data(), fits, bytes + size);
    size += fits;
  }
  std::string_view Text() const { return {bytes, size}; }
  std::string_view Line() {
    bytes[size] = '\n';
    return {bytes, size + 1};
  }
  bool empty() const { return size == 0; }
};

// Writes one line to standard error, the program's name (a variant's with its path), ": " and
// the parts, and exits with status 1. A message longer than a line of a terminal is cut there: the
// parts are short names and strerror's text.
[[noreturn]] void Fail(std::initializer_list<std::string_view> parts) {
  BoundedText<255> message;
  message.Append(kProgramName);
#ifdef COUNT_PATH
  message.Append("-" COUNT_STRING(COUNT_PATH));
#endif
#ifdef COUNT_EMULATED
  message.Append("-emulated");
#endif
  message.Append(": ");
  for (std::string_view part : parts)
    message.Append(part);
  const std::string_view line = message.Line();
  // Nothing is left to do if standard error cannot take the message either.
  [[maybe_unused]] ssize_t ignored = write(STDERR_FILENO, line.data(), line.size());
  std::exit(1);
}

[[noreturn]] void Die(const char* what, int error) {
  Fail({what, ": ", std::strerror(error)});
}

// Waits until the descriptor is ready, so that a descriptor in non-blocking mode is served as a
// blocking one would be.
void AwaitReady(int fd, short events) {
  pollfd ready{fd, events, 0};
  poll(&ready, 1, -1);
}

#define COUNT_PATH_ID(id, name, where, features, emulator) id,
#define COUNT_PATH_NAME(id, name, where, features, emulator) name,
#define COUNT_PATH_WHERE(id, name, where, features, emulator) #where,
#define COUNT_PATH_FEATURES(id, name, where, features, emulator) \
  "" features(COUNT_FEATURE, COUNT_AND_FEATURE),
#define COUNT_PATH_BUILT(id, name, where, features, emulator) COUNT_BUILT_##where,
enum class Path { COUNT_PATH_TABLE(COUNT_PATH_ID) };
// The shipped programs name no path but in the census of their test builds.
[[maybe_unused]] constexpr std::string_view kPathNames[] = {COUNT_PATH_TABLE(COUNT_PATH_NAME)};
// Where each path is built, and what it needs of the processor: its features, "avx2,bmi,bmi2".
constexpr std::string_view kPathWhere[] = {COUNT_PATH_TABLE(COUNT_PATH_WHERE)};
constexpr std::string_view kPathFeatures[] = {COUNT_PATH_TABLE(COUNT_PATH_FEATURES)};
// Whether the path has code in this build.
constexpr bool kPathBuilt[] = {COUNT_PATH_TABLE(COUNT_PATH_BUILT)};
constexpr bool IsBuilt(Path path) {
  return kPathBuilt[static_cast<int>(path)];
}

// The first feature of a list such as "avx2,bmi,bmi2", which is left without it.
constexpr std::string_view TakeFeature(std::string_view& list) {
  const std::string_view feature = list.substr(0, list.find(','));
  list.remove_prefix(std::min(list.size(), feature.size() + 1));
  return feature;
}
// Whether every feature of the list `some` is in the list `all`.
constexpr bool FeaturesAmong(std::string_view some, std::string_view all) {
  while (!some.empty()) {
    const std::string_view feature = TakeFeature(some);
    bool found = false;
    for (std::string_view rest = all; !rest.empty() && !found;)
      found = TakeFeature(rest) == feature;
    if (!found) return false;
  }
  return true;
}
// The rule that fixes the rows' order, apart from the order itself, so that two rows swapped fail
// the build: the choice takes the last row the processor runs, so each row must beat every row
// before it wherever both run. The plain path, every path's fallback, comes first and is never
// chosen; the portable path after it runs on every processor, where the choice falls back to it.
// A row built for any processor comes before every row built for one kind of processor alone, and
// each row of a kind needs every feature of the rows of its kind before it, and one more.
static_assert(kPathNames[0] == "plain" && kPathWhere[0] == "any" && kPathFeatures[0].empty() &&
                  kPathWhere[1] == "any" && kPathFeatures[1].empty(),
              "the table starts with the plain path, then a path that runs on every processor");

// Whether the row comes after the rows it should: after every row built for any processor, and
// after the rows of its kind, needing every feature of theirs and one more.
constexpr bool InOrder(Path path) {
  const auto row = static_cast<std::size_t>(path);
  for (std::size_t earlier = 1; earlier < row; ++earlier) {
    if (kPathWhere[row] == "any" && kPathWhere[earlier] != "any") return false;
    if (kPathWhere[row] == kPathWhere[earlier] &&
        (!FeaturesAmong(kPathFeatures[earlier], kPathFeatures[row]) ||
         FeaturesAmong(kPathFeatures[row], kPathFeatures[earlier])))
      return false;
  }
  return true;
}
#define COUNT_ROW_IN_ORDER(id, name, where, features, emulator)                                 \
  static_assert(InOrder(Path::id), "the row of the " name                                       \
                                   " path stands after a row it should "                        \
                                   "precede: rows built for any processor come first, and a "   \
                                   "row of a kind needs every feature of the rows of its kind " \
                                   "before it, and one more");
COUNT_PATH_TABLE(COUNT_ROW_IN_ORDER)

#ifdef COUNT_ROWS_READ
// The rows CMake read, "plain,portable,...": every row's name, in the table's order.
static_assert(
    [] {
      std::string_view read = COUNT_ROWS_READ;
      for (std::string_view name : kPathNames) {
        if (read.substr(0, name.size()) != name) return false;
        read.remove_prefix(name.size());
        if (!read.empty() && read[0] == ',') read.remove_prefix(1);
      }
      return read.empty();
    }(),
    "CMake read other rows than COUNT_PATH_TABLE holds: mend the row, or CMake's reading of it (it "
    "reads crosscount's table: after editing one program's, copy it with tools/sync-shared)");
#endif

// Each path's entry points, specialised in its block: Decode() decodes the buffered bytes into the
// queue and says what it took; Count(t, xy, points, accepted) counts a batch of decoded points.
// The choice binds the chosen path's once, at start. What a path reads besides the buffer is made
// at compile time (constexpr), so it is ready before any path runs, whichever paths use it.
template <Path path>
struct PathCode;

// A census build (COUNT_CENSUS, for the tests only) counts the work each path did: the values its
// decoder took, the points its batched geometry judged in full vector lanes (the portable path's
// one at a time), those its small test judged, and those the query loop, which every path runs,
// judged one by one with the exact test. It counts what bounds a reader's work by the bytes it
// takes: its decoder's calls and the bytes they took (the values and the whitespace stepped over),
// the windows of 64 bytes it classified (the probes that look for blank runs among them), the
// blocks of 64 bytes it squeezed, and the reader's refills. And it counts the values the plain path
// read after a decoder stopped, by kind: those the decoder could have reached, ending two windows
// or more before the buffer's end, that the plain path took (handed over), those left at the
// buffer's end or across it, which every fast path leaves (left at the end, and the bytes of theirs
// that were buffered, which a decoder may have looked at), and the reads the plain path failed, a
// value out of range, malformed or missing (refused). Work is counted for the path whose entry
// point it ran under, whichever block's code did it, so that a kernel another path reuses counts
// for that path; the plain path's reader, every path's fallback, counts as the plain path's, and
// the refills count as the taken path's. At the end it writes the figures to standard error, with
// the table of paths, so that a test can tell a variant that ran its own path from one whose work
// drifted to another path, and hold the choice to the rule the table's order follows. Every other
// build counts nothing: the calls below are empty there.
enum class Work {
  kValues,
  kJudged,
  kJudgedSmall,
  kJudgedSingly,
  kCalls,
  kBytes,
  kWindows,
  kSqueezed,
  kRefills,
  kHandedOver,
  kLeftAtEnd,
  kLeftBytes,
  kRefused
};

#ifdef COUNT_CENSUS
constexpr std::string_view kWorkNames[] = {
    "values",   "judged",  "judged_small", "judged_singly", "calls",      "bytes",  "windows",
    "squeezed", "refills", "handed_over",  "left_at_end",   "left_bytes", "refused"};
static_assert(std::size(kWorkNames) == static_cast<std::size_t>(Work::kRefused) + 1,
              "every work has its name in the census");
std::uint64_t census[std::size(kWorkNames)][std::size(kPathNames)];

inline void Census(Path path, Work work, std::size_t amount) {
  census[static_cast<int>(work)][static_cast<int>(path)] += amount;
}

// The path the choice took, which the refills count for.
Path census_taken = Path::kPlain;

inline void CensusTake(Path path) {
  census_taken = path;
}
inline void CensusRefill() {
  Census(census_taken, Work::kRefills, 1);
}

// One line: "census path=NAME", then " rows=" and each row as "NAME:WHERE:FEATURES;" (the features
// as the table lists them, "avx2,bmi,bmi2"), then " WORK.PATH=N" for every work and path, each
// figure of at most 20 digits; its size follows from the tables, so nothing is ever cut.
constexpr std::string_view kCensusStart = "census path=", kCensusRows = " rows=";
constexpr std::size_t kFigureDigits = 20;
constexpr std::size_t kCensusBytes = [] {
  std::size_t longest_path = 0, rows = 0, figures = 0;
  for (std::size_t p = 0; p < std::size(kPathNames); ++p) {
    longest_path = std::max(longest_path, kPathNames[p].size());
    rows += kPathNames[p].size() + kPathWhere[p].size() + kPathFeatures[p].size() +
            std::string_view("::;").size();
    for (std::string_view work : kWorkNames)
      figures +=
          std::string_view(" .=").size() + work.size() + kPathNames[p].size() + kFigureDigits;
  }
  return kCensusStart.size() + longest_path + kCensusRows.size() + rows + figures;
}();

void AppendRows(BoundedText<kCensusBytes>& line) {
  line.Append(kCensusRows);
  for (std::size_t p = 0; p < std::size(kPathNames); ++p) {
    for (std::string_view part : {kPathNames[p], std::string_view(":"), kPathWhere[p],
                                  std::string_view(":"), kPathFeatures[p], std::string_view(";")})
      line.Append(part);
  }
}

// A line lost to a failed write fails the test that reads it, so the write's failure is not
// reported again here.
void WriteCensus(Path taken) {
  BoundedText<kCensusBytes> census_line;
  census_line.Append(kCensusStart);
  census_line.Append(kPathNames[static_cast<int>(taken)]);
  AppendRows(census_line);
  for (std::size_t work = 0; work < std::size(kWorkNames); ++work) {
    for (std::size_t p = 0; p < std::size(kPathNames); ++p) {
      char figure[kFigureDigits];
      const char* end = std::to_chars(figure, figure + sizeof figure, census[work][p]).ptr;
      for (std::string_view part : {std::string_view(" "), kWorkNames[work], std::string_view("."),
                                    kPathNames[p], std::string_view("=")})
        census_line.Append(part);
      census_line.Append({figure, static_cast<std::size_t>(end - figure)});
    }
  }
  const std::string_view line = census_line.Line();
  [[maybe_unused]] ssize_t ignored = write(STDERR_FILENO, line.data(), line.size());
}
#else
inline void Census(Path, Work, std::size_t) {}
inline void CensusTake(Path) {}
inline void CensusRefill() {}
inline void WriteCensus(Path) {}
#endif

// ---------------------------------------------------------------------------------------------
// The input reader.
//
// A value is: any run of the C locale's whitespace, an optional sign, one or more decimal digits.
// It ends at the first byte that cannot extend it, which is left unread. A value that is missing,
// malformed or outside the 32-bit range fails, leaves its target as it was, and makes every later
// read fail too; nothing further is read from the input after that.
//
// Memory is one fixed buffer. The reader never asks the system for more input than the value in
// hand needs, so the count goes out as soon as the last value and the byte after it have arrived.
// At exit, where standard input is seekable, its offset is moved back to just past the last value
// taken, so that whatever follows is left for the next reader of the file, as POSIX asks of a
// utility. Through a pipe nothing can be given back: up to a buffer's worth after the last value
// may have been consumed.
//
// The interface is the reader bound to the path the choice takes, BoundReader<P>: Read takes one
// value, CountQueryPoints takes the points, the ones a fast path has already decoded together
// (DecodedPoints hands them over), and WriteCount ends the run.
//
// The plain path takes one byte at a time and handles every input. A fast path decodes many
// values at once into a small queue; it only ever looks at bytes already buffered, and leaves to
// the plain path everything it does not take.

constexpr std::size_t kBufferBytes = COUNT_READER_BUFFER;
// A value's conversion may load up to 16 bytes ending at its last digit, which may lie just after
// the start of the buffer; the bytes before it are zeros and are masked off.
constexpr std::size_t kLead = 16;

alignas(64) char storage[kLead + kBufferBytes];
char* const buffer = storage + kLead;
std::size_t buffered = 0;   // bytes held in buffer
std::size_t consumed = 0;   // bytes of the buffer consumed: the next to read is buffer[consumed]
bool input_ended = false;   // read() has reported the end of input; it is not asked again
bool input_failed = false;  // a read has failed; so does every later one
// The buffer's fills so far: what a decoder keeps from one call for the next holds only within the
// fill it was made in.
std::uint64_t fills = 0;

// Where a decoder's call left the reader, for the place the decoder keeps for its next call: that
// place holds where the next call starts at this call's resume, in the same fill. FillQueue starts
// the next call there whenever this one took values; otherwise a value the plain path read, or a
// refill, comes between, and the next call starts afresh.
struct CallEnd {
  const char* resume = nullptr;
  std::uint64_t fill = 0;

  bool GoesOn(const char* start) const { return resume == start && fill == fills; }
};

// Every fast path decodes the buffered bytes 64 at a time, in windows at a fixed stride, which hold
// at most 32 values, a digit and a blank each, and carries a value across a window's end into the
// next. A window is taken only when it lies wholly in the buffer, with the byte after it where the
// decoder reads that too: a buffer no larger would leave every value to the plain path.
constexpr std::size_t kWindowBytes = 64;
constexpr std::size_t kMostValuesPerWindow = kWindowBytes / 2;
static_assert(kBufferBytes > kWindowBytes, "the fast paths need a buffer larger than a window");

// Values converted ahead of the caller, in input order; their bytes are already consumed. Each
// batch has costs of its own (the decoder's start, the last few points of a batch judged one by
// one), which 1024 values make small. A fast path decodes a window only while the queue has room
// for all its values: a queue of a few windows' worth leaves the fast paths idle (one of 16
// values made the programs several times slower), so the queue is held to 32 windows' worth.
constexpr std::size_t kQueueCapacity = 1024;
static_assert(kQueueCapacity >= 32 * kMostValuesPerWindow,
              "the queue must hold many windows' values for the fast paths to pay");
// A short chunk writes all four of its slots, including those past the values it takes.
constexpr std::size_t kQueueSpare = 3;
std::int32_t queue[kQueueCapacity + kQueueSpare];
std::size_t queue_size = 0;
std::size_t queue_next = 0;
// Whether the queue holds a fast path's batch, and where in the buffer its values begin, so that
// the end of the last one taken can be found again at exit (the fast paths may step over
// whitespace after it).
bool queue_is_batch = false;
std::size_t queue_start = 0;

// What a fast path took from the buffer: the values it put in the queue from its start, and the
// first byte after the last of them (or after the whitespace it stepped over), where reading goes
// on. The fast paths never write the reader's state themselves: FillQueue does, in one place.
struct Decoded {
  const char* resume;
  std::size_t taken;
};

// Called only when every buffered byte is consumed. Returns false at the end of input. Out of line,
// so that a caller's test for a byte in the buffer stays the few instructions it is: inlined, the
// loop around read() made Clang save registers at every value read, not only at a refill.
[[gnu::noinline]] bool Refill() {
  while (!input_ended) {
    ssize_t got = read(STDIN_FILENO, buffer, kBufferBytes);
    if (got > 0) {
      CensusRefill();
      ++fills;
      consumed = 0;
      buffered = static_cast<std::size_t>(got);
      return true;
    }
    if (got == 0) {
      input_ended = true;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      AwaitReady(STDIN_FILENO, POLLIN);
    } else if (errno != EINTR) {
      Die("read error", errno);
    }
  }
  return false;
}

constexpr bool IsSpace(int c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr bool IsDigit(int c) {
  return c >= '0' && c <= '9';
}

// The first buffered byte from `at` on that is not whitespace, or the buffer's end.
std::size_t SkipBufferedSpace(std::size_t at) {
  while (at < buffered && IsSpace(static_cast<unsigned char>(buffer[at])))
    ++at;
  return at;
}

constexpr std::uint64_t kLargestPositive = 2147483647;
constexpr std::uint64_t kLargestNegative = 2147483648;

// The range rule, stated once for the readers that hold a magnitude in 64 bits. Stores the value of
// this magnitude (below 10^10) and sign (negative is 0 or 1), and returns true, when it is in the
// 32-bit range: when magnitude - negative, as a signed number, is at most
// kLargestPositive ("-0" gives -1 there, and stores 0). Then -magnitude is the complement of
// magnitude - 1. Signs fall at random, so the sign is applied without a branch.
[[gnu::always_inline]] inline bool StoreValue(std::uint64_t magnitude, std::uint64_t negative,
                                              std::int32_t*& out) {
  const std::uint64_t reduced = magnitude - negative;
  if (static_cast<std::int64_t>(reduced) > static_cast<std::int64_t>(kLargestPositive))
    return false;
  *out++ = static_cast<std::int32_t>(static_cast<std::int64_t>(reduced ^ (0 - negative)));
  return true;
}

// The plain path's tables, indexed by a byte, under which a value's bytes (whitespace, a sign,
// digits) each pass one test, with no branch on which of them a byte is: on input whose
// separators, signs and padding fall at random, branches on them were mispredicted at nearly every
// value. `classes` holds a byte's classes, `stops_after` the classes at which the byte after it
// stops the scan, `value` what it adds to the magnitude: a digit its value, '-' 2^63, which marks
// the value negative among the partial magnitudes gathered and which the next multiply by 10
// clears (10 * 2^63 is 0 modulo 2^64).
constexpr std::uint8_t kScanOther = 0x1;     // not whitespace, a sign or a digit
constexpr std::uint8_t kScanNotDigit = 0x2;  // every byte but a digit
// In a digit's stops_after alone: no byte has it, so it stops nothing and tells that the scan
// ended after a digit.
constexpr std::uint8_t kScanAfterDigit = 0x4;
constexpr std::uint64_t kScanMinus = std::uint64_t{1} << 63;
// The bits of a partial magnitude from 2^33 up, but the sign's mark.
constexpr std::uint64_t kScanBeyondRange = ~kScanMinus >> 33 << 33;
struct ScanTables {
  std::array<std::uint8_t, 256> classes;
  std::array<std::uint8_t, 256> stops_after;
  std::array<std::uint64_t, 256> value;
};
constexpr ScanTables kScan = [] {
  ScanTables tables{};
  for (int c = 0; c < 256; ++c) {
    const auto at = static_cast<std::size_t>(c);
    const bool sign = c == '+' || c == '-';
    if (IsDigit(c)) {
      tables.stops_after[at] = kScanNotDigit | kScanAfterDigit;
      tables.value[at] = static_cast<std::uint64_t>(c - '0');
      continue;
    }
    tables.classes[at] = kScanNotDigit | (sign || IsSpace(c) ? 0 : kScanOther);
    tables.stops_after[at] = sign ? kScanNotDigit : kScanOther;
    tables.value[at] = c == '-' ? kScanMinus : 0;
  }
  return tables;
}();

// The plain path's scan of one value, one byte at a time: it stops at a byte of no class before
// the digits, at a byte that is not a digit after a sign, and at the first byte after the digits
// that is not one, and leaves that byte unconsumed, so that after a read that fails the offset is
// just past the blanks and the lone sign before it. Every partial magnitude is gathered into
// `above`: the sign's mark, and for a value of 2^33 or more a partial magnitude from 2^33 to
// 10 * 2^33 + 9, which it passes through before its multiplies could wrap, so that a run of digits
// of any length is told apart from one in range with no test in the loop.
struct PlainScan {
  unsigned stops = kScanOther;  // the classes at which the next byte stops the scan
  std::uint64_t magnitude = 0;
  std::uint64_t above = 0;
};

// A scan takes this many bytes between its tests for the buffer's end; past them, a run of
// whitespace goes on at SkipBufferedSpace's two tests a byte, where the scan's loop, with more work
// a byte, took 1.3 times as long over runs of thousands of blanks. No common format has a run this
// long.
constexpr std::size_t kScanStretch = 64;

// Scans the buffered bytes from `consumed` on. True when the scan stopped, at `consumed`; false at
// the buffer's end, every byte consumed.
[[gnu::always_inline]] inline bool ScanBuffered(PlainScan& scan) {
  std::size_t at = consumed;
  while (at < buffered) {
    for (const std::size_t end = std::min(buffered, at + kScanStretch); at < end; ++at) {
      const auto byte = static_cast<unsigned char>(buffer[at]);
      if (kScan.classes[byte] & scan.stops) {
        consumed = at;
        return true;
      }
      scan.magnitude = scan.magnitude * 10 + kScan.value[byte];
      scan.above |= scan.magnitude;
      scan.stops = kScan.stops_after[byte];
    }
    if (scan.stops == kScanOther) at = SkipBufferedSpace(at);
  }
  consumed = buffered;
  return false;
}

// The value a scan ended: one that ended in a digit and is in range.
bool TakeScanned(const PlainScan& scan, std::int32_t& target) {
  if (!(scan.stops & kScanAfterDigit)) return false;
  std::int32_t* out = &target;
  const std::uint64_t magnitude =
      scan.above & kScanBeyondRange ? kLargestNegative + 1 : scan.magnitude;
  if (!StoreValue(magnitude, scan.above >> 63, out)) return false;
  Census(Path::kPlain, Work::kValues, 1);
  return true;
}

// A value the buffer's end cut, or that has yet to start: its scan goes on after each refill. Out
// of line, so that the call to read() costs the scan of a buffered value no registers; the scan
// comes in its parts, which go in registers where the whole would go through memory.
[[gnu::noinline]] bool ReadAcrossRefills(unsigned stops, std::uint64_t magnitude,
                                         std::uint64_t above, std::int32_t& target) {
  PlainScan scan{.stops = stops, .magnitude = magnitude, .above = above};
  while (Refill() && !ScanBuffered(scan)) {
  }
  return TakeScanned(scan, target);
}

// The plain path: one value, one byte at a time, across refills.
bool ReadPlain(std::int32_t& target) {
  PlainScan scan;
  if (!ScanBuffered(scan)) return ReadAcrossRefills(scan.stops, scan.magnitude, scan.above, target);
  return TakeScanned(scan, target);
}

// The bytes at which taking values must stop, from the classes of a window's bytes as masks (bit
// i for byte i): a byte of no class (`other`) and a sign not followed by a digit (bit i of
// `digit_after` says byte i + 1 is a digit). A sign after a digit starts the next value, as it
// does for the plain path ("12-5" is 12 and -5); a sign after a sign is refused already, as the
// first is not followed by a digit.
[[gnu::always_inline]] inline std::uint64_t Unusual(std::uint64_t other, std::uint64_t sign,
                                                    std::uint64_t digit_after) {
  return other | (sign & ~digit_after);
}

// Takes up to `most` whole points (x, y pairs) already decoded ahead, and hands them over; empty
// when none are. The reader does no work here: the fast paths decode in batches when Read
// runs out, and this gives the geometry a batch to judge at once.
std::span<const std::int32_t> DecodedPoints(std::int64_t most) {
  const std::size_t points = std::min((queue_size - queue_next) / 2,
                                      static_cast<std::size_t>(std::max<std::int64_t>(most, 0)));
  const std::span<const std::int32_t> taken(queue + queue_next, 2 * points);
  queue_next += 2 * points;
  return taken;
}

// Just past the buffered sign and digits from `at` on.
std::size_t PastValue(std::size_t at) {
  if (at < buffered && (buffer[at] == '-' || buffer[at] == '+')) ++at;
  while (at < buffered && IsDigit(static_cast<unsigned char>(buffer[at])))
    ++at;
  return at;
}

// The end of the queued values taken so far: they lie from queue_start on in the buffer, and the
// fast paths took only well-formed ones (whitespace, an optional sign, digits), so stepping over
// that many finds it.
std::size_t EndOfTakenValues() {
  std::size_t at = queue_start;
  for (std::size_t value = 0; value < queue_next; ++value)
    at = PastValue(SkipBufferedSpace(at));
  return at;
}

// Moves a seekable standard input's offset back over what was buffered but not used. A pipe or a
// terminal refuses (ESPIPE), and then there is nothing to do. A value the plain path read ends
// where it stopped.
void GiveBackUnread() {
  const std::size_t used = queue_is_batch ? EndOfTakenValues() : consumed;
  if (used < buffered) lseek(STDIN_FILENO, -static_cast<off_t>(buffered - used), SEEK_CUR);
}

// ---------------------------------------------------------------------------------------------
// The output: the count and its newline in one write.

void WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t put = write(STDOUT_FILENO, data, size);
    if (put >= 0) {
      data += put;
      size -= static_cast<std::size_t>(put);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      AwaitReady(STDOUT_FILENO, POLLOUT);
    } else if (errno != EINTR) {
      Die("write error", errno);
    }
  }
}

// Gives back what was not read, and writes the count (and, in a census build, the census of the
// path taken).
void WriteCountLine(std::int32_t count, [[maybe_unused]] Path path) {
  GiveBackUnread();
  char line[16];
  char* end = std::to_chars(line, line + sizeof line - 1, count).ptr;
  *end++ = '\n';
  WriteAll(line, static_cast<std::size_t>(end - line));
  WriteCensus(path);
}

// ---------------------------------------------------------------------------------------------
// The batched geometry: the plumbing that takes the points the reader has decoded to the
// program's own test, by the path the reader took. How a point is judged is each program's own,
// after this section. Each supplies a record of its triangle, `FastTriangle`, made once before
// the loop, and these functions of it, which the plumbing finds by that record's type and
// requires as the concepts below say:
//
// - the exact test, passed as `accepted`: 1 when the point (x, y) is inside or on the boundary,
//   else 0. It judges the points that a fast test leaves open, a batch's last few, and every
//   point the query loop takes one by one (all of them on the plain path).
// - portable: `JudgePortable(t, x, y)`, the point's three tests in double precision: how many it
//   passes and how many of them lie within their rounding bound, which leaves the point open.
// - avx2: `JudgeFour(t, x, y, passes, open)`, the same for four points, one to each 64-bit lane:
//   it narrows `passes` to the lanes that pass and widens `open` by those it leaves open.
// - avx2, for a triangle whose `small_coordinates` is set (every vertex coordinate at most
//   kSmallCoordinate in magnitude): `MakeSmallTriangle(t)` and `SmallFails(small_triangle,
//   points)`, exact for eight points whose coordinates are small too, x and y as the low and high
//   16-bit halves of each 32-bit lane of `points`: the lanes whose sign bit is set fail.
// - avx512: `JudgeEight(t, x, y, passes, open)`, as JudgeFour for eight points, the lanes as bits.
// - neon: `JudgeTwo(t, x, y, passes, open)`, as JudgeFour for two points; and, for a triangle
//   whose `small_coordinates` is set, `MakeSmallTriangleNeon(t)` and `SmallFails(small_triangle,
//   x, y)`, exact for eight points whose coordinates are small too, given as 16-bit lanes: the
//   32-bit lanes (points 0..3, then 4..7) whose sign bit is set fail.

// For the exact tests: every product of two coordinate differences is exact in 128 bits.
__extension__ typedef __int128 Int128;

// Coordinates this small leave every difference within 16 bits, and each program's products in
// 32: its small test is exact (each program gives its own bound by its test).
constexpr std::int32_t kSmallCoordinate = (1 << 14) - 1;

struct PortableVerdict {
  int passes;  // of the three tests
  int open;    // of the three tests, those the bound leaves undecided
};

// One test of a point: it passes when `side` is at least 0, and is open when |value| is within
// `bound`, which leaves its sign undecided. (`side` is the value a program compares with 0, which
// may differ from `value` in sign.)
inline void Tally(double side, double value, double bound, PortableVerdict& verdict) {
  verdict.passes += side >= 0;
  verdict.open += std::fabs(value) <= bound;
}

// What a program supplies, as the plumbing requires it: a program that lacks a hook, or misspells
// one, fails to compile with the concept's name.
template <typename Test>
concept ExactTest = requires(const Test& accepted, std::int32_t c) {
  { accepted(c, c) } -> std::convertible_to<std::int32_t>;
};

template <typename Triangle>
concept PortableJudged = requires(const Triangle& t, double c) {
  { JudgePortable(t, c, c) } -> std::same_as<PortableVerdict>;
};

// The record of a triangle with every path's fast test.
template <typename Triangle>
concept FastTriangleOf =
    PortableJudged<Triangle> && X86LanesJudged<Triangle> && NeonLanesJudged<Triangle>;

// A batch of points in groups of a path's lanes: around a small triangle the
// groups of eight by `small_groups` (the small test, or four at a time where a group is not
// small), then four at a time by `four`, then the last few one by one with the exact test. The
// path's functions are taken by reference, so that they inline here within the path's own code.
template <typename Triangle, typename ExactTest, typename SmallGroups, typename Four>
[[gnu::always_inline]] inline std::int32_t CountInGroups(const Triangle& t, const std::int32_t* xy,
                                                         std::size_t points,
                                                         const ExactTest& accepted,
                                                         const SmallGroups& small_groups,
                                                         const Four& four) {
  std::int32_t count = 0;
  std::size_t i = 0;
  if (t.small_coordinates) {
    count = small_groups(t, xy, points, accepted);
    i = points / 8 * 8;
  }
  for (; i + 4 <= points; i += 4)
    count += four(t, xy + 2 * i, accepted);
  for (; i < points; ++i)
    count += accepted(xy[2 * i], xy[2 * i + 1]);
  return count;
}

// The plain path: ReadPlain, and the exact test for every point. It decodes one value at a time,
// which Read takes at once, and has no batches.
template <>
struct PathCode<Path::kPlain> {};

// Taking a window's values one by one. A reader takes every value the input syntax allows
// that lies in a window it has classified: an optional sign, then digits. Most have 1 to 10 digits,
// which each path converts in its own way.

// The first byte from `at` on, before `end`, that is not '0': a run of zeros is passed eight bytes
// at a time (a value may be zero-led to any length), its last few one at a time.
[[gnu::always_inline]] inline const char* PastZeros(const char* at, const char* end) {
  static constexpr char kEightZeros[8] = {'0', '0', '0', '0', '0', '0', '0', '0'};
  while (end - at >= 8 && std::memcmp(at, kEightZeros, sizeof kEightZeros) == 0)
    at += 8;
  while (at < end && *at == '0')
    ++at;
  return at;
}

// The value of digits first..last and this sign (negative is 0 or 1) when they are leading zeros
// (as %011d writes them) then at most 10 more, and it is in range; otherwise kNoLongValue. The
// readers convert shorter values their own way and come here for longer ones. The zeros are
// skipped and the rest converted a digit at a time, as the plain path does. Out of line,
// so that the loops that take values stay as small as they were without it.
constexpr std::int64_t kNoLongValue = INT64_MIN;

[[gnu::noinline, gnu::cold]] std::int64_t LongValue(const char* first, const char* last,
                                                    std::uint64_t negative) {
  first = PastZeros(first, last);
  if (last - first >= 10) return kNoLongValue;
  std::uint64_t magnitude = 0;
  for (; first <= last; ++first)
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(*first - '0');
  std::int32_t value = 0, *out = &value;
  return StoreValue(magnitude, negative, out) ? value : kNoLongValue;
}

// The value at `at`, its sign and digits, read from the buffer up to `end` (its digits found, then
// converted by LongValue). Stores it at `out` and returns the byte after its last digit; nullptr
// when `at` holds no value (a byte of no class, or a sign that no digit follows), when LongValue
// refuses it, and when its digits reach `end`, where the byte after them is unseen.
[[gnu::noinline, gnu::cold]] const char* TakeValueAt(const char* at, const char* end,
                                                     std::int32_t* out) {
  const std::uint64_t negative = *at == '-';
  if (*at == '-' || *at == '+') ++at;
  // The leading zeros are passed here, once: LongValue then starts at the significant digits (or
  // at the last zero), and no byte of a long run of zeros is read twice.
  const char* significant = PastZeros(at, end);
  const char* past = significant;
  while (past < end && IsDigit(static_cast<unsigned char>(*past)))
    ++past;
  if (past == at || past == end) return nullptr;
  const std::int64_t value = LongValue(std::min(significant, past - 1), past - 1, negative);
  if (value == kNoLongValue) return nullptr;
  *out = static_cast<std::int32_t>(value);
  return past;
}

// A window's classes, for a reader that takes its values one by one.
struct WindowMasks {
  std::uint64_t digit, minus;
  // The first byte at which taking values stops: the first unusual one, or else the window's last,
  // whose value is judged with the bytes after the window.
  unsigned limit;
  // No byte is unusual, the last one included (a sign there is, as the digit after it is unseen):
  // the value at the window's end may be carried into the next window.
  bool clean;
};

[[gnu::always_inline]] inline WindowMasks MakeWindowMasks(std::uint64_t digit, std::uint64_t minus,
                                                          std::uint64_t sign, std::uint64_t other) {
  const std::uint64_t unusual = Unusual(other, sign, digit >> 1);
  return {.digit = digit,
          .minus = minus,
          .limit = static_cast<unsigned>(std::countr_zero(unusual | 1ULL << (kWindowBytes - 1))),
          .clean = unusual == 0};
}

// The values of a window still to take, one by one.
struct ValueCursor {
  // Their first and last digits, the lasts before the limit, in the order of the path's cursor bits
  // (see CursorBits).
  std::uint64_t firsts, lasts;
  std::uint64_t minus_before;  // bit i: a minus precedes byte i
};

// Where the next value's first and last digits lie.
struct DigitSpan {
  std::size_t first, last;
};

// The position of the lowest set bit of a mask that is not zero (through unsigned, so that no
// compiler sign-extends it): a processor without a count of trailing zeros that is defined at zero
// (x86-64 without BMI) then needs no test around its bit scan.
[[gnu::always_inline]] inline std::size_t LowestSetBit(std::uint64_t mask) {
  return static_cast<unsigned>(__builtin_ctzll(mask));
}

// How a path's cursor holds a window's bytes as bits: `Of` turns a mask (bit i for byte i) into
// them, `Later` and `Earlier` move each bit to the next byte's place and to the previous one's,
// `Before(n)` has the bits of bytes 0..n - 1, `Lowest` finds the first byte's position and
// `WithoutLowest` clears it, and `Last` finds the last byte's position. The order is the path's
// own: each finds a value in one instruction of its processor.
template <typename Bits>
concept CursorBits = requires(std::uint64_t bits, std::size_t byte) {
  { Bits::Of(bits) } -> std::same_as<std::uint64_t>;
  { Bits::Later(bits) } -> std::same_as<std::uint64_t>;
  { Bits::Earlier(bits) } -> std::same_as<std::uint64_t>;
  { Bits::Before(byte) } -> std::same_as<std::uint64_t>;
  { Bits::Lowest(bits) } -> std::same_as<std::size_t>;
  { Bits::Last(bits) } -> std::same_as<std::size_t>;
  { Bits::WithoutLowest(bits, byte) } -> std::same_as<std::uint64_t>;
};

// Bit i for byte i, as the masks have them: x86 finds the lowest set bit in one instruction.
struct InByteOrder {
  static std::uint64_t Of(std::uint64_t mask) { return mask; }
  static std::uint64_t Later(std::uint64_t bits) { return bits << 1; }
  static std::uint64_t Earlier(std::uint64_t bits) { return bits >> 1; }
  static std::uint64_t Before(std::size_t byte) { return (1ULL << byte) - 1; }
  static std::size_t Lowest(std::uint64_t bits) { return LowestSetBit(bits); }
  static std::uint64_t WithoutLowest(std::uint64_t bits, std::size_t) { return bits & (bits - 1); }
  static std::size_t Last(std::uint64_t bits) {
    return 63 - static_cast<unsigned>(std::countl_zero(bits));
  }
};

// Called with a value still to take (lasts not zero), whose first digit comes before its last.
template <CursorBits Bits>
[[gnu::always_inline]] inline DigitSpan Pending(const ValueCursor& cursor) {
  return {.first = Bits::Lowest(cursor.firsts), .last = Bits::Lowest(cursor.lasts)};
}

// Moves past the value just taken, which ran from byte `first` to byte `last`.
template <CursorBits Bits>
[[gnu::always_inline]] inline void Advance(ValueCursor& cursor, DigitSpan span) {
  cursor.firsts = Bits::WithoutLowest(cursor.firsts, span.first);
  cursor.lasts = Bits::WithoutLowest(cursor.lasts, span.last);
}

// The values from byte `from` on, where a value may start: never inside a digit run, so that each
// first digit found is a run's first. The byte before the window is a sign only before a value that
// the window before took across its end, and then `from` lies past that value.
template <CursorBits Bits>
[[gnu::always_inline]] inline ValueCursor ValuesFrom(const WindowMasks& masks, std::size_t from) {
  const std::uint64_t ahead = Bits::Of(masks.digit >> from << from);
  return {.firsts = ahead & ~Bits::Later(ahead),
          .lasts = ahead & ~Bits::Earlier(ahead) & Bits::Before(masks.limit),
          .minus_before = masks.minus << 1};
}

// The bytes up to and including the last value taken from byte `from` on, the cursor's values (at
// first those of ValuesFrom(masks, from)) that are taken being those no longer among its lasts;
// `from` when none is. Found again where taking ends, not kept as each value is taken.
template <CursorBits Bits>
[[gnu::always_inline]] inline std::size_t TakenBytes(const WindowMasks& masks, std::size_t from,
                                                     const ValueCursor& cursor) {
  const std::uint64_t taken = ValuesFrom<Bits>(masks, from).lasts & ~cursor.lasts;
  return taken == 0 ? from : Bits::Last(taken) + 1;
}

// Takes the values of 1 to 10 digits one by one, each converted by `convert` from its last digit
// and length, up to the first that is longer or out of range; `out` is the queue's next slot.
template <CursorBits Bits, typename Convert>
[[gnu::always_inline]] inline void TakeValues(const char* window, ValueCursor& cursor,
                                              std::int32_t*& out, const Convert& convert) {
  while (cursor.lasts != 0) {
    const DigitSpan span = Pending<Bits>(cursor);
    const std::size_t length = span.last - span.first + 1;
    if (length > 10) break;
    if (!StoreValue(convert(window + span.last, length), cursor.minus_before >> span.first & 1,
                    out))
      break;
    Advance<Bits>(cursor, span);
  }
}

// Takes the next value when it has more than 10 digits and is in range, which it is only when
// zero-led (as `%011d` writes values): its last 10 digits are converted as a shorter value's once
// the zeros before them are passed. Returns whether it took it. Apart from TakeValues, so that the
// loop over the short values stays as small as it is without it; and inline, not through LongValue:
// with that call here, GCC's loop over the windows kept fewer of its values in registers (neon,
// full range: 0.13 instructions a byte more).
template <CursorBits Bits, typename Convert>
[[gnu::always_inline]] inline bool TakeZeroLedValue(const char* window, ValueCursor& cursor,
                                                    std::int32_t*& out, const Convert& convert) {
  const DigitSpan span = Pending<Bits>(cursor);
  const char* const last_ten = window + span.last - 9;
  if (span.last - span.first < 10 || PastZeros(window + span.first, last_ten) != last_ten)
    return false;
  if (!StoreValue(convert(window + span.last, 10), cursor.minus_before >> span.first & 1, out))
    return false;
  Advance<Bits>(cursor, span);
  return true;
}

// ---------------------------------------------------------------------------------------------
// The decoder by chunks: a window of buffered bytes is classified at once, its
// short values are taken by 16-byte chunks as a table says, and the rest one by one. Each path
// supplies its classification, its conversion of a chunk and its conversion of one value, which
// the decoder takes as functions (so that it is compiled for the path's instructions where it is
// inlined, in the path's block).
//
// The decoder takes windows at a fixed stride, each wholly in the buffer, the first where a value
// may start (never inside a digit run). It takes every value, an optional sign and digits, that is
// in range and whose end it sees: one that ends in a window, before its last byte or, with the next
// window's masks at hand, at it or in the next window; one that runs on past both windows is read
// from the buffer's bytes. It stops at the first byte that is not whitespace, digit or sign, at a
// sign that is not followed by a digit, and at a value out of range; the plain path goes on from
// there.

// The factors that combine the last `length` (0 to 10) of 16 digits in pairs, tens then units, as
// each row's lanes: 10 on the even lanes, 1 on the odd, and 0 before those digits, so that the
// bytes before a value are multiplied away in the step that pairs its digits.
struct DigitWeights {
  alignas(16) std::uint8_t of[11][16];
};
constexpr DigitWeights kDigitWeights = [] {
  DigitWeights weights{};
  for (std::size_t length = 0; length <= 10; ++length)
    for (std::size_t lane = 16 - length; lane < 16; ++lane)
      weights.of[length][lane] = lane % 2 == 0 ? 10 : 1;
  return weights;
}();

// A byte's class, as a window's masks take it: 0x80 a digit, 0x40 a sign, 0x08 a minus besides,
// 0x20 a space, 0x10 the other whitespace ('\t'..'\r'); every other byte has none.
constexpr std::uint8_t ClassOf(int c) {
  return static_cast<std::uint8_t>((IsDigit(c) ? 0x80 : 0) | (c == '+' || c == '-' ? 0x40 : 0) |
                                   (c == '-' ? 0x08 : 0) | (c == ' ' ? 0x20 : 0) |
                                   (IsSpace(c) && c != ' ' ? 0x10 : 0));
}

// Byte classes, looked up by nibble: a byte's class is low[its low nibble] & high[its high
// nibble], each table twice over, for the two 128-bit lanes of a shuffle; bytes from 0x80 on
// shuffle to 0. That is exact because the bytes of each class are every pairing of some low
// nibbles with some high ones; the static_assert below holds the tables to ClassOf for every byte.
struct NibbleTables {
  alignas(32) std::uint8_t low[32];
  alignas(32) std::uint8_t high[32];
};

constexpr NibbleTables kNibbles = [] {
  NibbleTables tables{};
  for (int c = 0; c < 0x80; ++c) {
    for (int lane = 0; lane < 32; lane += 16) {
      tables.low[lane + (c & 15)] |= ClassOf(c);
      tables.high[lane + (c >> 4)] |= ClassOf(c);
    }
  }
  return tables;
}();

static_assert([] {
  for (int c = 0; c < 0x100; ++c) {
    const int looked_up = c < 0x80 ? kNibbles.low[c & 15] & kNibbles.high[c >> 4] : 0;
    if (looked_up != ClassOf(c)) return false;
  }
  return true;
}());

// Short values, with shuffles: inputs of small coordinates are mostly values of at most four
// digits, and for those a 16-byte chunk of a window is converted whole. A table indexed by the
// digit mask of the chunk's first kChunkBits bytes says how many values to take (up to four,
// each of one to four digits, ending before the last of those bytes so that the byte that ends
// it is seen) and where their digits and signs lie, as byte shuffles: 0x80 selects a 0, for x86's
// shuffle (its top bit) and NEON's table lookup (out of range) alike. The window's classification
// decides whether the chunk may be taken: every byte up to its last value's end must come before
// the window's first unusual byte. A chunk starts where a window may, never inside a digit run.
constexpr std::size_t kChunk = 16;
// 13 bytes hold two or three short values; the table (272 KiB) is made at compile time.
constexpr unsigned kChunkBits = 13;
constexpr unsigned kChunkMasks = 1u << kChunkBits;

// A chunk mask's two shuffles, side by side, so that one address finds both.
struct ChunkShuffle {
  // Puts value k's digits in bytes 4k..4k+3 (word k), right-aligned.
  alignas(32) std::uint32_t digits[4];
  // Puts in all of bytes 4k..4k+3 the byte where value k's sign would be; a zero byte when the
  // value starts the chunk (then it has none).
  std::uint32_t signs[4];
};
struct ChunkShuffles {
  ChunkShuffle of[kChunkMasks];
};
struct ChunkBytes {
  std::uint8_t of[kChunkMasks];
};
struct ChunkWords {
  std::uint16_t of[kChunkMasks];
};
// A chunk mask's extent is the bytes up to and including its last value's last digit
// (kPastAnyWindow when there is none, so that one comparison refuses the chunk either way) and the
// values to take (0 to 4). It is laid out twice, for the paths to read as suits their processor
// (see ChunkExtentReading): in two tables of bytes, and in one of words.
struct ShortChunkTable {
  ChunkShuffles shuffles;
  ChunkBytes value_end;
  ChunkBytes value_count;
  ChunkWords extents;  // the count in the low byte, the end in the high byte
};
constexpr std::uint8_t kPastAnyWindow = 255;
static_assert(kPastAnyWindow > kWindowBytes);

// The shuffles are words of four bytes, the first in the lowest byte: in memory, in order, on the
// little-endian processors whose paths read them. A byte 0x80 selects a 0.
constexpr ShortChunkTable kShortChunks = [] {
  ShortChunkTable table{};
  for (unsigned mask = 0; mask < kChunkMasks; ++mask) {
    std::uint32_t* const digits = table.shuffles.of[mask].digits;
    std::uint32_t* const signs = table.shuffles.of[mask].signs;
    unsigned count = 0, end = 0;
    for (unsigned rest = mask; count < 4 && rest != 0; ++count) {
      const auto first = static_cast<unsigned>(std::countr_zero(rest));
      const auto length = static_cast<unsigned>(std::countr_zero(~(rest >> first)));
      // Too long, or running into the bytes the index does not cover.
      if (length > 4 || first + length == kChunkBits) break;
      // Slot bytes, in memory order: 4 - length zeros, then the positions first, first + 1, ...
      digits[count] =
          static_cast<std::uint32_t>((0x03020100u + first * 0x01010101u) << 8 * (4 - length)) |
          static_cast<std::uint32_t>(0x80808080ull >> 8 * length);
      signs[count] = first > 0 ? (first - 1) * 0x01010101u : 0x80808080u;
      end = first + length;
      rest &= ~0u << end;
    }
    for (unsigned slot = count; slot < 4; ++slot)
      digits[slot] = signs[slot] = 0x80808080u;
    table.value_end.of[mask] = count == 0 ? kPastAnyWindow : static_cast<std::uint8_t>(end);
    table.value_count.of[mask] = static_cast<std::uint8_t>(count);
    table.extents.of[mask] =
        static_cast<std::uint16_t>(count | unsigned{table.value_end.of[mask]} << 8);
  }
  return table;
}();

// The table's parts, each an object of its own, which the paths read: aarch64 then loads from a
// part's own address and the index, with no offset of the part's to add first.
constexpr ChunkShuffles kChunkShuffles = kShortChunks.shuffles;
constexpr ChunkBytes kChunkEnds = kShortChunks.value_end;
constexpr ChunkBytes kChunkCounts = kShortChunks.value_count;
constexpr ChunkWords kChunkExtents = kShortChunks.extents;

// Made at compile time, so that it is ready before any path reads it: this fails to compile if it
// ever becomes a table filled at run time, which a path could read before it is filled.
static_assert(kChunkEnds.of[0] == kPastAnyWindow && kChunkExtents.of[0] >> 8 == kPastAnyWindow);

// How a path converts the short values at the start of a chunk as kShortChunks says for the
// chunk's digit mask (`index`), into out[0..4), four slots of the queue; the slots past the values
// taken get zeros.
template <typename Convert>
concept ChunkConversion = requires(const Convert& convert, const char* chunk, std::size_t index,
                                   std::int32_t* out) {
  convert(chunk, index, out);
};

// How a path classifies a window, and converts one value of 1 to 10 digits from its last digit and
// length.
template <typename Classify>
concept WindowClassification = requires(const Classify& classify, const char* window) {
  { classify(window) } -> std::same_as<WindowMasks>;
};
template <typename Convert>
concept ValueConversion = requires(const Convert& convert, const char* last, std::size_t length) {
  { convert(last, length) } -> std::convertible_to<std::uint64_t>;
};

// How a path reads a chunk mask's extent (see ShortChunkTable): `Of(index)` is what the path
// loads at once, from which `End` and `Count` take the extent's two parts, each where it is used
// (split any earlier, GCC no longer folds the count into the step of the queue's slot).
template <typename Extents>
concept ChunkExtentReading = requires(std::size_t index) {
  { Extents::End(Extents::Of(index)) } -> std::same_as<std::size_t>;
  { Extents::Count(Extents::Of(index)) } -> std::same_as<std::size_t>;
};

// From the two tables of bytes, for x86, each part loaded where it is used: the end is the load
// that the next chunk's index waits on, and it comes from a table of ends alone (8 KiB). With the
// count beside each end, in bytes or in words, the avx2 path took 4 to 6% more time on values
// within 10^4 under either compiler.
struct ExtentsApart {
  static std::size_t Of(std::size_t index) { return index; }  // no load yet
  static std::size_t End(std::size_t index) { return kChunkEnds.of[index]; }
  static std::size_t Count(std::size_t index) { return kChunkCounts.of[index]; }
};

// From the table of words, for aarch64: one load, and one register for the table's address, where
// the window loop has few to spare. With this and the shuffles side by side, Clang's neon build no
// longer rebuilds constants in its loop over a window's values (full range: 4% fewer instructions),
// and GCC's no longer reloads the classification's table in each window (values within 10^4: 5%
// fewer). The count is the low byte so that aarch64 scales it into the queue's step as it adds it;
// the end, which the next chunk waits on, costs one shift.
struct ExtentsInWords {
  static std::size_t Of(std::size_t index) { return kChunkExtents.of[index]; }
  static std::size_t End(std::size_t word) { return word >> 8; }
  static std::size_t Count(std::size_t word) { return word & 0xFF; }
};

// The last byte at which a chunk's 16 bytes lie in the window: a chunk after it reads bytes of the
// next window too, and one after byte kWindowBytes - kChunkBits takes part of its index from the
// next window's digits.
constexpr std::size_t kLastChunkInside = kWindowBytes - kChunk;

// Takes short chunks from byte `from` on while each starts at or before byte `last_start` and its
// values end before `limit`; `digits` is the digit mask from `from` on, and `out` the queue's next
// slot. Returns the bytes taken from the window's start: past `last_start` when the chunks ran
// there, else they stopped at a chunk they could not take.
template <ChunkExtentReading Extents, ChunkConversion Convert>
[[gnu::always_inline]] inline std::size_t TakeShortChunks(const char* window, std::uint64_t digits,
                                                          std::size_t from, std::size_t last_start,
                                                          std::size_t limit, std::int32_t*& out,
                                                          const Convert& convert) {
  std::size_t taken_bytes = from;
  // `digits` is shifted as each chunk is taken: the next chunk's index then waits on its end's load
  // and shifts alone.
  while (taken_bytes <= last_start) {
    const std::size_t index = digits & (kChunkMasks - 1);
    const auto extent = Extents::Of(index);
    const std::size_t end = Extents::End(extent);
    if (taken_bytes + end > limit) break;
    convert(window + taken_bytes, index, out);
    out += Extents::Count(extent);
    taken_bytes += end;
    digits >>= end;
  }
  return taken_bytes;
}

// What a window's taking returns past its own bytes: kWindowBytes and the bytes of the next window
// it took when the next window goes on; kRunsOn and where the value across its end begins when that
// value runs on past the next window too, to be read from the buffer's bytes.
constexpr std::size_t kRunsOn = 2 * kWindowBytes;

// How a window ends, as taking its values needs to know: clean, the next window's masks at hand;
// in a sign, with them too; or with none, where the next window is not in the buffer or a byte of
// this one stops taking.
enum class WindowEnd { kClean, kSign, kLast };

// The value across the window's end when it is not of 1 to 10 digits: none, after a sign at the
// window's last byte, which stops taking at `taken`; zero-led past 10 digits and ending in the next
// window, taken by LongValue (or refused, and taking stops); or running on past the next window
// too.
template <typename Taken>
[[gnu::always_inline]] inline std::size_t TakeLongAcross(const char* window,
                                                         const WindowMasks& masks,
                                                         const WindowMasks& next,
                                                         const Taken& taken, std::int32_t*& out) {
  const auto here = static_cast<unsigned>(std::countl_one(masks.digit));
  const auto there = static_cast<unsigned>(std::countr_one(next.digit));
  if (here + there == 0) return taken();
  const std::size_t first = kWindowBytes - here;
  // The byte before its first digit is whitespace or its sign; a value whose digits fill the
  // window starts it (a window that starts inside a value starts past that value).
  if (there == kWindowBytes) {
    const bool sign = first > 0 && (window[first - 1] == '-' || window[first - 1] == '+');
    return kRunsOn + first - sign;
  }
  const std::uint64_t negative = first > 0 ? masks.minus >> (first - 1) & 1 : 0;
  const std::int64_t value = LongValue(window + first, window + kWindowBytes - 1 + there, negative);
  if (value == kNoLongValue) return taken();
  *out++ = static_cast<std::int32_t>(value);
  return kWindowBytes + there;
}

// Takes the value across the window's end after the window's other values (`taken` bytes): its
// digits at the window's end, or a sign at the window's last byte, and the digits at the start of
// the next window, whose masks are `next`. One of 1 to 10 digits is converted from its last digit,
// whose 16-byte load reaches back into the window. Returns as TakeWindow does; kWindowBytes alone
// when no value crosses.
template <WindowEnd end, typename Taken, ValueConversion Convert>
[[gnu::always_inline]] inline std::size_t TakeAcross(const char* window, const WindowMasks& masks,
                                                     const WindowMasks& next, const Taken& taken,
                                                     std::int32_t*& out, const Convert& convert) {
  // Its digits on either side, each count at most 63, so that no word of all ones needs a test of
  // its own: 63 or more digits are a long value's, which TakeLongAcross counts again.
  const auto here = static_cast<unsigned>(__builtin_clzll(~masks.digit | 1));
  // A clean window whose last byte is no digit ends in whitespace.
  if (end == WindowEnd::kClean && here == 0) return kWindowBytes;
  const auto there = static_cast<unsigned>(__builtin_ctzll(~next.digit | 1ULL << 63));
  const std::size_t length = here + there;
  if (length - 1 < 10) [[likely]] {
    // Its sign's byte, the one before its first, moved to the top.
    const std::uint64_t negative = masks.minus << here >> (kWindowBytes - 1);
    if (!StoreValue(convert(window + kWindowBytes - 1 + there, length), negative, out))
      return taken();
    return kWindowBytes + there;
  }
  return TakeLongAcross(window, masks, next, taken, out);
}

// Takes the values of a window from byte `from` on (where the window before stopped: never inside
// a digit run): short chunks while they fit, then the rest one by one, and, where the next window's
// masks are at hand (`next`, unless the window ends `kLast`), what runs on into the next window, as
// chunks or as the value across the window's end. Returns the bytes to step over from the window's
// start: fewer than kWindowBytes where taking stops, else as for kRunsOn.
template <CursorBits Bits, ChunkExtentReading Extents, WindowEnd end, ChunkConversion ConvertChunk,
          ValueConversion Convert>
[[gnu::always_inline]] inline std::size_t TakeWindow(const char* window, const WindowMasks& masks,
                                                     const WindowMasks& next, std::size_t from,
                                                     std::int32_t*& out,
                                                     const ConvertChunk& convert_chunk,
                                                     const Convert& convert) {
  std::size_t taken = TakeShortChunks<Extents>(window, masks.digit >> from, from, kLastChunkInside,
                                               masks.limit, out, convert_chunk);
  if (end != WindowEnd::kLast && taken > kLastChunkInside) {
    // The digits from byte kLastChunkInside + 1 on, the next window's after the window's. A sign at
    // the window's last byte that a digit follows starts a value as any other sign does.
    const std::uint64_t digits =
        masks.digit >> (kLastChunkInside + 1) | next.digit << (kWindowBytes - kLastChunkInside - 1);
    const std::size_t limit =
        end == WindowEnd::kClean || (next.digit & 1) != 0 ? kWindowBytes + next.limit : masks.limit;
    taken = TakeShortChunks<Extents>(window, digits >> (taken - kLastChunkInside - 1), taken,
                                     kWindowBytes - 1, limit, out, convert_chunk);
    if (taken >= kWindowBytes) return taken;
  }
  ValueCursor cursor = ValuesFrom<Bits>(masks, taken);
  do {
    TakeValues<Bits>(window, cursor, out, convert);
  } while (cursor.lasts != 0 && TakeZeroLedValue<Bits>(window, cursor, out, convert));
  const auto taken_bytes = [&] { return TakenBytes<Bits>(masks, taken, cursor); };
  if (end == WindowEnd::kLast || cursor.lasts != 0) return taken_bytes();
  return TakeAcross<end>(window, masks, next, taken_bytes, out, convert);
}

// Where the windows stopped: where reading resumes, the queue's size then, the end of the bytes the
// windows classified, and whether reading resumes at a value that runs on past those.
struct ChunkWindowsTaken {
  const char* resume;
  std::size_t size;
  const char* classified;
  bool runs_on;
};

// The most values one window's taking puts in the queue: the window's and those that end in the
// next window's first chunk, whose last digits are two bytes apart or more.
constexpr std::size_t kMostValuesTaken = (kWindowBytes + kChunk) / 2;

// Whether a window that is not clean ends in a sign that the next window's first digit may follow,
// and nothing before it stops taking.
[[gnu::always_inline]] inline bool EndsInSign(const char* window, const WindowMasks& masks) {
  const char last = window[kWindowBytes - 1];
  return masks.limit == kWindowBytes - 1 && (last == '-' || last == '+');
}

// Whether the windows go on after a window's taking stepped `step` bytes (see TakeWindow).
constexpr bool GoesOn(std::size_t step) {
  return step >= kWindowBytes && step < kRunsOn;
}
constexpr std::ptrdiff_t kTwoWindows = 2 * kWindowBytes;

// Classifies the next window into `next` and takes the window, whose masks are `masks`, with it.
template <Path path, CursorBits Bits, ChunkExtentReading Extents, WindowEnd end,
          WindowClassification Classify, ChunkConversion ConvertChunk, ValueConversion Convert>
[[gnu::always_inline]] inline std::size_t TakeWithNext(const char* window, const WindowMasks& masks,
                                                       WindowMasks& next, std::size_t from,
                                                       std::int32_t*& out, const Classify& classify,
                                                       const ConvertChunk& convert_chunk,
                                                       const Convert& convert) {
  next = classify(window + kWindowBytes);
  Census(path, Work::kWindows, 1);
  return TakeWindow<Bits, Extents, end>(window, masks, next, from, out, convert_chunk, convert);
}

// Where the windows stop: `step` bytes into the window (see TakeWindow), with the bytes before
// `window` + `classified` classified.
[[gnu::always_inline]] inline ChunkWindowsTaken WindowsStop(const char* window, std::size_t step,
                                                            std::size_t classified,
                                                            const std::int32_t* out) {
  return {.resume = window + step % kRunsOn,
          .size = static_cast<std::size_t>(out - queue),
          .classified = window + classified,
          .runs_on = step >= kRunsOn};
}

// Takes whole windows at a fixed stride from `window` on, its first `from` bytes already taken, the
// queue from `size` on, while each makes progress. Each window is classified once: the next one
// is classified with the window whose value may run on into it, and its masks serve when it is
// taken. The windows that end clean, with the next one whole in the buffer, nearly all of them,
// are taken by a loop of their own. Each path calls this from a function of its own, out of line,
// so that the loop's registers are its own. The windows keep the queue's next slot, not its size,
// which each store would add to the queue's address.
template <Path path, CursorBits Bits, ChunkExtentReading Extents, WindowClassification Classify,
          ChunkConversion ConvertChunk, ValueConversion Convert>
[[gnu::always_inline]] inline ChunkWindowsTaken TakeChunkWindows(const char* window,
                                                                 std::size_t from, std::size_t size,
                                                                 const Classify& classify,
                                                                 const ConvertChunk& convert_chunk,
                                                                 const Convert& convert) {
  const char* const buffer_end = buffer + buffered;
  std::int32_t* out = queue + size;
  if (buffer_end - window < static_cast<std::ptrdiff_t>(kWindowBytes))
    return {.resume = window + from, .size = size, .classified = window, .runs_on = false};
  WindowMasks masks = classify(window);
  Census(path, Work::kWindows, 1);
  for (;;) {
    const auto room = [&] { return out <= queue + (kQueueCapacity - kMostValuesTaken); };
    const auto next_whole = [&] { return buffer_end - window >= kTwoWindows; };
    while (room() && masks.clean && next_whole()) {
      WindowMasks next;
      const std::size_t step = TakeWithNext<path, Bits, Extents, WindowEnd::kClean>(
          window, masks, next, from, out, classify, convert_chunk, convert);
      if (!GoesOn(step)) return WindowsStop(window, step, 2 * kWindowBytes, out);
      window += kWindowBytes;
      masks = next;
      from = step - kWindowBytes;
    }
    if (!room()) return WindowsStop(window, from, kWindowBytes, out);
    if (!next_whole() || !EndsInSign(window, masks)) {
      const std::size_t step = TakeWindow<Bits, Extents, WindowEnd::kLast>(
          window, masks, masks, from, out, convert_chunk, convert);
      return WindowsStop(window, step, kWindowBytes, out);
    }
    WindowMasks next;
    const std::size_t step = TakeWithNext<path, Bits, Extents, WindowEnd::kSign>(
        window, masks, next, from, out, classify, convert_chunk, convert);
    if (!GoesOn(step)) return WindowsStop(window, step, 2 * kWindowBytes, out);
    window += kWindowBytes;
    masks = next;
    from = step - kWindowBytes;
  }
}

// A path's TakeChunkWindows, bound to its classification and conversions.
template <typename TakeWindows>
concept ChunkWindowsTaking = requires(const TakeWindows& take, const char* window, std::size_t from,
                                      std::size_t size) {
  { take(window, from, size) } -> std::same_as<ChunkWindowsTaken>;
};

// Fills the queue from whole windows, taken by `take_windows`. A value that runs on past the
// windows classified is read from the buffer's bytes (and refused where TakeValueAt refuses it):
// the whole windows it covers past them are counted as windows, and the windows go on at the same
// stride, from the one that holds the byte after it.
template <Path path, ChunkWindowsTaking TakeWindows>
[[gnu::always_inline]] inline Decoded DecodeByChunks(const TakeWindows& take_windows) {
  const char* const buffer_end = buffer + buffered;
  ChunkWindowsTaken taken = take_windows(buffer + consumed, 0, 0);
  while (taken.runs_on) {
    const char* const past = TakeValueAt(taken.resume, buffer_end, queue + taken.size);
    if (past == nullptr) break;
    const auto skipped = static_cast<std::size_t>(past - taken.classified) / kWindowBytes;
    Census(path, Work::kWindows, skipped);
    const char* const window = taken.classified + skipped * kWindowBytes;
    taken = take_windows(window, static_cast<std::size_t>(past - window), taken.size + 1);
  }
  return {.resume = taken.resume, .taken = taken.size};
}

// ---------------------------------------------------------------------------------------------
// The avx2 path: its reader and its batched geometry, compiled for the features its row names
// (COUNT_AVX2_FEATURES). The reader decodes by chunks (DecodeByChunks): a 64-byte window is
// classified in two 32-byte halves, its chunks converted with a shuffle, its other values each in
// 16 bytes.

#ifdef COUNT_X86_PATHS
COUNT_TARGET_BEGIN(COUNT_AVX2_TARGET)
[[gnu::always_inline]] inline __m256i NibbleClasses(__m256i bytes) {
  const __m256i low = _mm256_load_si256(reinterpret_cast<const __m256i*>(kNibbles.low));
  const __m256i high = _mm256_load_si256(reinterpret_cast<const __m256i*>(kNibbles.high));
  const __m256i high_nibbles =
      _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0F));
  return _mm256_and_si256(_mm256_shuffle_epi8(low, bytes), _mm256_shuffle_epi8(high, high_nibbles));
}

[[gnu::always_inline]] inline std::uint64_t Mask(__m256i low_half, __m256i high_half) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(low_half)) |
         std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high_half))} << 32;
}

// Converts the `length` (1 to 10) digits that end at `last`: 16 bytes are loaded, and the digits
// are combined in pairs by kDigitWeights, which leaves out the lanes before them, then in fours and
// eights.
[[gnu::always_inline]] inline std::uint64_t ConvertAvx2(const char* last, std::size_t length) {
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(last - 15));
  const __m128i pairs =
      _mm_maddubs_epi16(_mm_sub_epi8(chunk, _mm_set1_epi8('0')),
                        _mm_load_si128(reinterpret_cast<const __m128i*>(kDigitWeights.of[length])));
  const __m128i fours = _mm_madd_epi16(pairs, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
  // Each four-digit group is below 10^4, so packing to 16 bits is exact.
  const __m128i packed = _mm_packs_epi32(fours, fours);
  const __m128i eights =
      _mm_madd_epi16(packed, _mm_setr_epi16(10000, 1, 10000, 1, 10000, 1, 10000, 1));
  // The first eight digits' value in the low word, the last eight's in the high one.
  const auto both = static_cast<std::uint64_t>(_mm_cvtsi128_si64(eights));
  return (both & 0xFFFFFFFF) * 100000000 + (both >> 32);
}

// A chunk's short values, as kShortChunks says (see ChunkConversion).
[[gnu::always_inline]] inline void ConvertShortChunkAvx2(const char* chunk, std::size_t index,
                                                         std::int32_t* out) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk));
  const __m128i placed = _mm_shuffle_epi8(
      _mm_sub_epi8(bytes, _mm_set1_epi8('0')),
      _mm_load_si128(reinterpret_cast<const __m128i*>(kChunkShuffles.of[index].digits)));
  const __m128i pairs = _mm_maddubs_epi16(
      placed, _mm_setr_epi8(10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1));
  const __m128i magnitudes = _mm_madd_epi16(pairs, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
  const __m128i sign_at =
      _mm_load_si128(reinterpret_cast<const __m128i*>(kChunkShuffles.of[index].signs));
  const __m128i negative = _mm_shuffle_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('-')), sign_at);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                   _mm_sub_epi32(_mm_xor_si128(magnitudes, negative), negative));
}

// The classes that the bytes of a window of the usual kind have (digits, minus signs and
// whitespace), one each or more, and that no other byte has.
constexpr std::uint8_t kCommonClassesAvx2 = 0x80 | 0x08 | 0x20 | 0x10;
static_assert([] {
  for (int c = 0; c < 0x100; ++c)
    if (((ClassOf(c) & kCommonClassesAvx2) != 0) != (IsDigit(c) || c == '-' || IsSpace(c)))
      return false;
  return true;
}());

// The window's classes: each class bit is moved to the top of its byte, where movemask reads it;
// a 16-bit shift keeps each byte's top bit its own. Plus signs and bytes of no class are rare:
// where every byte is a digit, a minus or whitespace, their masks are known to be the minus mask
// and 0 without gathering them.
[[gnu::always_inline]] inline WindowMasks ClassifyAvx2(const char* window) {
  const __m256i low = NibbleClasses(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(window)));
  const __m256i high =
      NibbleClasses(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(window + 32)));
  const std::uint64_t minus = Mask(_mm256_slli_epi16(low, 4), _mm256_slli_epi16(high, 4));
  const __m256i common = _mm256_set1_epi8(static_cast<char>(kCommonClassesAvx2));
  const __m256i rare =
      _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_and_si256(low, common), _mm256_setzero_si256()),
                      _mm256_cmpeq_epi8(_mm256_and_si256(high, common), _mm256_setzero_si256()));
  if (_mm256_testz_si256(rare, rare)) [[likely]]
    return MakeWindowMasks(Mask(low, high), minus, minus, 0);
  return MakeWindowMasks(Mask(low, high), minus,
                         Mask(_mm256_slli_epi16(low, 1), _mm256_slli_epi16(high, 1)),
                         Mask(_mm256_cmpeq_epi8(low, _mm256_setzero_si256()),
                              _mm256_cmpeq_epi8(high, _mm256_setzero_si256())));
}

[[gnu::noinline]] ChunkWindowsTaken TakeChunkWindowsAvx2(const char* window, std::size_t from,
                                                         std::size_t size) {
  return TakeChunkWindows<Path::kAvx2, InByteOrder, ExtentsApart>(
      window, from, size, ClassifyAvx2, ConvertShortChunkAvx2, ConvertAvx2);
}

Decoded DecodeAvx2() {
  return DecodeByChunks<Path::kAvx2>(TakeChunkWindowsAvx2);
}

// Tally for four points, one to each 64-bit lane: narrows `passes` to the lanes that pass and
// widens `open` by the lanes left open.
[[gnu::always_inline]] inline void TallyFour(__m256d side, __m256d value, double bound,
                                             __m256d& passes, __m256d& open) {
  passes = _mm256_and_pd(passes, _mm256_cmp_pd(side, _mm256_setzero_pd(), _CMP_GE_OQ));
  open = _mm256_or_pd(open, _mm256_cmp_pd(_mm256_andnot_pd(_mm256_set1_pd(-0.0), value),
                                          _mm256_set1_pd(bound), _CMP_LE_OQ));
}

// Lanes decided by a fast test, the open ones by the exact test. A function of the avx2 target
// inlines into code compiled for every avx2 feature and more, so a path with those counts its
// lanes here too.
template <typename ExactTest>
[[gnu::always_inline]] inline std::int32_t CountLanes(unsigned passes, unsigned open,
                                                      const std::int32_t* xy,
                                                      const ExactTest& accepted) {
  std::int32_t count = __builtin_popcount(passes & ~open);
  for (unsigned lanes = open; lanes != 0; lanes &= lanes - 1) {
    const auto j = static_cast<unsigned>(__builtin_ctz(lanes));
    count += accepted(xy[2 * j], xy[2 * j + 1]);
  }
  return count;
}

template <Path path, typename Triangle, typename ExactTest>
[[gnu::always_inline]] inline std::int32_t CountFourPoints(const Triangle& t,
                                                           const std::int32_t* xy,
                                                           const ExactTest& accepted) {
  // x0 y0 x1 y1 x2 y2 x3 y3 -> x0 x1 x2 x3 | y0 y1 y2 y3
  const __m256i pairs =
      _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(xy)),
                                  _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7));
  const __m256d x = _mm256_cvtepi32_pd(_mm256_castsi256_si128(pairs));
  const __m256d y = _mm256_cvtepi32_pd(_mm256_extracti128_si256(pairs, 1));
  __m256d passes = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
  __m256d open = _mm256_setzero_pd();
  JudgeFour(t, x, y, passes, open);
  Census(path, Work::kJudged, 4);
  return CountLanes(static_cast<unsigned>(_mm256_movemask_pd(passes)),
                    static_cast<unsigned>(_mm256_movemask_pd(open)), xy, accepted);
}

// The groups of eight among the first `points` points from `xy` on, around a small
// triangle: a group whose coordinates are all small too goes to the small test, any other four
// points at a time in double precision.
template <Path path, typename Triangle, typename ExactTest>
std::int32_t CountSmallGroups(const Triangle& t, const std::int32_t* xy, std::size_t points,
                              const ExactTest& accepted) {
  // The small test's constants, made once: the exact test between groups keeps the compiler from
  // hoisting them.
  const auto small_triangle = MakeSmallTriangle(t);
  const __m256i limit = _mm256_set1_epi32(kSmallCoordinate);
  std::int32_t count = 0;
  for (std::size_t i = 0; i + 8 <= points; i += 8) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(xy + 2 * i));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(xy + 2 * i + 8));
    // Magnitudes compared unsigned, so that that of -2^31 counts as large.
    const __m256i largest =
        _mm256_max_epu32(_mm256_max_epu32(_mm256_abs_epi32(low), _mm256_abs_epi32(high)), limit);
    // Unlikely: points around a small triangle are mostly small too. Clang, without the hint,
    // keeps the small test's constants in memory for the branch and loads them in every group.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(largest, limit)) != -1) [[unlikely]] {
      count += CountFourPoints<path>(t, xy + 2 * i, accepted);
      count += CountFourPoints<path>(t, xy + 2 * i + 8, accepted);
      continue;
    }
    // One point to each 32-bit lane, in the order x0 y0 x1 y1 x4 y4 x5 y5 | x2 y2 x3 y3 x6 y6 x7 y7
    // (the order does not matter to the count). Packing is exact: every value is small.
    const __m256i fails = SmallFails(small_triangle, _mm256_packs_epi32(low, high));
    Census(path, Work::kJudgedSmall, 8);
    count += 8 - __builtin_popcount(
                     static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(fails))));
  }
  return count;
}

template <Path path, typename Triangle, typename ExactTest>
std::int32_t CountPointsAvx2(const Triangle& t, const std::int32_t* xy, std::size_t points,
                             const ExactTest& accepted) {
  return CountInGroups(t, xy, points, accepted, CountSmallGroups<path, Triangle, ExactTest>,
                       CountFourPoints<path, Triangle, ExactTest>);
}

template <>
struct PathCode<Path::kAvx2> {
  static Decoded Decode() { return DecodeAvx2(); }
  template <typename Triangle, typename Test>
  static std::int32_t Count(const Triangle& t, const std::int32_t* xy, std::size_t points,
                            const Test& accepted) {
    return CountPointsAvx2<Path::kAvx2>(t, xy, points, accepted);
  }
};
COUNT_TARGET_END

// ---------------------------------------------------------------------------------------------
// The avx512 path: its reader and its batched geometry, compiled for the features its row names
// (COUNT_AVX512_FEATURES: the avx2 path's and AVX-512's). From the avx2 block it uses CountLanes,
// and CountPointsAvx2 for a batch's last points and for small triangles, whose small test is
// faster; its code is compiled for every avx2 feature, so those inline here.
//
// The reader takes the buffered bytes in windows of 64 at a fixed stride, so that no window waits
// on the one before it to learn where it starts: a value may begin in one window and end in the
// next, and is taken with the window where it ends. In each window the positions of the values'
// first and last digits are compressed into byte vectors, in input order, and each value's digits
// are gathered from the window and the one before into a lane of their own, right-aligned, 4 bytes
// wide when no value of the window has more than 4 digits, else 8 (with a second gather for the
// digits before the last 8).
//
// A value in range is zeros followed by at most 10 significant digits, so one of any length is
// taken too: what a window of digits alone hands to the next (where its value starts, whether its
// digits so far are all zeros) carries it across any number of windows, and its significant digits
// lie in the window where it ends and the one before.
//
// It assumes the same start as the path above and refuses the same bytes and values. A window
// must lie wholly in the buffer with the byte after it, which tells whether the window's last
// digit ends a value. It stops at the first window holding a byte or a value it refuses, after
// taking the values before it, and at the buffer's end; the plain path goes on from the value it
// stopped at (or, at the buffer's end, the value running on), past the whitespace before it.
COUNT_TARGET_BEGIN(COUNT_AVX512_TARGET)

// In byte b: b / width + base (its lane's number, or with width 1 its own position, plus base).
[[gnu::always_inline]] inline __m512i ByteNumbers(unsigned width, unsigned base) {
  alignas(64) std::uint8_t bytes[kWindowBytes];
  for (unsigned b = 0; b < kWindowBytes; ++b)
    bytes[b] = static_cast<std::uint8_t>(b / width + base);
  return _mm512_load_si512(bytes);
}

// Values first.. of a window, one to each lane of `width` bytes: in every byte of a value's lane,
// the positions of its first and last digits (0..127: see GatherDigits).
struct ValueLanes {
  __m512i first, last;
};

[[gnu::always_inline]] inline ValueLanes SpreadValues(__m512i first_at, __m512i last_at,
                                                      unsigned width, unsigned first) {
  const __m512i lane = ByteNumbers(width, first);
  return {.first = _mm512_permutexvar_epi8(lane, first_at),
          .last = _mm512_permutexvar_epi8(lane, last_at)};
}

// Each value's digits but the last `skip`, right-aligned in its lane (those that fit), zeros
// elsewhere. The digit values come from the window before (positions 0..63) and this one
// (64..127).
[[gnu::always_inline]] inline __m512i GatherDigits(__m512i digits_before, __m512i digits_here,
                                                   const ValueLanes& lanes, unsigned width,
                                                   unsigned skip) {
  // Byte j of a lane is offset j + 1 - width - skip from the value's last digit, and holds a
  // digit when that position is not before its first. Compared as signed bytes: a lane past the
  // values has its last at 0, and its position is negative.
  alignas(64) std::int8_t offsets[kWindowBytes];
  for (unsigned b = 0; b < kWindowBytes; ++b) {
    offsets[b] = static_cast<std::int8_t>(static_cast<int>(b % width + 1 - width - skip));
  }
  const __m512i at = _mm512_add_epi8(lanes.last, _mm512_load_si512(offsets));
  return _mm512_maskz_permutex2var_epi8(_mm512_cmpge_epi8_mask(at, lanes.first), digits_before, at,
                                        digits_here);
}

// Four digits to a 32-bit lane, as its number; eight to a 64-bit lane.
[[gnu::always_inline]] inline __m512i CombineFours(__m512i digits) {
  return _mm512_madd_epi16(_mm512_maddubs_epi16(digits, _mm512_set1_epi16(0x010A)),
                           _mm512_set1_epi32(0x00010064));
}
[[gnu::always_inline]] inline __m512i CombineEights(__m512i digits) {
  const __m512i fours = CombineFours(digits);
  return _mm512_add_epi64(_mm512_mul_epu32(fours, _mm512_set1_epi64(10000)),
                          _mm512_srli_epi64(fours, 32));
}

// What one window hands to the next: its digit values and class masks. Its plus signs are not
// among them: where a call resumes from the masks (ResumeAfterBlanks), it may start past a plus, at
// the digits after it, which are the same value. The sign of a value that runs on into the next
// window is the minus before its first digit, which the next window finds in `minus` from the
// digits that end this one, and not from this window's values: no window waits on the one before
// to have taken its values. A window of digits alone holds no minus, and hands on in bit 0 the
// sign of the value running through it, where the next window looks for it.
struct CarryAvx512 {
  __m512i digits;
  std::uint64_t digit, minus;
};

// A window's classes and where its values lie, as masks (bit i for byte i), reaching across the
// window's edges.
struct MasksAvx512 {
  std::uint64_t digit, minus;
  std::uint64_t unusual;  // the bytes the path refuses
  std::uint64_t runs_on;  // bit 0, when a value runs on from the window before into this one
  std::uint64_t firsts;   // the values' first digits, and bit 0 for one that runs on
  std::uint64_t lasts;    // the last digits of the values that end here, and past `unusual` too
};

// Some of the bytes below 64, picked out with one lookup by the low 6 bits: each of them is its
// own entry, so that a byte matches its entry only if it is one of them. The entry of any other
// byte i below 64 is i ^ 32, which no byte with low bits i equals.
struct LowBytes {
  alignas(64) std::uint8_t entries[kWindowBytes];
};

constexpr LowBytes PickLowBytes(bool (*picked)(int)) {
  LowBytes low{};
  for (int b = 0; b < static_cast<int>(kWindowBytes); ++b)
    low.entries[b] = static_cast<std::uint8_t>(picked(b) ? b : b ^ 32);
  return low;
}

constexpr LowBytes kWhitespace = PickLowBytes(IsSpace);
// The bytes of some class: whitespace, a sign or a digit.
constexpr LowBytes kClassed =
    PickLowBytes([](int c) { return IsSpace(c) || IsDigit(c) || c == '+' || c == '-'; });

[[gnu::always_inline]] inline std::uint64_t PickedAvx512(__m512i bytes, const LowBytes& low) {
  return _mm512_cmpeq_epi8_mask(_mm512_permutexvar_epi8(bytes, _mm512_load_si512(low.entries)),
                                bytes);
}

[[gnu::always_inline]] inline std::uint64_t WhitespaceAvx512(__m512i bytes) {
  return PickedAvx512(bytes, kWhitespace);
}

[[gnu::always_inline]] inline MasksAvx512 ClassifyAvx512(const char* window, __m512i bytes,
                                                         __m512i digits_here,
                                                         const CarryAvx512& carry) {
  const std::uint64_t digit = _mm512_cmplt_epu8_mask(digits_here, _mm512_set1_epi8(10));
  const std::uint64_t minus = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('-'));
  const std::uint64_t sign = minus | _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('+'));
  const std::uint64_t digit_next =
      digit >> 1 | std::uint64_t{static_cast<unsigned char>(window[kWindowBytes] - '0') < 10} << 63;
  const std::uint64_t unusual = Unusual(~PickedAvx512(bytes, kClassed), sign, digit_next);
  // A digit at byte 0 is a first either way: of a value that starts there, or of one running on.
  return {.digit = digit,
          .minus = minus,
          .unusual = unusual,
          .runs_on = digit & carry.digit >> 63,
          .firsts = digit & ~(digit << 1),
          .lasts = digit & ~digit_next};
}

// The values that end in a window, in input order, one to a byte lane.
struct ValuesAvx512 {
  __m512i first_at;        // the position of the first digit (see FindSignificantStarts)
  __m512i last_at;         // the position of the last digit, 64..127 (see GatherDigits)
  std::uint64_t negative;  // bit k: value k is negative
  unsigned present;        // how many
};

// The digits of a value running on from the window before that end that window: 0 when none does,
// and 63 when they fill it (the value is then taken for one too long, which FindSignificantStarts
// finds again).
[[gnu::always_inline]] inline unsigned RunningDigits(std::uint64_t runs_on,
                                                     const CarryAvx512& carry) {
  return static_cast<unsigned>(static_cast<std::uint64_t>(__builtin_clzll(~carry.digit | 1)) &
                               (0 - runs_on));
}

// A value running on from the window before comes first, ahead of those that start here: its first
// digit is taken to be at byte 0, then moved back by the digits that end the window before. A
// value is negative where the byte before its first digit is a minus: for the one running on, the
// carry's byte 63 less those digits (see CarryAvx512), which with none is byte 63, the byte before
// a value that starts at byte 0.
[[gnu::always_inline]] inline ValuesAvx512 LocateValuesAvx512(const MasksAvx512& masks,
                                                              const CarryAvx512& carry,
                                                              __m512i positions) {
  const unsigned running = RunningDigits(masks.runs_on, carry);
  const __m512i first_at =
      _mm512_sub_epi8(_mm512_maskz_compress_epi8(masks.firsts, positions),
                      _mm512_zextsi128_si512(_mm_cvtsi32_si128(static_cast<int>(running))));
  const __m512i last_at = _mm512_maskz_compress_epi8(masks.lasts, positions);
  return {.first_at = first_at,
          .last_at = last_at,
          .negative = _pext_u64(masks.minus << 1 | (carry.minus << running) >> 63, masks.firsts),
          .present = static_cast<unsigned>(_mm_popcnt_u64(masks.lasts))};
}

// Each value's number of digits less one.
[[gnu::always_inline]] inline __m512i LengthsLessOne(const ValuesAvx512& located) {
  return _mm512_sub_epi8(located.last_at, located.first_at);
}

// Whether no value of the window has more than 4 digits. The lanes past the values need no mask,
// compared as signed bytes: a value's lane holds at most 126 (at most 63 digits here and 63 in the
// window before), the lanes after them 0, but for the one of a value that runs on past the window,
// whose last digit is taken to be at 0 and whose lane is then negative.
[[gnu::always_inline]] inline bool AllShort(const ValuesAvx512& located) {
  return _mm512_cmpgt_epi8_mask(LengthsLessOne(located), _mm512_set1_epi8(3)) == 0;
}

// Whether a value of the window has more than 10 digits.
[[gnu::always_inline]] inline bool AnyLong(const ValuesAvx512& located) {
  return (_mm512_cmpgt_epu8_mask(LengthsLessOne(located), _mm512_set1_epi8(9)) &
          _bzhi_u64(~0ULL, located.present)) != 0;
}

// The digits that end a window: 0 to 64.
[[gnu::always_inline]] inline unsigned DigitsAtEnd(std::uint64_t digit) {
  return digit == ~0ULL ? static_cast<unsigned>(kWindowBytes)
                        : static_cast<unsigned>(__builtin_clzll(~digit));
}

// The top `count` bits (0 to 64).
[[gnu::always_inline]] inline std::uint64_t TopBits(unsigned count) {
  return ~_bzhi_u64(~0ULL, static_cast<unsigned>(kWindowBytes) - count);
}

// Where a run of windows stands, between its windows and between calls: offsets in the bytes it
// takes, the buffer's, or the squeezed ones below (counted from the first squeezed).
struct WindowsAvx512 {
  std::size_t at;          // the next window
  std::size_t resume_at;   // just past the last value taken, or the whitespace after it
  std::size_t running_at;  // the start of the value running on through a window of digits alone
  bool running_zeros;      // whether that value's digits before the carry's window are all zeros
  CarryAvx512 carry;
  CarryAvx512 digits_carry;  // what a window of digits alone hands on, while it is carried through
  std::uint64_t refused;     // the bytes that are not whitespace in the window refused, if one was
};

// Values of more than 10 digits are in range only when zero-led ("%011d" writes 11 digits): the
// values of a window that holds one are found again, each to start at its significant digits, its
// first that is not a leading zero (its last, when all are zeros), so that a zero-led value is
// taken as its short value is; only its significant digits are converted. Out of line, and from
// the window's bytes again, so that the loop over the windows keeps nothing alive for it.
//
// Their starts are found with one addition: adding each value's first digit to the mask of the
// leading zeros carries through them and stops at the first digit that is not one, which lies
// within the value, as its last digit is never counted among them. A value running on from the
// window before starts the carry at byte 0 when its digits there are all zeros, and so were those
// before that window (`zeros_earlier`, which matters when the window before is digits alone); else
// its significant digits begin in the window before, at its first other digit. One whose digits
// fill the window before and are not all zeros before it has more than 64 significant digits: it
// is out of range, and its start is left too early. Returns the starts, as LocateValuesAvx512 puts
// them. It takes the carry of the window before from the run, where the loop puts it for the call
// alone: a local whose address a call takes stays in memory throughout the loop that holds it,
// which Clang does not undo, and so does a structure that holds a vector passed by value, so the
// loop's carry would go to the stack and back in every window.
[[gnu::noinline, gnu::cold]] __m512i FindSignificantStarts(const char* window,
                                                           const WindowsAvx512& run,
                                                           const __m512i positions) {
  const __m512i carry_digits = run.carry.digits;
  const std::uint64_t carry_digit = run.carry.digit;
  const bool zeros_earlier = run.running_zeros;
  const __m512i bytes = _mm512_loadu_si512(window);
  const std::uint64_t digit =
      _mm512_cmplt_epu8_mask(_mm512_sub_epi8(bytes, _mm512_set1_epi8('0')), _mm512_set1_epi8(10));
  const std::uint64_t digit_next =
      digit >> 1 | std::uint64_t{static_cast<unsigned char>(window[kWindowBytes] - '0') < 10} << 63;
  const std::uint64_t runs_on = digit & carry_digit >> 63;
  const std::uint64_t starts = digit & ~(digit << 1 | carry_digit >> 63);
  const unsigned running = runs_on == 0 ? 0 : DigitsAtEnd(carry_digit);
  const std::uint64_t before =
      ~_mm512_cmpeq_epi8_mask(carry_digits, _mm512_setzero_si512()) & TopBits(running);
  const bool zeros_along = carry_digit != ~0ULL || zeros_earlier;
  const bool zeros_before = runs_on != 0 && before == 0 && zeros_along;
  const std::uint64_t leading_zeros =
      _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('0')) & digit_next;
  unsigned long long carried = 0;
  _addcarry_u64(zeros_before, leading_zeros, starts, &carried);
  const std::uint64_t significant = (carried & ~leading_zeros) | (runs_on & !zeros_before);
  // Where those of a value running on begin in the window before (to 0 when they began earlier),
  // counted back from byte 0.
  const unsigned moved_back = runs_on == 0 || zeros_before ? 0
                              : !zeros_along
                                  ? static_cast<unsigned>(kWindowBytes)
                                  : static_cast<unsigned>(kWindowBytes - _tzcnt_u64(before));
  return _mm512_sub_epi8(_mm512_maskz_compress_epi8(significant, positions),
                         _mm512_zextsi128_si512(_mm_cvtsi32_si128(static_cast<int>(moved_back))));
}

// Values first.. of at most 4 significant digits, sixteen to a vector.
[[gnu::always_inline]] inline void TakeSixteenShort(__m512i digits_before, __m512i digits_here,
                                                    const ValuesAvx512& located, unsigned first,
                                                    std::int32_t* out) {
  const __m512i magnitude = CombineFours(GatherDigits(
      digits_before, digits_here, SpreadValues(located.first_at, located.last_at, 4, first), 4, 0));
  _mm512_storeu_si512(out + first, _mm512_mask_sub_epi32(
                                       magnitude, static_cast<__mmask16>(located.negative >> first),
                                       _mm512_setzero_si512(), magnitude));
}

// Values of at most 4 significant digits, all taken: the first sixteen, their lanes fixed at
// compile time, then the rest (a window holds up to 32). "-0" is 0. The stores write whole vectors,
// lanes past the values taken included, but never past out + 32. A window of digits alone holds
// none, or the last digit of one, and long zero-led values make most windows such.
[[gnu::always_inline]] inline void TakeShortValuesAvx512(__m512i digits_before, __m512i digits_here,
                                                         const ValuesAvx512& located,
                                                         std::int32_t* out) {
  if (located.present == 0) return;
  TakeSixteenShort(digits_before, digits_here, located, 0, out);
  if (located.present > 16) TakeSixteenShort(digits_before, digits_here, located, 16, out);
}

// Values of up to 10 significant digits: eight to a vector, taken up to the first refused, one of
// more than 10 significant digits or out of range; returns how many were taken. Those of at most 8
// are below 10^8 and in range; with more (9 or 10), the two digits before the last 8 are gathered
// into the lane's top two bytes, and the range is checked: a magnitude of at most kLargestPositive,
// or kLargestNegative for a negative value. Then the value is -magnitude or magnitude ("-0" is 0).
[[gnu::always_inline]] inline unsigned TakeValuesAvx512(__m512i digits_before, __m512i digits_here,
                                                        const ValuesAvx512& located,
                                                        std::int32_t* out) {
  const __m512i length_less_one = LengthsLessOne(located);
  const std::uint64_t too_long = _mm512_cmpgt_epu8_mask(length_less_one, _mm512_set1_epi8(9));
  const bool long_values = (_mm512_cmpgt_epu8_mask(length_less_one, _mm512_set1_epi8(7)) &
                            _bzhi_u64(~0ULL, located.present)) != 0;
  for (unsigned k = 0; k < located.present; k += 8) {
    const ValueLanes lanes = SpreadValues(located.first_at, located.last_at, 8, k);
    __m512i magnitude = CombineEights(GatherDigits(digits_before, digits_here, lanes, 8, 0));
    const auto negative_lanes = static_cast<__mmask8>(located.negative >> k);
    const unsigned used = _bzhi_u32(0xFF, located.present - k);
    unsigned refused = static_cast<unsigned>(too_long >> k) & used;
    if (long_values) {
      const __m512i top =
          _mm512_maddubs_epi16(GatherDigits(digits_before, digits_here, lanes, 8, 8),
                               _mm512_set1_epi64(0x010A000000000000));
      magnitude = _mm512_add_epi64(
          _mm512_mul_epu32(_mm512_srli_epi64(top, 48), _mm512_set1_epi64(100000000)), magnitude);
      const __m512i largest = _mm512_set1_epi64(kLargestPositive);
      refused |=
          _mm512_cmpgt_epu64_mask(magnitude, _mm512_mask_add_epi64(largest, negative_lanes, largest,
                                                                   _mm512_set1_epi64(1))) &
          used;
    }
    magnitude = _mm512_mask_sub_epi64(magnitude, negative_lanes, _mm512_setzero_si512(), magnitude);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm512_cvtepi64_epi32(magnitude));
    if (refused != 0) return k + _tzcnt_u32(refused);
  }
  return located.present;
}

// Why a run of windows stopped: at the end of its bytes, with the queue full, at a window refused,
// or after a window of digits alone (see DecodeWindowsAvx512).
enum class StopAvx512 { kEnd, kFull, kRefused, kDigits };

// A window of digits alone: the value running on through it starts in the window before (the
// carry's) or further back, as the last call of this recorded. It is kept where the value starts,
// for a call that stops inside it, and whether its digits before this window are all zeros, for
// FindSignificantStarts. Out of line: the loop over the windows pays a test for it, no more.
[[gnu::noinline, gnu::cold]] void CarryThroughDigits(WindowsAvx512& run, const CarryAvx512& carry,
                                                     std::size_t window_at) {
  const unsigned before = DigitsAtEnd(carry.digit);
  if (before < kWindowBytes) {
    // A minus right before the digits belongs to the value (a window may end with it).
    const unsigned first = static_cast<unsigned>(kWindowBytes) - before;
    run.running_at = window_at - before - (carry.minus >> (first - 1) & 1);
  }
  run.running_zeros =
      (before < kWindowBytes || run.running_zeros) &&
      (~_mm512_cmpeq_epi8_mask(carry.digits, _mm512_setzero_si512()) & TopBits(before)) == 0;
}

// A window's values, put at `out`; returns how many were taken: all of them, unless one is refused.
[[gnu::always_inline]] inline unsigned TakeWindowValues(const char* window, __m512i digits_here,
                                                        const CarryAvx512& carry,
                                                        WindowsAvx512& run,
                                                        const __m512i& positions,
                                                        ValuesAvx512& located, std::int32_t* out) {
  if (AllShort(located)) {
    TakeShortValuesAvx512(carry.digits, digits_here, located, out);
    return located.present;
  }
  if (AnyLong(located)) [[unlikely]] {
    run.carry = carry;
    located.first_at = FindSignificantStarts(window, run, positions);
  }
  return TakeValuesAvx512(carry.digits, digits_here, located, out);
}

[[gnu::always_inline]] inline CarryAvx512 NextCarry(__m512i digits_here, const MasksAvx512& masks) {
  return {.digits = digits_here, .digit = masks.digit, .minus = masks.minus};
}

// Whether the queue, filled up to `out`, has room for a window's values: a window holds at most 32,
// so the queue never overflows.
[[gnu::always_inline]] inline bool RoomForWindow(const std::int32_t* out) {
  return out <= queue + (kQueueCapacity - kMostValuesPerWindow);
}

// Why windows stopped short of a refused one at `window`, where those that can be taken start
// before `windows_end`.
constexpr StopAvx512 StopBefore(const char* window, const char* windows_end) {
  return window < windows_end ? StopAvx512::kFull : StopAvx512::kEnd;
}

// Keeps what ResumeAtRefused needs of a window refused, and moves `resume` past the last value
// taken from it and `out` past its values: of those converted (`taken`), the ones before the first
// byte refused. The windows' values are converted without regard to a byte refused, so that no
// window's conversion waits on the search for one; the queue past `out` may hold the others.
[[gnu::always_inline]] inline StopAvx512 Refuse(WindowsAvx512& run, const MasksAvx512& masks,
                                                const char* window, unsigned taken,
                                                const char*& resume, std::int32_t*& out) {
  const auto before = static_cast<unsigned>(
      std::popcount(masks.lasts & _bzhi_u64(~0ULL, _tzcnt_u64(masks.unusual))));
  taken = std::min(taken, before);
  out += taken;
  if (taken > 0) resume = window + _tzcnt_u64(_pdep_u64(1ULL << (taken - 1), masks.lasts)) + 1;
  run.refused = ~WhitespaceAvx512(_mm512_loadu_si512(window));
  return StopAvx512::kRefused;
}

// Keeps what a window of digits alone hands on, for DecodeWindowsAvx512 to carry it through, with
// the sign of the value running through it (see CarryAvx512).
[[gnu::always_inline]] inline StopAvx512 HoldDigits(WindowsAvx512& run, CarryAvx512 next,
                                                    const ValuesAvx512& located) {
  next.minus |= located.negative & 1;
  run.digits_carry = next;
  return StopAvx512::kDigits;
}

// The windows of `bytes` (the offset of whose first is `base`) that lie before offset `end` with
// the byte after them start before this.
[[gnu::always_inline]] inline const char* WindowsEnd(const char* bytes, std::size_t base,
                                                     std::size_t end) {
  return bytes + (end - base > kWindowBytes ? end - base - kWindowBytes : 0);
}

// Fills the queue from `out` on with whole windows of `bytes` (the offset of whose first is
// `base`) from run.at up to offset `end`, each with the byte after it, which tells whether its last
// digit ends a value; stops at the first window it cannot take whole, at `end`, with the queue
// full, and after a window of digits alone. Leaves in `run` where the windows stopped, and the
// carry.
StopAvx512 TakeWindowsAvx512(WindowsAvx512& run, const char* bytes, std::size_t base,
                             std::size_t end, std::int32_t*& out) {
  const char* window = bytes + (run.at - base);
  const char* const windows_end = WindowsEnd(bytes, base, end);
  const char* resume = nullptr;  // past the last value taken here, if any was
  std::int32_t* taken_to = out;
  const __m512i positions = ByteNumbers(1, kWindowBytes);  // of this window's bytes: 64..127
  CarryAvx512 carry = run.carry;
  StopAvx512 stop = StopAvx512::kEnd;  // until the loop says otherwise
  while (window < windows_end && RoomForWindow(taken_to)) {
    const __m512i window_bytes = _mm512_loadu_si512(window);
    const __m512i digits_here = _mm512_sub_epi8(window_bytes, _mm512_set1_epi8('0'));
    const MasksAvx512 masks = ClassifyAvx512(window, window_bytes, digits_here, carry);
    Census(Path::kAvx512, Work::kWindows, 1);
    ValuesAvx512 located = LocateValuesAvx512(masks, carry, positions);
    const unsigned taken =
        TakeWindowValues(window, digits_here, carry, run, positions, located, taken_to);
    // A refused byte or value: the plain path goes on from it.
    if (taken < located.present || masks.unusual != 0) {
      stop = Refuse(run, masks, window, taken, resume, taken_to);
      break;
    }
    taken_to += taken;
    // Every value that ends here was taken; the last of them ends at the highest of lasts. A value
    // that runs on into the next window is the first after those that end here.
    if (masks.lasts != 0) resume = window + kWindowBytes - __builtin_clzll(masks.lasts);
    if (masks.digit == ~0ULL) [[unlikely]] {
      stop = HoldDigits(run, NextCarry(digits_here, masks), located);
      break;
    }
    carry = NextCarry(digits_here, masks);
    window += kWindowBytes;
  }
  run.at = base + static_cast<std::size_t>(window - bytes);
  run.carry = carry;
  if (resume != nullptr) run.resume_at = base + static_cast<std::size_t>(resume - bytes);
  out = taken_to;
  return stop == StopAvx512::kEnd ? StopBefore(window, windows_end) : stop;
}

// Windows as above, and between them each window of digits alone, where the loop stops so that it
// makes no call for them (which would cost the dense windows the registers it clobbers).
StopAvx512 DecodeWindowsAvx512(WindowsAvx512& run, const char* bytes, std::size_t base,
                               std::size_t end, std::int32_t*& out) {
  StopAvx512 stop;
  while ((stop = TakeWindowsAvx512(run, bytes, base, end, out)) == StopAvx512::kDigits) {
    CarryThroughDigits(run, run.carry, run.at);
    run.carry = run.digits_carry;
    run.at += kWindowBytes;
  }
  return stop;
}

// Where the next call starts, past the whitespace after the last value taken: at the start of the
// value running on from the carry's window, the last one taken, or past that window. A call that
// stops at the buffer's end or with the queue full so takes the bytes it looked at, and the next
// does not look at them again. Where none was taken, that window is the one before run.at, whose
// carry is empty, and this is run.at.
std::size_t ResumeAfterBlanks(const WindowsAvx512& run) {
  const CarryAvx512& carry = run.carry;
  // Digits alone, and no value ended at their end: a value runs on through them.
  if (carry.digit == ~0ULL && run.resume_at < run.at) return run.running_at;
  const std::size_t ahead = std::min(run.at - run.resume_at, kWindowBytes);
  const std::uint64_t values = (carry.digit | carry.minus) & TopBits(static_cast<unsigned>(ahead));
  return run.at - (kWindowBytes - _tzcnt_u64(values));
}

// Where the plain path goes on after a refused window (at run.at): past the whitespace after the
// last value taken, at the value or byte refused, so that the next call starts there too.
std::size_t ResumeAtRefused(const WindowsAvx512& run) {
  const std::size_t from = run.resume_at > run.at ? run.resume_at : ResumeAfterBlanks(run);
  if (from < run.at) return from;
  return run.at +
         _tzcnt_u64(run.refused & TopBits(static_cast<unsigned>(kWindowBytes - (from - run.at))));
}

// Blank-heavy input: a window of padded columns (printf's "%12d") holds half the values of a dense
// window for the same work. Where the first window a call looks at is blank-heavy, blocks of 64
// buffered bytes are copied to the squeezed bytes with every whitespace byte that another follows
// left out (a run of whitespace becomes its last byte, which ends the value before it and
// separates it from the next as the run did), and the windows are taken from there: a window's
// cost then follows its values, not its blanks. What each block kept is recorded, so that the end
// of the last value taken is found in the buffer again. Blocks are squeezed kSqueezeBlocks at a
// time, the bytes not yet decoded (less than a window and the byte after it) moved to the front
// first; the next call goes on with those squeezed and not decoded, so no block is squeezed twice.
// The squeezed bytes map onto the buffer's byte for byte from any kept byte on, up to the next
// block left out, so that the windows go on in the buffer, with the same carry, where no block is
// left to squeeze.
constexpr std::size_t kSqueezeBlocks = std::min<std::size_t>(128, kBufferBytes / kWindowBytes);
// Blocks that lie in the buffer with the byte after them, from any start.
constexpr std::size_t kBufferBlocks = kBufferBytes / kWindowBytes;

struct SqueezedBytes {
  // Room for a batch after the bytes left from the last (at most a window).
  alignas(64) char bytes[(kSqueezeBlocks + 1) * kWindowBytes];
  std::uint64_t kept[kBufferBlocks];  // bit i: block b's byte i was kept
  std::uint32_t ends[kBufferBlocks];  // the squeezed bytes up to and including block b's
  const char* origin;                 // block 0
  std::size_t blocks;                 // squeezed so far
  std::size_t base;                   // the offset of bytes[0] among the squeezed bytes
  std::size_t size;                   // bytes held
};
SqueezedBytes squeezed;

// Squeezing pays where the whitespace that another follows fills a quarter of a window or more:
// padded columns fill nearly half, dense input (a blank or a line's end between values) little.
// Judged from the carry of a window taken, whose bytes are digits, signs and whitespace alone; a
// plus counts as a blank there, which moves the judgement little, as a value has one at most.
[[gnu::always_inline]] inline bool BlankHeavy(const CarryAvx512& carry) {
  const std::uint64_t space = ~(carry.digit | carry.minus);
  return static_cast<std::size_t>(std::popcount(space & space >> 1)) >= kWindowBytes / 4;
}

// Squeezes the next blocks that lie in the buffer with the byte after them, which says whether a
// block's last byte is kept, while the bytes have room; returns whether it squeezed any.
bool Squeeze(const char* buffer_end) {
  // Counted in locals: the stores of the bytes may alias the globals, which would otherwise be
  // loaded again and stored in every block.
  const std::size_t first = squeezed.blocks;
  const std::size_t base = squeezed.base;
  std::size_t blocks = first;
  std::size_t size = squeezed.size;
  for (const char* block = squeezed.origin + first * kWindowBytes;
       size + kWindowBytes <= sizeof squeezed.bytes &&
       buffer_end - block > static_cast<std::ptrdiff_t>(kWindowBytes);
       block += kWindowBytes) {
    const __m512i bytes = _mm512_loadu_si512(block);
    // Bit i of the second: byte i + 1 is whitespace, the 64 bytes from block + 1 being in the
    // buffer as the byte after the block is.
    const std::uint64_t kept =
        ~(WhitespaceAvx512(bytes) & WhitespaceAvx512(_mm512_loadu_si512(block + 1)));
    // Within the bytes: the room checked above.
    _mm512_storeu_si512(squeezed.bytes + size, _mm512_maskz_compress_epi8(kept, bytes));
    size += static_cast<std::size_t>(std::popcount(kept));
    squeezed.kept[blocks] = kept;
    squeezed.ends[blocks++] = static_cast<std::uint32_t>(base + size);
    Census(Path::kAvx512, Work::kSqueezed, 1);
  }
  squeezed.size = size;
  squeezed.blocks = blocks;
  return blocks > first;
}

// Where in the buffer the squeezed byte before offset `after` lies, plus one.
const char* Unsqueeze(std::size_t after) {
  if (after == 0) return squeezed.origin;
  const std::uint32_t* const end =
      std::partition_point(squeezed.ends, squeezed.ends + squeezed.blocks,
                           [after](std::uint32_t e) { return e < after; });
  const auto block = static_cast<std::size_t>(end - squeezed.ends);
  const std::uint64_t kept = squeezed.kept[block];
  const std::size_t index = after - 1 - (*end - static_cast<std::size_t>(std::popcount(kept)));
  return squeezed.origin + block * kWindowBytes + _tzcnt_u64(_pdep_u64(1ULL << index, kept)) + 1;
}

// What a call leaves for the next. A call that stops at the buffer's end, with the queue full, or
// at a refused window keeps its place (see CallEnd): the next window, its carry, the squeezed bytes
// not yet decoded. That is what bounds the work by the bytes: no window is classified, no block
// squeezed, twice, and the probe for blank runs is made once a place.
struct PlaceAvx512 {
  CallEnd end;
  bool squeezing;
  bool refused;
  bool tail_taken;  // the buffer's last bytes, after the last window (DecodeTailAvx512)
  WindowsAvx512 run;
};
PlaceAvx512 place;

// A call's start, where no place holds: its first window is taken from the buffer, and its blanks
// decide whether the windows after it are squeezed, for this call and those that go on from it
// (so the probe for blank runs is that window's classification, not a window of its own). Where
// they are, that window is the squeezed bytes' block 0, kept whole and not copied: the offsets
// the run holds, all within it, count among the squeezed bytes as they are. Near the buffer's end
// squeezing would not pay.
void StartAvx512(const char* start, std::int32_t*& out) {
  const auto at = static_cast<std::size_t>(start - buffer);
  const CarryAvx512 none{.digits = _mm512_setzero_si512(), .digit = 0, .minus = 0};
  place.run = {.at = at,
               .resume_at = at,
               .running_at = at,
               .running_zeros = true,
               .carry = none,
               .digits_carry = none,
               .refused = 0};
  place.tail_taken = false;
  WindowsAvx512& run = place.run;
  const StopAvx512 stop =
      DecodeWindowsAvx512(run, buffer, 0, std::min(buffered, at + kWindowBytes + 1), out);
  place.refused = stop == StopAvx512::kRefused;
  place.squeezing = stop == StopAvx512::kEnd && run.at > at &&
                    buffered - run.at > 2 * kWindowBytes && BlankHeavy(run.carry);
  if (!place.squeezing) return;
  run.at -= at;
  run.resume_at -= at;
  run.running_at -= at;
  squeezed.origin = start;
  squeezed.kept[0] = ~0ULL;
  squeezed.ends[0] = static_cast<std::uint32_t>(kWindowBytes);
  squeezed.blocks = 1;
  squeezed.base = kWindowBytes;
  squeezed.size = 0;
}

// Moves the squeezed bytes not yet decoded to the front, and squeezes the next blocks after them.
bool SqueezeMore() {
  const std::size_t from = place.run.at - squeezed.base;
  squeezed.size -= from;
  std::memmove(squeezed.bytes, squeezed.bytes + from, squeezed.size);
  squeezed.base = place.run.at;
  return Squeeze(buffer + buffered);
}

// The squeezed bytes' windows, then, where no block is left to squeeze, the buffer's from the same
// byte on.
StopAvx512 DecodeSqueezed(std::int32_t*& out) {
  WindowsAvx512& run = place.run;
  for (;;) {
    const StopAvx512 stop =
        DecodeWindowsAvx512(run, squeezed.bytes, squeezed.base, squeezed.base + squeezed.size, out);
    if (stop != StopAvx512::kEnd) return stop;
    if (!SqueezeMore()) break;
  }
  // Past the blanks while the carry's window is the squeezed one its offsets count in.
  run.resume_at = ResumeAfterBlanks(run);
  const auto in_buffer = [](std::size_t at) {
    return static_cast<std::size_t>(Unsqueeze(at) - buffer);
  };
  run.running_at = in_buffer(run.running_at);
  run.resume_at = in_buffer(run.resume_at);
  run.at = in_buffer(run.at);
  place.squeezing = false;
  return DecodeWindowsAvx512(run, buffer, 0, buffered, out);
}

// The buffer's last bytes, after the last window at the place's stride (less than a window and
// the byte after it), taken as one window more: copied, and followed by digits, so that a value
// that reaches the buffer's end runs on past the window and is left, as one across the end must be,
// while those before it are taken here and not by the plain path a byte at a time.
alignas(64) char tail_bytes[2 * kWindowBytes];

// Once a fill, where bytes are left; not where the last window ends in more than 10 digits: their
// value is a long one, zero-led, which most likely runs on past the buffer's end, and the window
// would be spent on its digits alone.
bool TailPays() {
  return !place.tail_taken && buffered > place.run.at && DigitsAtEnd(place.run.carry.digit) <= 10;
}

StopAvx512 DecodeTailAvx512(std::int32_t*& out) {
  WindowsAvx512& run = place.run;
  place.tail_taken = true;
  const std::size_t left = buffered - run.at;
  std::memcpy(tail_bytes, buffer + run.at, left);
  std::memset(tail_bytes + left, '0', sizeof tail_bytes - left);
  return DecodeWindowsAvx512(run, tail_bytes, run.at, run.at + kWindowBytes + 1, out);
}

Decoded DecodeAvx512() {
  const char* const start = buffer + consumed;
  std::int32_t* out = queue;
  if (!place.end.GoesOn(start)) {
    StartAvx512(start, out);
  } else if (place.refused) {
    return {.resume = start, .taken = 0};
  }
  place.end.fill = fills;
  if (!place.refused) {
    StopAvx512 stop = place.squeezing ? DecodeSqueezed(out)
                                      : DecodeWindowsAvx512(place.run, buffer, 0, buffered, out);
    if (stop == StopAvx512::kEnd && TailPays()) stop = DecodeTailAvx512(out);
    place.refused = stop == StopAvx512::kRefused;
  }
  place.run.resume_at = place.refused ? ResumeAtRefused(place.run) : ResumeAfterBlanks(place.run);
  place.end.resume =
      place.squeezing ? Unsqueeze(place.run.resume_at) : buffer + place.run.resume_at;
  return {.resume = place.end.resume, .taken = static_cast<std::size_t>(out - queue)};
}

// Tally for eight points, the lanes as bits.
[[gnu::always_inline]] inline void TallyEight(__m512d side, __m512d value, double bound,
                                              __mmask8& passes, __mmask8& open) {
  passes &= _mm512_cmp_pd_mask(side, _mm512_setzero_pd(), _CMP_GE_OQ);
  open |= _mm512_cmp_pd_mask(_mm512_abs_pd(value), _mm512_set1_pd(bound), _CMP_LE_OQ);
}

template <Path path, typename Triangle, typename ExactTest>
[[gnu::always_inline]] inline std::int32_t CountEightPoints(const Triangle& t,
                                                            const std::int32_t* xy,
                                                            const ExactTest& accepted) {
  // x0 y0 .. x7 y7 -> x0 .. x7 | y0 .. y7
  const __m512i pairs = _mm512_permutexvar_epi32(
      _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15),
      _mm512_loadu_si512(xy));
  const __m512d x = _mm512_cvtepi32_pd(_mm512_castsi512_si256(pairs));
  const __m512d y = _mm512_cvtepi32_pd(_mm512_extracti64x4_epi64(pairs, 1));
  __mmask8 passes = 0xFF, open = 0;
  JudgeEight(t, x, y, passes, open);
  Census(path, Work::kJudged, 8);
  return CountLanes(passes, open, xy, accepted);
}

// Eight points at a time, but around a small triangle: the small test of the avx2 path is faster.
template <Path path, typename Triangle, typename ExactTest>
std::int32_t CountPointsAvx512(const Triangle& t, const std::int32_t* xy, std::size_t points,
                               const ExactTest& accepted) {
  if (t.small_coordinates) return CountPointsAvx2<path>(t, xy, points, accepted);
  std::int32_t count = 0;
  std::size_t i = 0;
  for (; i + 8 <= points; i += 8)
    count += CountEightPoints<path>(t, xy + 2 * i, accepted);
  return i < points ? count + CountPointsAvx2<path>(t, xy + 2 * i, points - i, accepted) : count;
}

template <>
struct PathCode<Path::kAvx512> {
  static Decoded Decode() { return DecodeAvx512(); }
  template <typename Triangle, typename Test>
  static std::int32_t Count(const Triangle& t, const std::int32_t* xy, std::size_t points,
                            const Test& accepted) {
    return CountPointsAvx512<Path::kAvx512>(t, xy, points, accepted);
  }
};
COUNT_TARGET_END
#endif

// ---------------------------------------------------------------------------------------------
// The portable path: its reader, in 64-bit words, and its batched geometry, in double precision,
// both in standard C++ alone, for every processor.

// The portable fast path, in standard C++ alone: the buffered bytes are taken in 64-byte windows at
// a fixed stride, each classified once, eight bytes at a time in 64-bit words (each byte's class as
// the top bit of its byte, exactly, with no carry between bytes); the classes are gathered into one
// bit per byte, and every value that ends in the window is taken from those masks, its digits
// converted in one or two words too. Words are read with their first byte as the least significant
// one on every processor, so that byte i of the window is bit i of a mask, little- or big-endian
// alike.
//
// A value that runs on past a window's end is carried into the next window: its sign and how many
// digits it has so far. Where it ends, it is converted from the buffer's bytes, which hold all of
// it (the windows before lie in the buffer too): one of 1 to 16 digits in one or two words, one
// zero-led past 16 digits, of any length, from its significant digits (LongValue), so that no value
// in range goes to the plain path for its length alone.
//
// It starts where a value may start (never inside a digit run, never after a sign), and takes a
// window only when it lies wholly in the buffer with the byte after it, which says whether the
// window's last digit ends a value. It takes every value, an optional sign and digits, that is in
// range and ends in a window it takes. It stops at the first byte that is not whitespace, a digit
// or a sign, at a sign that is not followed by a digit, and at a value out of range, which the
// plain path then refuses, and resumes just past the last value taken; at the buffer's end, or with
// the queue full, where the value running on begins.
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
constexpr std::uint64_t kTops = 0x8080808080808080;
// A word with this byte in each of its eight bytes.
constexpr std::uint64_t EveryByte(std::uint8_t byte) {
  return 0x0101010101010101 * byte;
}

// The eight bytes from `at` on, the first as the least significant: on a little-endian processor
// that is the word as it lies in memory, on a big-endian one it is assembled byte by byte (which
// compilers turn into a load and a byte swap).
std::uint64_t LoadLittle(const char* at) {
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, at, sizeof word);
  } else {
    for (unsigned byte = 0; byte < 8; ++byte)
      word |= std::uint64_t{static_cast<unsigned char>(at[byte])} << 8 * byte;
  }
  return word;
}

// The bytes of a word from `first` to `last`, each as the top bit of its byte, from the word's
// bytes with their top bits cleared (`low`) and the top bits of those below 0x80 (`below_0x80`).
// A byte below 0x80 plus (0x80 - c) reaches the top bit exactly when it is c or more, with no
// carry out of the byte, so a range of bytes costs two additions; bytes from 0x80 on are in none.
template <typename Word>
Word ByteRange(Word low, Word below_0x80, std::uint8_t first, std::uint8_t last) {
  return (low + EveryByte(static_cast<std::uint8_t>(0x80 - first))) &
         ~(low + EveryByte(static_cast<std::uint8_t>(0x80 - last - 1))) & below_0x80;
}

// The bytes of a word that are `byte` (below 0x80), each as the top bit of its byte, from the same
// two words as ByteRange: a byte below 0x80 differs from `byte` exactly when their exclusive or is
// 1 to 0x7F, which plus 0x7F reaches the top bit with no carry out of the byte. One constant and
// three operations, where a range of one byte takes two and four.
template <typename Word>
Word ByteIs(Word low, Word below_0x80, std::uint8_t byte) {
  return ~((low ^ EveryByte(byte)) + kLow7) & below_0x80;
}

// Two words side by side, the first in lane 0, as a vector type that both compilers take. The
// classification is written on pairs because GCC does not vectorise it on words where Clang does:
// as pairs both compile it to 128-bit vectors (SSE2, NEON), and on a processor without them to two
// words, as before. Gathering the classes' top bits stays on words: vectors of 64-bit lanes have
// no multiply in SSE2 or NEON, and moving a lane out costs less than the shifts that stand in for
// it there. (Except under GCC on aarch64, which had vectorised the words, gathering and all, and
// now executes about 3% more instructions: a trade for x86-64's 17% less time, as aarch64 runs the
// neon path.)
typedef std::uint64_t WordPair __attribute__((vector_size(16)));

WordPair LoadPair(const char* at) {
  WordPair pair;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&pair, at, sizeof pair);
  } else {
    pair = WordPair{LoadLittle(at), LoadLittle(at + 8)};
  }
  return pair;
}

// The classes of two words' bytes, each as the top bit of its byte. A plus sign counts among the
// others here: it is rare, and GatherRare tells it apart, only in a window that has others.
struct PairClasses {
  WordPair digit;  // '0'..'9'
  WordPair minus;  // '-'
  WordPair other;  // neither these nor whitespace (' ', '\t'..'\r')
};

PairClasses ClassifyPair(WordPair words) {
  const WordPair low = words & kLow7, below_0x80 = ~words & kTops;
  const WordPair digit = ByteRange(low, below_0x80, '0', '9');
  const WordPair minus = ByteIs(low, below_0x80, '-');
  const WordPair space = ByteRange(low, below_0x80, '\t', '\r') | ByteIs(low, below_0x80, ' ');
  return {.digit = digit, .minus = minus, .other = ~(digit | minus | space) & kTops};
}

// The top bits of the eight bytes, byte i to bit i: the multiply moves bit 8i to bit 56 + i, and
// no two partial products meet below bit 56 with a carry.
unsigned GatherTops(std::uint64_t tops) {
  return static_cast<unsigned>((tops >> 7) * 0x0102040810204080 >> 56);
}

// The longest value converted in words: 16 digits, two words' worth. One of 11 to 16 digits is in
// range only when zero-led (as `%011d` writes values); longer ones go to LongValue.
constexpr std::size_t kLongestInWords = 16;

// The `length` (1 to kLongestInWords) digits that end at `last`, whose 15 bytes before are readable
// (the buffer's lead). The last eight are converted in one word, the first digit in the lowest
// byte: the bytes before the value are masked to zeros, which read as leading zeros; pairs, fours
// and then eights combine with multiplies whose partial sums stay inside their lanes. The one or
// two digits before those are masked in the word before. Here one branch alone depends on the
// length, which falls at random: whether it is below 8, which holds for nearly every value within
// 10^7 either way and for 1 in 200 full-range values, so that it is predicted well on both; 8, 9
// and 10 digits, which full-range values have at random, take one path (a branch between them would
// mostly be mispredicted), and so do 11 to 16, which `%011d` writes beside 10 at random.
[[gnu::always_inline]] inline std::uint64_t ConvertPortable(const char* last, std::size_t length) {
  // Indexed by length: the bytes that belong to the value, of the last eight digits' word (its top
  // min(length, 8)) and of the word before it (its top length - 8). Two tables, not one of pairs,
  // so that each is indexed by the length as it is, with no multiply.
  static constexpr auto kLastEightBytes = [] {
    std::array<std::uint64_t, kLongestInWords + 1> bytes{};
    for (std::size_t length = 1; length < bytes.size(); ++length)
      bytes[length] = length >= 8 ? ~0ULL : ~0ULL << 8 * (8 - length);
    return bytes;
  }();
  static constexpr auto kBytesBefore = [] {
    std::array<std::uint64_t, kLongestInWords + 1> bytes{};
    for (std::size_t length = 9; length < bytes.size(); ++length)
      bytes[length] = ~0ULL << 8 * (16 - length);
    return bytes;
  }();
  std::uint64_t digits = (LoadLittle(last - 7) ^ EveryByte(0x30)) & kLastEightBytes[length];
  digits = digits * 10 + (digits >> 8);
  const std::uint64_t eight = ((digits & 0x000000FF000000FF) * (100 + (1000000ULL << 32)) +
                               (digits >> 16 & 0x000000FF000000FF) * (1 + (10000ULL << 32))) >>
                              32;
  if (length < 8) return eight;
  // The ninth digit from the end in the top byte, the tenth in the one below it, and any before
  // those in the bytes below, which a value in range has only as zeros. Zero-led values of 11 to
  // 16 digits take the same path as those of 8 to 10, with no branch between them: the branch for
  // a digit before the tenth that is not a zero is taken only by a value out of range, and it keeps
  // the test out of the magnitude's chain of dependencies.
  const std::uint64_t before = (LoadLittle(last - 15) ^ EveryByte(0x30)) & kBytesBefore[length];
  if (before << 16 != 0) [[unlikely]]
    return kLargestNegative + 1;
  return ((before >> 56) + 10 * (before >> 48 & 0xFF)) * 100000000 + eight;
}

// The masks of a window's plus signs and of its other bytes of no class, from the words' others
// (`others`, each as ClassifyWord gives it). Out of line: most windows hold neither.
[[gnu::noinline, gnu::cold]] void GatherRare(const char* window, const std::uint64_t* others,
                                             std::uint64_t& plus, std::uint64_t& other) {
  for (unsigned word = 0; word < kWindowBytes / 8; ++word) {
    const std::uint64_t bytes = LoadLittle(window + 8 * word);
    const std::uint64_t pluses = ByteIs(bytes & kLow7, ~bytes & kTops, '+');
    plus |= std::uint64_t{GatherTops(pluses)} << 8 * word;
    other |= std::uint64_t{GatherTops(others[word] & ~pluses)} << 8 * word;
  }
}

// A window's bytes by class, one bit per byte.
struct ClassesPortable {
  std::uint64_t digit, minus, sign, other;
};

// Bytes of no class, plus signs among them, are rare: their masks are gathered only when the
// window holds one.
ClassesPortable GatherClasses(const char* window) {
  std::uint64_t digit = 0, minus = 0, plus = 0, other = 0;
  std::uint64_t others[kWindowBytes / 8];
  std::uint64_t any_other = 0;
  for (unsigned word = 0; word < kWindowBytes / 8; word += 2) {
    const PairClasses classes = ClassifyPair(LoadPair(window + 8 * word));
    for (unsigned lane = 0; lane < 2; ++lane) {
      digit |= std::uint64_t{GatherTops(classes.digit[lane])} << 8 * (word + lane);
      minus |= std::uint64_t{GatherTops(classes.minus[lane])} << 8 * (word + lane);
      others[word + lane] = classes.other[lane];
      any_other |= classes.other[lane];
    }
  }
  if (any_other != 0) GatherRare(window, others, plus, other);
  return {.digit = digit, .minus = minus, .sign = minus | plus, .other = other};
}

// What a window hands to the next: how many digits the value that runs on into the next window has
// in the windows before it (0 when none runs on), and whether the value whose digits reach or begin
// at the next window's first byte is negative.
struct RunningPortable {
  std::size_t digits;
  std::uint64_t negative;
};

// A window's classes and where its values lie, as masks (bit i for byte i), reaching across the
// window's edges: the byte after it says whether its last digit ends a value.
struct MasksPortable {
  std::uint64_t digit, minus;
  std::uint64_t minus_before;  // bit i: the value whose first digit is byte i is negative
  std::uint64_t firsts;        // the first digits of the digit runs (byte 0's, running on or not)
  std::uint64_t lasts;         // the last digits of the values that end here, before `unusual`
  std::uint64_t unusual;       // the bytes at which taking values stops
  bool runs_on;                // the window's last digit run goes on into the next window
};

[[gnu::always_inline]] inline MasksPortable ClassifyPortable(const char* window,
                                                             const RunningPortable& running) {
  const ClassesPortable classes = GatherClasses(window);
  const std::uint64_t digit = classes.digit;
  const bool digit_after = IsDigit(static_cast<unsigned char>(window[kWindowBytes]));
  const std::uint64_t digit_next = digit >> 1 | std::uint64_t{digit_after} << 63;
  const std::uint64_t unusual = Unusual(classes.other, classes.sign, digit_next);
  return {.digit = digit,
          .minus = classes.minus,
          .minus_before = classes.minus << 1 | running.negative,
          .firsts = digit & ~(digit << 1),
          .lasts = digit & ~digit_next & ~unusual & (unusual - 1),
          .unusual = unusual,
          .runs_on = digit_after && digit >> 63 != 0};
}

// The values of a window still to take, their first and last digits, the lasts before the first
// unusual byte; the first value, when it runs on from the windows before, has `back` digits there
// too.
struct CursorPortable {
  std::uint64_t firsts, lasts;
  std::size_t back;
};

[[gnu::always_inline]] inline DigitSpan Pending(const CursorPortable& cursor) {
  return {.first = LowestSetBit(cursor.firsts), .last = LowestSetBit(cursor.lasts)};
}

[[gnu::always_inline]] inline void Advance(CursorPortable& cursor) {
  cursor.firsts &= cursor.firsts - 1;
  cursor.lasts &= cursor.lasts - 1;
}

// Takes the next value when it has 1 to 16 digits, `back` of them before the window (in the buffer
// before it, where the conversion's load reaches them), and is in range; returns whether it did.
[[gnu::always_inline]] inline bool TakeShortPortable(const char* window, std::uint64_t minus_before,
                                                     std::size_t back, CursorPortable& cursor,
                                                     std::int32_t*& out) {
  const auto [first, last] = Pending(cursor);
  const std::size_t length = last - first + 1 + back;
  if (length > kLongestInWords) return false;
  if (!StoreValue(ConvertPortable(window + last, length), minus_before >> first & 1, out))
    return false;
  Advance(cursor);
  return true;
}

// Takes the values of 1 to 16 digits one by one, up to the first that is longer or out of range;
// `out` is the queue's next slot. The first is taken apart: only it can have digits before the
// window, and the loop over the others is the shorter without them.
[[gnu::always_inline]] inline void TakeValuesPortable(const char* window,
                                                      std::uint64_t minus_before,
                                                      CursorPortable& cursor, std::int32_t*& out) {
  if (cursor.lasts == 0 || !TakeShortPortable(window, minus_before, cursor.back, cursor, out))
    return;
  cursor.back = 0;
  while (cursor.lasts != 0 && TakeShortPortable(window, minus_before, 0, cursor, out)) {
  }
}

// Takes the next value when it has more than 16 digits and LongValue takes it, from the buffer's
// bytes, however many windows it spans; returns whether it did.
[[gnu::always_inline]] inline bool TakeLongPortable(const char* window, std::uint64_t minus_before,
                                                    CursorPortable& cursor, std::int32_t*& out) {
  const auto [first, last] = Pending(cursor);
  const std::int64_t value =
      LongValue(window + first - cursor.back, window + last, minus_before >> first & 1);
  if (value == kNoLongValue) return false;
  *out++ = static_cast<std::int32_t>(value);
  Advance(cursor);
  cursor.back = 0;
  return true;
}

// The value running on into the next window, from the masks alone, so that the next window's
// classification waits on nothing the taking of values does: its digits so far, and its sign (at
// the byte before its first digit, or carried from the window before when it fills this one).
[[gnu::always_inline]] inline RunningPortable RunOn(const MasksPortable& masks,
                                                    const RunningPortable& running) {
  const auto ending = static_cast<unsigned>(std::countl_one(masks.digit));
  const std::size_t before = ending == kWindowBytes ? running.digits : 0;
  return {.digits = masks.runs_on ? ending + before : 0,
          .negative = ending == kWindowBytes ? running.negative
                                             : masks.minus >> (kWindowBytes - 1 - ending) & 1};
}

// Where the value that runs on into the window at `window` begins, at its sign or first digit
// (`window` when none does), no further back than `start`: every value before it was taken.
const char* RunningStart(const char* start, const char* window) {
  if (window == start || !IsDigit(static_cast<unsigned char>(window[0]))) return window;
  const char* at = window;
  while (at > start && IsDigit(static_cast<unsigned char>(at[-1])))
    --at;
  if (at > start && (at[-1] == '-' || at[-1] == '+')) --at;
  return at;
}

// Where reading resumes after a window that stopped: just past the last value it took (`lasts`
// those that ended in it, `left` those it did not take), else where the value running on into it
// begins.
const char* ResumeAfter(const char* start, const char* window, std::uint64_t lasts,
                        std::uint64_t left) {
  const std::uint64_t taken = lasts & ~left;
  if (taken == 0) return RunningStart(start, window);
  return window + kWindowBytes - static_cast<unsigned>(std::countl_zero(taken));
}

// Where a call that stopped with the queue full or at the buffer's end left off: where reading
// resumes, at the start of the value running on, which may span many windows, and the next window
// and what runs on into it. The next call, where the place holds (see CallEnd), goes on from that
// window, so that no window is classified twice.
struct PlacePortable {
  CallEnd end;
  const char* window;
  RunningPortable running;
};
PlacePortable place_portable{.end = {}, .window = nullptr, .running = {}};

// Fills the queue from whole windows at a fixed stride; stops at a byte or a value it refuses,
// after taking the values before it, and resumes just past the last value taken. At the buffer's
// end or with the queue full, it resumes where the value running on begins.
Decoded DecodePortable() {
  const char* const start = buffer + consumed;
  const char* const buffer_end = buffer + buffered;
  const bool goes_on = place_portable.end.GoesOn(start);
  const char* window = goes_on ? place_portable.window : start;
  RunningPortable running = goes_on ? place_portable.running : RunningPortable{};
  std::int32_t* out = queue;
  // A window holds the ends of at most 32 values, so the queue never overflows.
  while (buffer_end - window > static_cast<std::ptrdiff_t>(kWindowBytes) &&
         static_cast<std::size_t>(out - queue) + kMostValuesPerWindow <= kQueueCapacity) {
    const MasksPortable masks = ClassifyPortable(window, running);
    Census(Path::kPortable, Work::kWindows, 1);
    CursorPortable cursor{.firsts = masks.firsts, .lasts = masks.lasts, .back = running.digits};
    // Before the values are taken, so that only what the next window needs is kept across.
    running = RunOn(masks, running);
    do {
      TakeValuesPortable(window, masks.minus_before, cursor, out);
    } while (cursor.lasts != 0 && TakeLongPortable(window, masks.minus_before, cursor, out));
    if ((cursor.lasts | masks.unusual) != 0) [[unlikely]] {
      return {.resume = ResumeAfter(start, window, masks.lasts, cursor.lasts),
              .taken = static_cast<std::size_t>(out - queue)};
    }
    window += kWindowBytes;
  }
  place_portable = {.end = {.resume = RunningStart(start, window), .fill = fills},
                    .window = window,
                    .running = running};
  return {.resume = place_portable.end.resume, .taken = static_cast<std::size_t>(out - queue)};
}

// The portable path's test is free of branches but where a bound leaves a point open, which lets
// a compiler take several points at once where the processor has vectors.
template <Path path, typename Triangle, typename ExactTest>
std::int32_t CountPointsPortable(const Triangle& t, const std::int32_t* xy, std::size_t points,
                                 const ExactTest& accepted) {
  Census(path, Work::kJudged, points);
  std::int32_t count = 0;
  for (std::size_t i = 0; i < points; ++i) {
    const PortableVerdict verdict = JudgePortable(t, xy[2 * i], xy[2 * i + 1]);
    if (verdict.open != 0) [[unlikely]] {
      count += accepted(xy[2 * i], xy[2 * i + 1]);
    } else {
      count += verdict.passes == 3;
    }
  }
  return count;
}

template <>
struct PathCode<Path::kPortable> {
  static Decoded Decode() { return DecodePortable(); }
  template <typename Triangle, typename Test>
  static std::int32_t Count(const Triangle& t, const std::int32_t* xy, std::size_t points,
                            const Test& accepted) {
    return CountPointsPortable<Path::kPortable>(t, xy, points, accepted);
  }
};

// ---------------------------------------------------------------------------------------------
// The neon path: its reader and its batched geometry, with NEON (Advanced SIMD), which every
// aarch64 processor has, little-endian. The reader decodes by chunks (DecodeByChunks), as the avx2
// path's does: a window's 64 bytes are loaded four ways apart and classified by lookups in a
// 64-byte table, their masks gathered by shifts (see GatherNeon); a chunk's short values are
// placed with one table lookup and combined by multiplies and pairwise additions, and a longer
// value is converted in 16 bytes the same way. The batched geometry judges four points at a time in
// double precision, two to a vector, and eight in 16-bit integers around a small triangle.

#ifdef COUNT_NEON_PATH
// Bit i: bit 0x80 of byte i of a window (`top`), and bit 0x08 (`low`), from its 64 bytes loaded
// four ways apart (vld4q_u8: register k holds bytes k, k + 4, ...): the classes' digit and minus
// bits, for one. NEON has no byte mask of its own: the two bits of bytes 4j..4j + 3 are shifted
// apart and added, into the top and low nibbles of byte j, bits that never overlap; each nibble is
// then copied to the other half of its byte (the low one through the top: SIMDe, which emulates
// this path elsewhere, has no shift left and insert), and a narrowing shift joins two bytes'
// nibbles into one byte of the mask, in order.
struct GatheredMasks {
  std::uint64_t top, low;
};
[[gnu::always_inline]] inline GatheredMasks GatherNeon(const uint8x16_t (&bytes)[4]) {
  const uint8x16_t wanted = vdupq_n_u8(0x80 | 0x08);
  const auto bits = [&](int k) { return vandq_u8(bytes[k], wanted); };
  const uint8x16_t nibbles =
      vsraq_n_u8(vsraq_n_u8(vsraq_n_u8(bits(3), bits(2), 1), bits(1), 2), bits(0), 3);
  const auto mask = [](uint8x16_t doubled) {
    return vget_lane_u64(vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(doubled), 4)), 0);
  };
  const uint8x16_t low_nibbles = vshlq_n_u8(nibbles, 4);
  return {.top = mask(vsriq_n_u8(nibbles, nibbles, 4)),
          .low = mask(vsriq_n_u8(low_nibbles, low_nibbles, 4))};
}

// Byte classes looked up directly, in a table of 64 bytes held in four registers: every byte that
// has a class lies below 0x40 (the static_assert below), and a four-register lookup gives 0 for an
// index past the table's end. (One lookup a register, where nibble lookups take five steps.) A bit
// that no class uses, kCommonNeon, marks the bytes that a window of the usual kind holds: digits,
// minus signs and whitespace.
constexpr std::uint8_t kCommonNeon = 0x01;
static_assert(kCommonNeon == 1, "ClassifyNeon shifts it to the top bit by 7");
struct LowByteClasses {
  alignas(16) std::uint8_t of[64];
};
constexpr LowByteClasses kLowByteClasses = [] {
  LowByteClasses table{};
  for (int c = 0; c < 64; ++c) {
    const bool common = IsDigit(c) || c == '-' || IsSpace(c);
    table.of[c] = static_cast<std::uint8_t>(ClassOf(c) | (common ? kCommonNeon : 0));
  }
  return table;
}();
static_assert([] {
  for (int c = 0; c < 0x100; ++c)
    if ((c >= 64 && ClassOf(c) != 0) || (ClassOf(c) & kCommonNeon) != 0) return false;
  return true;
}());

// The window's classes. Plus signs and bytes of no class are rare: where every byte is a digit, a
// minus or whitespace, their masks are known to be the minus mask and 0 without gathering them.
[[gnu::always_inline]] inline WindowMasks ClassifyNeon(const char* window) {
  const uint8x16x4_t bytes = vld4q_u8(reinterpret_cast<const std::uint8_t*>(window));
  const uint8x16x4_t class_table = vld1q_u8_x4(kLowByteClasses.of);
  uint8x16_t classes[4];
  for (int k = 0; k < 4; ++k)
    classes[k] = vqtbl4q_u8(class_table, bytes.val[k]);
  const auto [digit, minus] = GatherNeon(classes);
  // kCommonNeon shifted to the top bit, of the four bytes of each lane together.
  const uint8x16_t all_common =
      vshlq_n_u8(vandq_u8(vandq_u8(classes[0], classes[1]), vandq_u8(classes[2], classes[3])), 7);
  if (vminvq_u8(all_common) != 0) [[likely]]
    return MakeWindowMasks(digit, minus, minus, 0);
  // The signs (0x40, shifted to the top bit) and the bytes of no class (in every other bit).
  uint8x16_t rare[4];
  for (int k = 0; k < 4; ++k)
    rare[k] = vsriq_n_u8(vshlq_n_u8(classes[k], 1), vceqq_u8(classes[k], vdupq_n_u8(0)), 1);
  const auto [sign, other] = GatherNeon(rare);
  return MakeWindowMasks(digit, minus, sign, other);
}

// Bit 63 - i for byte i: aarch64 counts leading zeros in one instruction, trailing ones only after
// reversing the bits. So each window's digit mask is reversed once, not each value's bits.
struct ReversedNeon {
  static std::uint64_t Of(std::uint64_t mask) {
    return vget_lane_u64(vreinterpret_u64_u8(vrbit_u8(vrev64_u8(vcreate_u8(mask)))), 0);
  }
  static std::uint64_t Later(std::uint64_t bits) { return bits >> 1; }
  static std::uint64_t Earlier(std::uint64_t bits) { return bits << 1; }
  static std::uint64_t Before(std::size_t byte) { return ~(~0ULL >> byte); }
  static std::size_t Lowest(std::uint64_t bits) {
    return static_cast<unsigned>(std::countl_zero(bits));
  }
  static std::uint64_t WithoutLowest(std::uint64_t bits, std::size_t byte) {
    return bits & ~(1ULL << 63 >> byte);
  }
  static std::size_t Last(std::uint64_t bits) {
    return 63 - static_cast<unsigned>(std::countr_zero(bits));
  }
};

// Tens and units, hundreds and units: the factors that combine digits in pairs and fours, the more
// significant first, as pairwise additions sum neighbours.
[[gnu::always_inline]] inline uint8x16_t TensNeon() {
  return vreinterpretq_u8_u16(vdupq_n_u16(0x010A));
}
[[gnu::always_inline]] inline uint16x8_t HundredsNeon() {
  return vreinterpretq_u16_u32(vdupq_n_u32(0x00010064));
}

// A chunk's short values, as kShortChunks says (see ChunkConversion).
[[gnu::always_inline]] inline void ConvertShortChunkNeon(const char* chunk, std::size_t index,
                                                         std::int32_t* out) {
  const uint8x16_t bytes = vld1q_u8(reinterpret_cast<const std::uint8_t*>(chunk));
  const uint8x16x2_t shuffles =
      vld1q_u8_x2(reinterpret_cast<const std::uint8_t*>(kChunkShuffles.of[index].digits));
  const uint8x16_t placed = vqtbl1q_u8(vsubq_u8(bytes, vdupq_n_u8('0')), shuffles.val[0]);
  const uint32x4_t magnitudes =
      vpaddlq_u16(vmulq_u16(vpaddlq_u8(vmulq_u8(placed, TensNeon())), HundredsNeon()));
  const uint32x4_t negative =
      vreinterpretq_u32_u8(vqtbl1q_u8(vceqq_u8(bytes, vdupq_n_u8('-')), shuffles.val[1]));
  vst1q_s32(out, vreinterpretq_s32_u32(vsubq_u32(veorq_u32(magnitudes, negative), negative)));
}

// Converts the `length` (1 to 10) digits that end at `last`: 16 bytes are loaded, and the digits
// are combined in pairs by kDigitWeights, which leaves out the lanes before them, then in fours,
// which are scaled and summed.
[[gnu::always_inline]] inline std::uint64_t ConvertNeon(const char* last, std::size_t length) {
  const uint8x16_t chunk = vld1q_u8(reinterpret_cast<const std::uint8_t*>(last - 15));
  const uint8x16_t weights = vld1q_u8(kDigitWeights.of[length]);
  const uint32x4_t fours = vpaddlq_u16(
      vmulq_u16(vpaddlq_u8(vmulq_u8(vsubq_u8(chunk, vdupq_n_u8('0')), weights)), HundredsNeon()));
  // Fours f0..f3 (f0 is 0: at most 10 digits): f1 * 10^8 + f3 in one lane, f2 * 10^4 in the
  // other, summed across.
  const uint64x2_t scaled =
      vmlal_high_u32(vmull_u32(vget_low_u32(fours), vcreate_u32(100000000ULL << 32)), fours,
                     vreinterpretq_u32_u64(vdupq_n_u64(1ULL << 32 | 10000)));
  return vaddvq_u64(scaled);
}

// Tally for two points, one to each 64-bit lane: narrows `passes` to the lanes that pass and
// widens `open` by the lanes left open.
[[gnu::always_inline]] inline void TallyTwo(float64x2_t side, float64x2_t value, double bound,
                                            uint64x2_t& passes, uint64x2_t& open) {
  passes = vandq_u64(passes, vcgezq_f64(side));
  open = vorrq_u64(open, vcleq_f64(vabsq_f64(value), vdupq_n_f64(bound)));
}

// Four points' lanes, in two pairs, decided by the fast test, the open ones by the exact test. A
// lane that passes is all ones, -1: the sum of those not open, negated, counts them.
template <typename ExactTest>
[[gnu::always_inline]] inline std::int32_t CountFourLanes(const uint64x2_t (&passes)[2],
                                                          const uint64x2_t (&open)[2],
                                                          const std::int32_t* xy,
                                                          const ExactTest& accepted) {
  auto count = static_cast<std::int32_t>(-vaddvq_s64(vreinterpretq_s64_u64(
      vaddq_u64(vbicq_u64(passes[0], open[0]), vbicq_u64(passes[1], open[1])))));
  if (vmaxvq_u32(vreinterpretq_u32_u64(vorrq_u64(open[0], open[1]))) != 0) [[unlikely]] {
    for (int lane = 0; lane < 4; ++lane) {
      const uint64x2_t pair = open[lane / 2];
      if ((lane % 2 == 0 ? vgetq_lane_u64(pair, 0) : vgetq_lane_u64(pair, 1)) != 0)
        count += accepted(xy[2 * lane], xy[2 * lane + 1]);
    }
  }
  return count;
}

// Four points, x0 y0 .. x3 y3, in two pairs of 64-bit lanes.
template <Path path, typename Triangle, typename ExactTest>
[[gnu::always_inline]] inline std::int32_t CountFourPointsNeon(const Triangle& t,
                                                               const std::int32_t* xy,
                                                               const ExactTest& accepted) {
  const int32x4x2_t points = vld2q_s32(xy);  // x0 x1 x2 x3 | y0 y1 y2 y3
  const float64x2_t x[2] = {vcvtq_f64_s64(vmovl_s32(vget_low_s32(points.val[0]))),
                            vcvtq_f64_s64(vmovl_high_s32(points.val[0]))};
  const float64x2_t y[2] = {vcvtq_f64_s64(vmovl_s32(vget_low_s32(points.val[1]))),
                            vcvtq_f64_s64(vmovl_high_s32(points.val[1]))};
  uint64x2_t passes[2] = {vdupq_n_u64(~0ULL), vdupq_n_u64(~0ULL)};
  uint64x2_t open[2] = {vdupq_n_u64(0), vdupq_n_u64(0)};
  JudgeTwo(t, x[0], y[0], passes[0], open[0]);
  JudgeTwo(t, x[1], y[1], passes[1], open[1]);
  Census(path, Work::kJudged, 4);
  return CountFourLanes(passes, open, xy, accepted);
}

// Magnitudes, to be compared unsigned, so that that of -2^31 counts as large.
[[gnu::always_inline]] inline uint32x4_t MagnitudesNeon(int32x4_t values) {
  return vreinterpretq_u32_s32(vabsq_s32(values));
}

// The groups of eight among the first `points` points from `xy` on, around a small triangle: a
// group whose coordinates are all small too goes to the small test, any other four points at a
// time in double precision.
template <Path path, typename Triangle, typename ExactTest>
std::int32_t CountSmallGroupsNeon(const Triangle& t, const std::int32_t* xy, std::size_t points,
                                  const ExactTest& accepted) {
  const auto small_triangle = MakeSmallTriangleNeon(t);
  std::int32_t count = 0;
  for (std::size_t i = 0; i + 8 <= points; i += 8) {
    const int32x4x2_t low = vld2q_s32(xy + 2 * i), high = vld2q_s32(xy + 2 * i + 8);
    const uint32x4_t largest =
        vmaxq_u32(vmaxq_u32(MagnitudesNeon(low.val[0]), MagnitudesNeon(low.val[1])),
                  vmaxq_u32(MagnitudesNeon(high.val[0]), MagnitudesNeon(high.val[1])));
    if (vmaxvq_u32(largest) > static_cast<std::uint32_t>(kSmallCoordinate)) {
      count += CountFourPointsNeon<path>(t, xy + 2 * i, accepted);
      count += CountFourPointsNeon<path>(t, xy + 2 * i + 8, accepted);
      continue;
    }
    // Narrowing is exact: every value is small.
    const int16x8_t x = vcombine_s16(vmovn_s32(low.val[0]), vmovn_s32(high.val[0]));
    const int16x8_t y = vcombine_s16(vmovn_s32(low.val[1]), vmovn_s32(high.val[1]));
    const int32x4x2_t fails = SmallFails(small_triangle, x, y);
    Census(path, Work::kJudgedSmall, 8);
    // A failing lane's sign bit is set: shifted down, it is -1.
    count +=
        8 + vaddvq_s32(vaddq_s32(vshrq_n_s32(fails.val[0], 31), vshrq_n_s32(fails.val[1], 31)));
  }
  return count;
}

template <Path path, typename Triangle, typename ExactTest>
std::int32_t CountPointsNeon(const Triangle& t, const std::int32_t* xy, std::size_t points,
                             const ExactTest& accepted) {
  return CountInGroups(t, xy, points, accepted, CountSmallGroupsNeon<path, Triangle, ExactTest>,
                       CountFourPointsNeon<path, Triangle, ExactTest>);
}

[[gnu::noinline]] ChunkWindowsTaken TakeChunkWindowsNeon(const char* window, std::size_t from,
                                                         std::size_t size) {
  return TakeChunkWindows<Path::kNeon, ReversedNeon, ExtentsInWords>(
      window, from, size, ClassifyNeon, ConvertShortChunkNeon, ConvertNeon);
}

template <>
struct PathCode<Path::kNeon> {
  static Decoded Decode() { return DecodeByChunks<Path::kNeon>(TakeChunkWindowsNeon); }
  template <typename Triangle, typename Test>
  static std::int32_t Count(const Triangle& t, const std::int32_t* xy, std::size_t points,
                            const Test& accepted) {
    return CountPointsNeon<Path::kNeon>(t, xy, points, accepted);
  }
};
#endif

// ---------------------------------------------------------------------------------------------
// The choice of path.

// The features a path needs that this processor lacks, each after ", "; empty when it has them
// all. A path built for any processor needs none; a path built for other processors names the
// processor it needs. It holds the longest list a row of the table can give.
#define COUNT_ELSEWHERE_any ""
#define COUNT_FEATURE_BYTES(feature) +std::string_view(", " feature).size()
#define COUNT_FEATURE_LIST_BYTES(id, name, where, features, emulator)         \
  std::max(std::size_t{0 features(COUNT_FEATURE_BYTES, COUNT_FEATURE_BYTES)}, \
           std::string_view(COUNT_ELSEWHERE_##where).size()),
constexpr std::size_t kMissingFeatureBytes = std::max({COUNT_PATH_TABLE(COUNT_FEATURE_LIST_BYTES)});
using MissingFeatures = BoundedText<kMissingFeatureBytes>;

#define COUNT_CHECK(feature) check(__builtin_cpu_supports(feature), feature);
#define COUNT_CHECK_any(features) features(COUNT_CHECK, COUNT_CHECK)
#define COUNT_CHECK_ROW(id, name, where, features, emulator) \
  case Path::id:                                             \
    COUNT_CHECK_##where(features) break;

MissingFeatures FeaturesMissingFor(Path candidate) {
  MissingFeatures missing;
  [[maybe_unused]] const auto check = [&missing](bool present, std::string_view feature) {
    if (present) return;
    missing.Append(", ");
    missing.Append(feature);
  };
  switch (candidate) { COUNT_PATH_TABLE(COUNT_CHECK_ROW) }
  return missing;
}

#ifdef COUNT_PATH
// The row of the path so named, or the number of rows when there is none.
constexpr std::size_t RowNamed(std::string_view name) {
  std::size_t p = 0;
  while (p < std::size(kPathNames) && name != kPathNames[p])
    ++p;
  return p;
}
static_assert(RowNamed(COUNT_STRING(COUNT_PATH)) < std::size(kPathNames),
              "COUNT_PATH names no path");
constexpr Path kFixedPath = static_cast<Path>(RowNamed(COUNT_STRING(COUNT_PATH)));
static_assert(IsBuilt(kFixedPath),
              "COUNT_PATH names a path this processor's build has no code for");

// A variant runs its own path or none.
Path ChoosePath() {
  const MissingFeatures missing = FeaturesMissingFor(kFixedPath);
  if (!missing.empty()) {
    // Without the ", " before the first. (substr would bring the C++ runtime's exceptions with it.)
    std::string_view names = missing.Text();
    names.remove_prefix(2);
    Fail({"this processor lacks ", names, ", which the ", kPathNames[static_cast<int>(kFixedPath)],
          " path needs"});
  }
  return kFixedPath;
}
#else
// The fastest path this processor runs: the last row it runs, never the plain path (row 0); the
// row after it runs on every processor (the static_asserts on the table's order hold it so).
Path ChoosePath() {
  const auto runs = [](Path path) { return IsBuilt(path) && FeaturesMissingFor(path).empty(); };
  std::size_t p = std::size(kPathNames) - 1;
  while (p > 1 && !runs(static_cast<Path>(p)))
    --p;
  return static_cast<Path>(p);
}
#endif

// The reader and the batched geometry bound to one path: what a program reads and counts with.
// Only the choice makes one (RunOn), so no read can come before the path is chosen.
template <Path path>
class BoundReader {
 public:
  // Reads one value into target; on failure leaves target unchanged and returns false. Inline, as
  // most values come from the queue; filling it is not.
  [[gnu::always_inline]] bool Read(std::int32_t& target) const {
    if (queue_next == queue_size && !FillQueue()) return false;
    target = queue[queue_next++];
    return true;
  }

  // Reads n points, each into x and y, and counts those `accepted` takes; the points the reader
  // has already decoded go to the batched test together. x and y are left holding the last point
  // read, as if every point had passed through them. A failed read leaves them as they were, and
  // fails for every point after it: each of the remaining rounds would test that same point again.
  template <FastTriangleOf Triangle, ExactTest Test>
  std::int32_t CountQueryPoints(std::int32_t n, const Triangle& t, std::int32_t& x, std::int32_t& y,
                                const Test& accepted) const {
    std::int32_t count = 0;
    // i counts the points done, in 64 bits, and rises by at least one each round: the loop ends
    // for every n up to 2147483647.
    for (std::int64_t i = 0; i < n;) {
      // The plain path has no batches.
      if constexpr (path != Path::kPlain) {
        if (const auto batch = DecodedPoints(n - i); !batch.empty()) {
          count += PathCode<path>::Count(t, batch.data(), batch.size() / 2, accepted);
          x = batch[batch.size() - 2];
          y = batch[batch.size() - 1];
          i += static_cast<std::int64_t>(batch.size() / 2);
          continue;
        }
      }
      Census(path, Work::kJudgedSingly, 1);
      Read(x);
      if (!Read(y)) {
        if (accepted(x, y)) count += static_cast<std::int32_t>(n - i);
        break;
      }
      count += accepted(x, y);
      ++i;
    }
    return count;
  }

  // Ends the run: the count goes out.
  void WriteCount(std::int32_t count) const { WriteCountLine(count, path); }

 private:
  BoundReader() = default;
  template <Path, typename Program>
  friend int RunOn(const Program& program);

  // Makes at least one value ready in the queue; false when the read fails. Whitespace this path's
  // decoder stepped over up to the buffer's end is followed by a refill and the decoder again, so
  // that a long run of blanks is crossed at the decoder's speed, not byte by byte.
  [[gnu::noinline]] static bool FillQueue() {
    if (input_failed) return false;
    if constexpr (path != Path::kPlain) {
      do {
        const Decoded decoded = PathCode<path>::Decode();
        Census(path, Work::kCalls, 1);
        Census(path, Work::kBytes, static_cast<std::size_t>(decoded.resume - (buffer + consumed)));
        Census(path, Work::kValues, decoded.taken);
        queue_start = consumed;
        consumed = static_cast<std::size_t>(decoded.resume - buffer);
        queue_size = decoded.taken;
        queue_next = 0;
        queue_is_batch = queue_size > 0;
        if (queue_is_batch) return true;
        consumed = SkipBufferedSpace(consumed);
      } while (consumed == buffered && Refill());
    }
    queue_size = queue_next = 0;
    queue_is_batch = false;
    // A value the decoder could have reached ends two windows or more before the buffer's end.
    const std::size_t value_end = PastValue(consumed);
    const Work handed =
        buffered - value_end > 2 * kWindowBytes ? Work::kHandedOver : Work::kLeftAtEnd;
    if (path != Path::kPlain && handed == Work::kLeftAtEnd)
      Census(path, Work::kLeftBytes, value_end - consumed);
    if (ReadPlain(queue[0])) {
      if (path != Path::kPlain) Census(path, handed, 1);
      queue_size = 1;
      return true;
    }
    if (path != Path::kPlain) Census(path, Work::kRefused, 1);
    input_failed = true;
    return false;
  }
};

// The program's loop, run on one path: it gets the reader bound to the path.
template <Path path, typename Program>
int RunOn(const Program& program) {
  CensusTake(path);
  const BoundReader<path> reader;
  return program(reader);
}

// Binds the path the program takes: a variant refuses here, on a processor that lacks what its
// path needs, so main's first step is this. Touches every page of the buffer before the first
// read, so that the program holds the same memory for an input of any length (a short one would
// leave part of it untouched), then runs `program` on the path: the program's loop is
// instantiated for each path this build has code for, and the one chosen runs, with no test of
// the path per batch. Returns what `program` returns.
#define COUNT_RUN_ROW(id, name, where, features, emulator)            \
  case Path::id:                                                      \
    if constexpr (IsBuilt(Path::id)) return RunOn<Path::id>(program); \
    break;

template <typename Program>
int RunOnChosenPath(const Program& program) {
  const Path chosen = ChoosePath();
  std::memset(storage, 0, sizeof storage);
  switch (chosen) { COUNT_PATH_TABLE(COUNT_RUN_ROW) }
  // ChoosePath takes only a path this build has code for.
  std::abort();
}

// ==== Shared by the three programs: end. ====

// ---------------------------------------------------------------------------------------------
// The geometry.
//
// Exactness: a vector component is the difference of two 32-bit coordinates, below 2^32 in
// magnitude, so it fits in 64 bits; each product in `direction` is below 2^64 in magnitude and
// fits in 128 bits. `direction` is therefore the true sign of the cross product for every 32-bit
// input.

struct Point {
  std::int32_t x, y;
  Point(std::int32_t x0, std::int32_t y0) : x(x0), y(y0) {}
};

struct Vector {
  std::int64_t a, b;
  Vector(Point A, Point B) : a(std::int64_t{B.x} - A.x), b(std::int64_t{B.y} - A.y) {}
};

// The sign of the cross product v1 x v2: 1 when v2 turns counter-clockwise from v1, -1 when it
// turns clockwise, 0 when they are parallel or either is zero.
int direction(Vector v1, Vector v2) {
  const Int128 p1 = Int128{v1.a} * v2.b;
  const Int128 p2 = Int128{v1.b} * v2.a;
  return (p1 > p2) - (p1 < p2);
}

// The fast test, for the batched geometry: each cross product evaluated in double precision,
// and its sign trusted only beyond a bound on the rounding error. A point with any product
// inside its bound goes to the exact test instead.
//
// The bound: an edge vector's components are below 2^33 in magnitude and so exact in a double,
// and those of a point's vector from A or B are below 2^32. Each of the two products is rounded
// once and their difference once, each off by at most u = 2^-53 relative, so the computed d is
// within (2u + u^2)(|p1| + |p2|) of the true cross product, and |p1| + |p2| is at most
// (|v1.a| + |v1.b|) 2^32 for every point. One bound thus serves all points of an edge:
// 3u (|v1.a| + |v1.b|) 2^32, computed in floating point (its one rounding stays well inside the
// margin between 3u and 2u + u^2). A computed d beyond it in magnitude has the true sign; the
// points within it, on or right next to the edge's line, get the exact test.
//
// The same bound holds for every form the compilers may give the difference of two products:
// GCC contracts floating-point expressions by default (-ffp-contract=fast), on every path and
// processor, and fuses one product into the difference (a fused multiply-subtract, FMLS, VFNMADD).
// The fused operation rounds the product and the difference once, where the two rounded twice:
// with the second product fused, the computed value is within u |p1| + u ((1 + u) |p1| + |p2|) of
// the true one, inside the bound above, and with the first fused, likewise; no form has more
// roundings than the one counted above.
//
// 3u, the factor of the bound.
constexpr double kDirectionErrorFactor = 3 * 0x1p-53;

// An edge vector v1 and its bound. When (|v1.a| + |v1.b|) 2^32 is below 2^53, both products and
// their difference are integers below 2^53 and so exact, 0 included: the bound is then -1, so that
// the edge leaves no point open.
struct FastEdge {
  double a, b, bound;
  FastEdge(std::int64_t a0, std::int64_t b0)
      : a(static_cast<double>(a0)), b(static_cast<double>(b0)) {
    const double largest = (std::fabs(a) + std::fabs(b)) * 0x1p32;
    bound = largest < 0x1p53 ? -1.0 : kDirectionErrorFactor * largest;
  }
};

// The edge vectors are multiplied by dir beforehand (exact: dir is 1, -1 or 0), so that a point
// passes a test when its d is at least 0.
struct FastTriangle {
  double ax, ay, bx, by;   // A and B
  FastEdge ab;             // dir AB
  FastEdge ac;             // -dir AC, so that its test too is d >= 0
  FastEdge bc;             // dir BC
  bool small_coordinates;  // every vertex coordinate at most kSmallCoordinate in magnitude
};

// The portable fast test: the three products for one point.
[[gnu::always_inline]] inline PortableVerdict JudgePortable(const FastTriangle& t, double x,
                                                            double y) {
  const double am_a = x - t.ax, am_b = y - t.ay, bm_a = x - t.bx, bm_b = y - t.by;
  const double ab = t.ab.a * am_b - t.ab.b * am_a;
  const double ac = t.ac.a * am_b - t.ac.b * am_a;
  const double bc = t.bc.a * bm_b - t.bc.b * bm_a;
  PortableVerdict verdict{.passes = 0, .open = 0};
  Tally(ab, ab, t.ab.bound, verdict);
  Tally(ac, ac, t.ac.bound, verdict);
  Tally(bc, bc, t.bc.bound, verdict);
  return verdict;
}

#ifdef COUNT_X86_PATHS
COUNT_TARGET_BEGIN(COUNT_AVX2_TARGET)
// One product for four points: a lane passes where d = v1.a v2b - v1.b v2a is at least 0.
[[gnu::always_inline]] inline void DirectionLanes(const FastEdge& v1, __m256d v2a, __m256d v2b,
                                                  __m256d& passes, __m256d& open) {
  const __m256d d = _mm256_sub_pd(_mm256_mul_pd(_mm256_set1_pd(v1.a), v2b),
                                  _mm256_mul_pd(_mm256_set1_pd(v1.b), v2a));
  TallyFour(d, d, v1.bound, passes, open);
}

[[gnu::always_inline]] inline void JudgeFour(const FastTriangle& t, __m256d x, __m256d y,
                                             __m256d& passes, __m256d& open) {
  const __m256d am_a = _mm256_sub_pd(x, _mm256_set1_pd(t.ax));
  const __m256d am_b = _mm256_sub_pd(y, _mm256_set1_pd(t.ay));
  const __m256d bm_a = _mm256_sub_pd(x, _mm256_set1_pd(t.bx));
  const __m256d bm_b = _mm256_sub_pd(y, _mm256_set1_pd(t.by));
  DirectionLanes(t.ab, am_a, am_b, passes, open);
  DirectionLanes(t.ac, am_a, am_b, passes, open);
  DirectionLanes(t.bc, bm_a, bm_b, passes, open);
}

// The small test: with every coordinate of the triangle and of the points at most
// kSmallCoordinate (below 2^14) in magnitude, each vector component is below 2^15 and fits in 16
// bits, each product is below 2^30 and their difference below 2^31. One multiply-add of 16-bit
// pairs (vpmaddwd) thus gives a cross product exactly, as the test was first written in 32 bits.
// An edge v1 is held as the factors (-v1.b, v1.a) of a point's vector (a, b), so that the
// multiply-add gives v1.a b - v1.b a.
struct SmallTriangle {
  __m256i a, b;        // A and B
  __m256i ab, ac, bc;  // the edges' factors
};

// Two values of a small triangle, held as doubles, as the 16-bit halves (low, then high) of all
// eight 32-bit lanes.
[[gnu::always_inline]] inline __m256i SmallPairs(double low, double high) {
  return _mm256_set1_epi32(static_cast<std::int32_t>(
      static_cast<std::uint32_t>(static_cast<std::int32_t>(high)) << 16 |
      (static_cast<std::uint32_t>(static_cast<std::int32_t>(low)) & 0xFFFF)));
}

[[gnu::always_inline]] inline SmallTriangle MakeSmallTriangle(const FastTriangle& t) {
  return {.a = SmallPairs(t.ax, t.ay),
          .b = SmallPairs(t.bx, t.by),
          .ab = SmallPairs(-t.ab.b, t.ab.a),
          .ac = SmallPairs(-t.ac.b, t.ac.a),
          .bc = SmallPairs(-t.bc.b, t.bc.a)};
}

// A lane fails when any of its three cross products is negative.
[[gnu::always_inline]] inline __m256i SmallFails(const SmallTriangle& t, __m256i points) {
  const __m256i am = _mm256_sub_epi16(points, t.a), bm = _mm256_sub_epi16(points, t.b);
  return _mm256_or_si256(_mm256_or_si256(_mm256_madd_epi16(am, t.ab), _mm256_madd_epi16(am, t.ac)),
                         _mm256_madd_epi16(bm, t.bc));
}
COUNT_TARGET_END

// The fast test with AVX-512, as JudgeFour.
COUNT_TARGET_BEGIN(COUNT_AVX512_TARGET)
[[gnu::always_inline]] inline void DirectionLanesAvx512(const FastEdge& v1, __m512d v2a,
                                                        __m512d v2b, __mmask8& passes,
                                                        __mmask8& open) {
  const __m512d d = _mm512_sub_pd(_mm512_mul_pd(_mm512_set1_pd(v1.a), v2b),
                                  _mm512_mul_pd(_mm512_set1_pd(v1.b), v2a));
  TallyEight(d, d, v1.bound, passes, open);
}

[[gnu::always_inline]] inline void JudgeEight(const FastTriangle& t, __m512d x, __m512d y,
                                              __mmask8& passes, __mmask8& open) {
  const __m512d am_a = _mm512_sub_pd(x, _mm512_set1_pd(t.ax));
  const __m512d am_b = _mm512_sub_pd(y, _mm512_set1_pd(t.ay));
  const __m512d bm_a = _mm512_sub_pd(x, _mm512_set1_pd(t.bx));
  const __m512d bm_b = _mm512_sub_pd(y, _mm512_set1_pd(t.by));
  DirectionLanesAvx512(t.ab, am_a, am_b, passes, open);
  DirectionLanesAvx512(t.ac, am_a, am_b, passes, open);
  DirectionLanesAvx512(t.bc, bm_a, bm_b, passes, open);
}
COUNT_TARGET_END
#endif

#ifdef COUNT_NEON_PATH
// The fast test with NEON, as JudgeFour for two points.
[[gnu::always_inline]] inline void DirectionLanesNeon(const FastEdge& v1, float64x2_t v2a,
                                                      float64x2_t v2b, uint64x2_t& passes,
                                                      uint64x2_t& open) {
  const float64x2_t d = vsubq_f64(vmulq_n_f64(v2b, v1.a), vmulq_n_f64(v2a, v1.b));
  TallyTwo(d, d, v1.bound, passes, open);
}

[[gnu::always_inline]] inline void JudgeTwo(const FastTriangle& t, float64x2_t x, float64x2_t y,
                                            uint64x2_t& passes, uint64x2_t& open) {
  const float64x2_t am_a = vsubq_f64(x, vdupq_n_f64(t.ax));
  const float64x2_t am_b = vsubq_f64(y, vdupq_n_f64(t.ay));
  const float64x2_t bm_a = vsubq_f64(x, vdupq_n_f64(t.bx));
  const float64x2_t bm_b = vsubq_f64(y, vdupq_n_f64(t.by));
  DirectionLanesNeon(t.ab, am_a, am_b, passes, open);
  DirectionLanesNeon(t.ac, am_a, am_b, passes, open);
  DirectionLanesNeon(t.bc, bm_a, bm_b, passes, open);
}

// The small test with NEON, exact as the avx2 path's (see SmallTriangle): the 16-bit products of
// the edges' components and a point's vector, widened to 32 bits and subtracted.
struct SmallTriangleNeon {
  int16x8_t ax, ay, bx, by;                      // A and B
  int16x8_t ab_a, ab_b, ac_a, ac_b, bc_a, bc_b;  // the edges' components
};

[[gnu::always_inline]] inline SmallTriangleNeon MakeSmallTriangleNeon(const FastTriangle& t) {
  const auto lanes = [](double value) { return vdupq_n_s16(static_cast<std::int16_t>(value)); };
  return {.ax = lanes(t.ax),
          .ay = lanes(t.ay),
          .bx = lanes(t.bx),
          .by = lanes(t.by),
          .ab_a = lanes(t.ab.a),
          .ab_b = lanes(t.ab.b),
          .ac_a = lanes(t.ac.a),
          .ac_b = lanes(t.ac.b),
          .bc_a = lanes(t.bc.a),
          .bc_b = lanes(t.bc.b)};
}

// v1.a b - v1.b a for eight points' vectors (a, b): points 0..3, then 4..7.
[[gnu::always_inline]] inline int32x4x2_t SmallCrossNeon(int16x8_t v1a, int16x8_t v1b, int16x8_t a,
                                                         int16x8_t b) {
  return {
      vmlsl_s16(vmull_s16(vget_low_s16(b), vget_low_s16(v1a)), vget_low_s16(a), vget_low_s16(v1b)),
      vmlsl_high_s16(vmull_high_s16(b, v1a), a, v1b)};
}

// A lane fails when any of its three cross products is negative.
[[gnu::always_inline]] inline int32x4x2_t SmallFails(const SmallTriangleNeon& t, int16x8_t x,
                                                     int16x8_t y) {
  const int16x8_t am_a = vsubq_s16(x, t.ax), am_b = vsubq_s16(y, t.ay);
  const int16x8_t bm_a = vsubq_s16(x, t.bx), bm_b = vsubq_s16(y, t.by);
  const int32x4x2_t ab = SmallCrossNeon(t.ab_a, t.ab_b, am_a, am_b);
  const int32x4x2_t ac = SmallCrossNeon(t.ac_a, t.ac_b, am_a, am_b);
  const int32x4x2_t bc = SmallCrossNeon(t.bc_a, t.bc_b, bm_a, bm_b);
  return {vorrq_s32(vorrq_s32(ab.val[0], ac.val[0]), bc.val[0]),
          vorrq_s32(vorrq_s32(ab.val[1], ac.val[1]), bc.val[1])};
}
#endif

}  // namespace

// The run: the triangle's vertices are read through x and y, and so is every point after them,
// so that a point that cannot be read repeats the last pair read (C's before any point). dir is
// 0 when A, B and C lie on one line: then every product of the tests is 0 and every point passes.
// M passes when none of the three tests' signs is negative; the signs are combined without
// short-circuit, as they have no effects, and on points that fall inside and outside at random a
// branch for each test would mostly be mispredicted.
int main() {
  return RunOnChosenPath([](const auto& in) {
    std::int32_t x = 0, y = 0;
    in.Read(x);
    in.Read(y);
    const Point A(x, y);
    in.Read(x);
    in.Read(y);
    const Point B(x, y);
    in.Read(x);
    in.Read(y);
    const Point C(x, y);
    std::int32_t n = 0;
    in.Read(n);
    const Vector AB(A, B), AC(A, C), BC(B, C);
    const int dir = direction(AB, AC);
    const auto accepted = [&](std::int32_t m1, std::int32_t m2) {
      const Point M(m1, m2);
      const Vector AM(A, M), BM(B, M);
      return std::min(
                 {direction(AB, AM) * dir, -direction(AC, AM) * dir, direction(BC, BM) * dir}) >= 0;
    };
    const auto is_small = [](Point P) {
      return std::abs(std::int64_t{P.x}) <= kSmallCoordinate &&
             std::abs(std::int64_t{P.y}) <= kSmallCoordinate;
    };
    const FastTriangle fast{.ax = static_cast<double>(A.x),
                            .ay = static_cast<double>(A.y),
                            .bx = static_cast<double>(B.x),
                            .by = static_cast<double>(B.y),
                            .ab = FastEdge(dir * AB.a, dir * AB.b),
                            .ac = FastEdge(-dir * AC.a, -dir * AC.b),
                            .bc = FastEdge(dir * BC.a, dir * BC.b),
                            .small_coordinates = is_small(A) && is_small(B) && is_small(C)};
    const std::int32_t cnt = in.CountQueryPoints(n, fast, x, y, accepted);
    in.WriteCount(cnt);
    return 0;
  });
}
