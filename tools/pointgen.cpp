// pointgen: writes a counting input (a triangle, N, then N points) to standard output.
//
//   pointgen N [--range R] [--seed S] [--triangle KIND] [--points KIND] [--layout LAYOUT]
//
// Coordinates lie in [-R, R] (R at most 2147483647, the default). The triangle is one of:
// random, clockwise (a random triangle given clockwise), flat (three collinear vertices),
// coincident (two vertices at one place). Points are one of: uniform, edges (lattice points on
// the edges), near-edges (those moved by one step), vertices (the vertices and their neighbours),
// zero (every point at the origin), some-zero (uniform, each coordinate 0 with probability one
// half). The layout says how the points are written; the triangle and
// N are written as dense puts them, and every layout writes the same values for the same other
// arguments:
//   dense         printf "%d %d\n"           plus          "%+d %+d\n"
//   padded        "%12d %12d\n"              plus-padded   "%+07d %+07d\n"
//   zero-padded   "%07d %07d\n"              wide-zero     "%011d %011d\n" (11 characters)
//   tabs-crlf     "%d\t%d\r\n"              blanks        dense, then a run of 4000 spaces
//   negative-zero dense, with a zero written -0       negative-zeros  ... written -00000
//   mixed         each value as dense, plus, plus-padded, zero-padded, negative-zero or padded
//                 write it, each separator one of ' ', '\t', "\r\n"
//   signed-zero   dense, with a zero written -0 or +0 at random
//   some-wide-zero  dense, with one value in eight at random zero-led to 11 to 16 characters
// and layouts built to be hostile to a reader that takes bytes 64 at a time:
//   some-long-zero    one value in six zero-led to 131 to 135 characters, four blanks between
//                     values
//   sixty-zeros       every value a sign, 60 zeros, then its digits
//   half-zero-64      one value in two zero-led to 64 characters
//   some-zero-63-70   one value in four zero-led to 63 to 70 characters
//   some-zero-300     one value in eight zero-led to 60 to 300 characters, half of the positive
//                     ones with a plus sign
//   blank-runs        dense, with a run of 1 to 5,000 blanks before and after one value in 64
// The same arguments always give the same output.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <numeric>
#include <random>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Usage() {
  std::fputs(
      "usage: pointgen N [--range R] [--seed S] [--triangle random|clockwise|flat|coincident]\n"
      "                  [--points uniform|edges|near-edges|vertices|zero|some-zero]\n"
      "                  [--layout dense|padded|blanks|plus|plus-padded|zero-padded|wide-zero|\n"
      "                            tabs-crlf|negative-zero|negative-zeros|mixed|signed-zero|\n"
      "                            some-wide-zero|some-long-zero|sixty-zeros|half-zero-64|\n"
      "                            some-zero-63-70|some-zero-300|blank-runs]\n",
      stderr);
  std::exit(2);
}

std::int64_t ParseNumber(const char* text, std::int64_t low, std::int64_t high) {
  std::int64_t value = 0;
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, value);
  if (ec != std::errc() || ptr != end || value < low || value > high) Usage();
  return value;
}

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

struct P {
  std::int64_t x, y;
};

