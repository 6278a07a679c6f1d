#include "model.hpp"

#include <cctype>
#include <climits>
#include <cmath>
#include <string>

namespace count_testing {

std::string Name(Program program) {
  switch (program) {
    case Program::kCrosscount:
      return "crosscount";
    case Program::kSidecount:
      return "sidecount";
    case Program::kDetcount:
      return "detcount";
  }
  return "?";
}

bool TokenReader::Fail() {
  failed_ = true;
  return false;
}

bool TokenReader::Read(std::int32_t& target) {
  if (failed_) return false;
  auto at = [&](std::size_t i) { return i < text_.size() ? text_[i] : '\0'; };
  while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
    ++pos_;
  bool negative = false;
  if (at(pos_) == '+' || at(pos_) == '-') {
    negative = at(pos_) == '-';
    ++pos_;
  }
  const std::size_t first_digit = pos_;
  while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
    ++pos_;
  std::string digits(text_.substr(first_digit, pos_ - first_digit));
  if (digits.empty()) return Fail();
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  if (digits.size() > 10) return Fail();
  long long value = std::stoll(digits) * (negative ? -1 : 1);
  if (value < INT_MIN || value > INT_MAX) return Fail();
  target = static_cast<std::int32_t>(value);
  return true;
}

int Orientation(Pt p, Pt q, Pt r) {
  __extension__ typedef __int128 Wide;
  Wide cross = Wide{q.x - p.x} * (r.y - p.y) - Wide{q.y - p.y} * (r.x - p.x);
  return cross > 0 ? 1 : cross < 0 ? -1 : 0;
}

bool ModelAccepts(Program program, Pt a, Pt b, Pt c, Pt m) {
  const int o1 = Orientation(a, b, m), o2 = Orientation(b, c, m), o3 = Orientation(c, a, m);
  if (Orientation(a, b, c) == 0) {
    if (program == Program::kDetcount) return o1 == 0 && o2 == 0 && o3 == 0;
    return true;
  }
  return (o1 >= 0 && o2 >= 0 && o3 >= 0) || (o1 <= 0 && o2 <= 0 && o3 <= 0);
}

std::int64_t ModelCount(Program program, std::string_view input) {
  TokenReader in(input);
  std::int32_t v[6] = {0, 0, 0, 0, 0, 0};
  std::int32_t n = 0;
  for (std::int32_t& coordinate : v)
    in.Read(coordinate);
  in.Read(n);
  const Pt a{v[0], v[1]}, b{v[2], v[3]}, c{v[4], v[5]};
  // crosscount reads every pair through the same two variables, so a point that cannot be read
  // repeats the last pair it holds (C's, before any point); the other two start the point at 0.
  std::int32_t x = program == Program::kCrosscount ? v[4] : 0;
  std::int32_t y = program == Program::kCrosscount ? v[5] : 0;
  std::int64_t count = 0;
  for (std::int64_t i = 0; i < n; ++i) {
    in.Read(x);
    in.Read(y);
    const bool accepted = ModelAccepts(program, a, b, c, Pt{x, y});
    if (in.failed()) {
      // Nothing more is read: every remaining iteration tests this same point.
      return count + (accepted ? n - i : 0);
    }
    count += accepted ? 1 : 0;
  }
  return count;
}

namespace {

double UnfusedLine(double a1, double a2, double b1, double b2, double x, double y) {
  return (a2 - b2) * x + (b1 - a1) * y + a1 * b2 - a2 * b1;
}

// The same with every product but the first fused into the sum after it.
double FusedLine(double a1, double a2, double b1, double b2, double x, double y) {
  return std::fma(-a2, b1, std::fma(a1, b2, std::fma(b1 - a1, y, (a2 - b2) * x)));
}

template <typename Line>
bool OneHalf(const Line& line, Pt a, Pt b, Pt c, Pt m) {
  const auto d = [](std::int64_t v) { return static_cast<double>(v); };
  const double f = line(d(a.x), d(a.y), d(b.x), d(b.y), d(c.x), d(c.y));
  const double g = line(d(a.x), d(a.y), d(b.x), d(b.y), d(m.x), d(m.y));
  return f * g >= 0;
}

// (q - p) x (m - p) in double precision, unfused: the differences are exact, the two products and
// their difference each rounded once.
double UnfusedCross(Pt p, Pt q, Pt m) {
  const auto d = [](std::int64_t v) { return static_cast<double>(v); };
  return d(q.x - p.x) * d(m.y - p.y) - d(q.y - p.y) * d(m.x - p.x);
}

// The same with the second product fused into the difference, as a fused multiply-subtract gives.
double FusedCross(Pt p, Pt q, Pt m) {
  const auto d = [](std::int64_t v) { return static_cast<double>(v); };
  return std::fma(-d(q.y - p.y), d(m.x - p.x), d(q.x - p.x) * d(m.y - p.y));
}

template <typename Cross, typename Line>
bool DoubleAccepts(const Cross& cross, const Line& line, Program program, Pt a, Pt b, Pt c, Pt m) {
  switch (program) {
    case Program::kCrosscount: {
      const double dir = Orientation(a, b, c);
      return dir * cross(a, b, m) >= 0 && dir * cross(a, c, m) <= 0 && dir * cross(b, c, m) >= 0;
    }
    case Program::kSidecount:
      return OneHalf(line, a, b, c, m) && OneHalf(line, a, c, b, m) && OneHalf(line, c, b, a, m);
    case Program::kDetcount: {
      const double e = Orientation(a, b, c) > 0 ? 1 : -1;
      return e * cross(a, b, m) >= 0 && e * cross(b, c, m) >= 0 && e * cross(c, a, m) >= 0;
    }
  }
  return false;
}

}  // namespace

bool UnfusedDoubleAccepts(Program program, Pt a, Pt b, Pt c, Pt m) {
  return DoubleAccepts(UnfusedCross, UnfusedLine, program, a, b, c, m);
}

bool FusedDoubleAccepts(Program program, Pt a, Pt b, Pt c, Pt m) {
  return DoubleAccepts(FusedCross, FusedLine, program, a, b, c, m);
}

}  // namespace count_testing