class Output {
 public:
  ~Output() { Flush(); }
  void Number(std::int64_t value, char separator) {
    if (used_ + 24 > sizeof buffer_) Flush();
    char* end = std::to_chars(buffer_ + used_, buffer_ + used_ + 23, value).ptr;
    *end++ = separator;
    used_ = static_cast<std::size_t>(end - buffer_);
  }
  // A value as printf's %d with these flags: at least `width` characters, a sign always when
  // `plus`, leading zeros (after the sign) rather than spaces when `zeros`.
  void Formatted(std::int64_t value, int width, bool plus, bool zeros) {
    char digits[24];
    const std::int64_t magnitude = value < 0 ? -value : value;
    const auto length =
        static_cast<int>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    const bool sign = value < 0 || plus;
    int pad = std::max(0, width - length - sign);
    for (; !zeros && pad > 0; --pad)
      Char(' ');
    if (sign) Char(value < 0 ? '-' : '+');
    for (; pad > 0; --pad)
      Char('0');
    for (int i = 0; i < length; ++i)
      Char(digits[i]);
  }
  // A value zero-led to `width` characters, its sign included, with a plus sign when `plus`; or,
  // with `zeros` set, with that many zeros after its sign.
  void ZeroLed(std::int64_t value, int width, bool plus, int zeros = -1) {
    if (zeros < 0) return Formatted(value, width, plus, true);
    Char(value < 0 ? '-' : '+');
    for (int i = 0; i < zeros; ++i)
      Char('0');
    Formatted(value < 0 ? -value : value, 0, false, false);
  }
  void Blanks(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i)
      Char(' ');
  }
  void Text(std::string_view text) {
    for (char c : text)
      Char(c);
  }
  // One value in one layout's form (none of blanks' and mixed's own); `choice` picks it where the
  // layout writes values in several forms.
  void Value(std::int64_t value, std::string_view layout, std::uint64_t choice) {
    if (layout == "padded") return Formatted(value, 12, false, false);
    if (layout == "plus") return Formatted(value, 0, true, false);
    if (layout == "plus-padded") return Formatted(value, 7, true, true);
    if (layout == "zero-padded") return Formatted(value, 7, false, true);
    if (layout == "wide-zero") return Formatted(value, 11, false, true);
    if (value == 0 && layout == "negative-zero") return Text("-0");
    if (value == 0 && layout == "negative-zeros") return Text("-00000");
    if (value == 0 && layout == "signed-zero") return Text(choice % 2 ? "+0" : "-0");
    if (layout == "some-wide-zero" && choice % 8 == 0)
      return Formatted(value, static_cast<int>(11 + choice / 8 % 6), false, true);
    if (layout == "some-long-zero" && choice % 6 == 0)
      return ZeroLed(value, static_cast<int>(131 + choice / 6 % 5), false);
    if (layout == "sixty-zeros") return ZeroLed(value, 0, true, 60);
    if (layout == "half-zero-64" && choice % 2 == 0) return ZeroLed(value, 64, false);
    if (layout == "some-zero-63-70" && choice % 4 == 0)
      return ZeroLed(value, static_cast<int>(63 + choice / 4 % 8), false);
    if (layout == "some-zero-300" && choice % 8 == 0)
      return ZeroLed(value, static_cast<int>(60 + choice / 8 % 241), choice / 2048 % 2 == 0);
    if (layout == "blank-runs" && choice % 64 == 0) {
      Blanks(1 + choice / 64 % 5000);
      Formatted(value, 0, false, false);
      return Blanks(1 + choice / 320000 % 5000);
    }
    Formatted(value, 0, false, false);
  }
  // `choice` picks the forms of the point's values where the layout has several; it is drawn apart
  // from the coordinates, so that every layout writes the same values.
  void Point(P p, std::string_view layout, std::uint64_t choice) {
    static constexpr std::string_view kForms[] = {"dense",       "plus",          "plus-padded",
                                                  "zero-padded", "negative-zero", "padded"};
    static constexpr std::string_view kSeparators[] = {" ", "\t", "\r\n"};
    const bool mixed = layout == "mixed";
    Value(p.x, mixed ? kForms[choice % 6] : layout, choice);
    const bool four_blanks = layout == "some-long-zero";
    Text(mixed                   ? kSeparators[choice / 6 % 3]
         : layout == "tabs-crlf" ? "\t"
         : four_blanks           ? "    "
                                 : " ");
    Value(p.y, mixed ? kForms[choice / 18 % 6] : layout, choice >> 32);
    Text(mixed                   ? kSeparators[choice / 108 % 3]
         : layout == "tabs-crlf" ? "\r\n"
         : four_blanks           ? "   \n"
                                 : "\n");
    if (layout == "blanks") {
      for (int i = 0; i < kBlankRun; ++i)
        Char(' ');
    }
  }
  void Char(char c) {
    if (used_ == sizeof buffer_) Flush();
    buffer_[used_++] = c;
  }
  static constexpr int kBlankRun = 4000;
  void Flush() {
    std::size_t done = 0;
    while (done < used_) {
      ssize_t put = write(STDOUT_FILENO, buffer_ + done, used_ - done);
      if (put < 0) {
        std::perror("pointgen: write");
        std::exit(1);
      }
      done += static_cast<std::size_t>(put);
    }
    used_ = 0;
  }

 private:
  char buffer_[1 << 16];
  std::size_t used_ = 0;
};

struct Options {
  std::int64_t n = 0;
  std::int64_t range = 2147483647;
  std::uint64_t seed = 1;
  std::string_view triangle = "random", points = "uniform", layout = "dense";
};

Options ParseOptions(int argc, char** argv) {
  if (argc < 2) Usage();
  Options options;
  options.n = ParseNumber(argv[1], 0, 2147483647);
  for (int i = 2; i < argc; i += 2) {
    if (i + 1 >= argc) Usage();
    const std::string_view flag = argv[i];
    const char* value = argv[i + 1];
    if (flag == "--range") {
      options.range = ParseNumber(value, 1, 2147483647);
    } else if (flag == "--seed") {
      options.seed = static_cast<std::uint64_t>(ParseNumber(value, 0, INT64_MAX));
    } else if (flag == "--triangle") {
      options.triangle = value;
    } else if (flag == "--points") {
      options.points = value;
    } else if (flag == "--layout") {
      options.layout = value;
    } else {
      Usage();
    }
  }
  const auto one_of = [](std::string_view word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
  };
  if (!one_of(options.triangle, {"random", "clockwise", "flat", "coincident"}) ||
      !one_of(options.points,
              {"uniform", "edges", "near-edges", "vertices", "zero", "some-zero"}) ||
      !one_of(options.layout, {"dense", "padded", "blanks", "plus", "plus-padded", "zero-padded",
                               "wide-zero", "tabs-crlf", "negative-zero", "negative-zeros", "mixed",
                               "signed-zero", "some-wide-zero", "some-long-zero", "sixty-zeros",
                               "half-zero-64", "some-zero-63-70", "some-zero-300", "blank-runs"}))
    Usage();
  return options;
}

// Coordinates within [-range, range], drawn from the seeded generator.
class Coordinates {
 public:
  Coordinates(std::uint64_t seed, std::int64_t range) : rng_(seed), range_(range) {}

  std::int64_t Uniform(std::int64_t low, std::int64_t high) {
    // Multiply-shift keeps this cheap enough for hundreds of megabytes a second.
    const auto span = static_cast<UInt128>(high - low + 1);
    return low + static_cast<std::int64_t>((span * rng_()) >> 64);
  }
  std::int64_t Draw() { return Uniform(-range_, range_); }
  P Clamp(P p) const {
    return {std::clamp(p.x, -range_, range_), std::clamp(p.y, -range_, range_)};
  }
  // A lattice point on the segment from `from` to `to`, or `from` when they coincide.
  P OnSegment(P from, P to) {
    const std::int64_t g = std::gcd(to.x - from.x, to.y - from.y);
    const std::int64_t k = g > 0 ? Uniform(0, g) : 0;
    return g > 0 ? P{from.x + (to.x - from.x) / g * k, from.y + (to.y - from.y) / g * k} : from;
  }

 private:
  std::mt19937_64 rng_;
  std::int64_t range_;
};

int Orientation(P p, P q, P r) {
  const auto cross =
      static_cast<Int128>(q.x - p.x) * (r.y - p.y) - static_cast<Int128>(q.y - p.y) * (r.x - p.x);
  return cross > 0 ? 1 : cross < 0 ? -1 : 0;
}

std::array<P, 3> MakeTriangle(std::string_view kind, Coordinates& coordinates) {
  P a{coordinates.Draw(), coordinates.Draw()}, b{coordinates.Draw(), coordinates.Draw()},
      c{coordinates.Draw(), coordinates.Draw()};
  if (kind == "clockwise" && Orientation(a, b, c) > 0) std::swap(b, c);
  // C on segment AB at a lattice point when one exists, else at A or B.
  if (kind == "flat") c = coordinates.OnSegment(a, b);
  if (kind == "coincident") b = a;
  return {a, b, c};
}

P MakePoint(std::string_view kind, const std::array<P, 3>& vertices, Coordinates& coordinates) {
  if (kind == "zero") return {0, 0};
  if (kind == "uniform") return {coordinates.Draw(), coordinates.Draw()};
  if (kind == "some-zero") {
    const auto zero_or_any = [&coordinates] {
      return coordinates.Uniform(0, 1) == 0 ? 0 : coordinates.Draw();
    };
    return {zero_or_any(), zero_or_any()};
  }
  if (kind == "vertices") {
    const P p = vertices[static_cast<std::size_t>(coordinates.Uniform(0, 2))];
    return coordinates.Clamp({p.x + coordinates.Uniform(-1, 1), p.y + coordinates.Uniform(-1, 1)});
  }
  const P from = vertices[static_cast<std::size_t>(coordinates.Uniform(0, 2))];
  const P to = vertices[static_cast<std::size_t>(coordinates.Uniform(0, 2))];
  const P p = coordinates.OnSegment(from, to);
  if (kind != "near-edges") return p;
  return coordinates.Clamp({p.x + coordinates.Uniform(-1, 1), p.y + coordinates.Uniform(-1, 1)});
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  Coordinates coordinates(options.seed, options.range);
  std::mt19937_64 forms(options.seed ^ 0x9E3779B97F4A7C15);
  const std::array<P, 3> vertices = MakeTriangle(options.triangle, coordinates);
  Output out;
  for (P v : vertices) {
    out.Number(v.x, ' ');
    out.Number(v.y, ' ');
  }
  out.Number(options.n, '\n');
  for (std::int64_t i = 0; i < options.n; ++i) {
    out.Point(MakePoint(options.points, vertices, coordinates), options.layout,
              options.layout == "dense" || options.layout == "padded" ? 0 : forms());
  }
  return 0;
}
