// A reference model of the three programs, written simply: a token reader that follows the input
// rules one step at a time, and exact geometry. The tests compare every program against it.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace count_testing {

enum class Program { kCrosscount, kSidecount, kDetcount };

// Every program under test. A new program is one more row here (and in Name).
inline constexpr Program kPrograms[] = {Program::kCrosscount, Program::kSidecount,
                                        Program::kDetcount};

std::string Name(Program program);
inline void PrintTo(Program program, std::ostream* out) {
  *out << Name(program);
}

struct Pt {
  std::int64_t x = 0, y = 0;
};

// The sign of the cross product (q - p) x (r - p), exactly: 1 counter-clockwise, -1 clockwise,
// 0 collinear.
int Orientation(Pt p, Pt q, Pt r);

// Whether the program accepts M for the triangle ABC, judged exactly: every program accepts the
// points of a non-degenerate triangle and its boundary. For a flat triangle crosscount and
// sidecount accept everything, detcount only the points on the vertices' line.
bool ModelAccepts(Program program, Pt a, Pt b, Pt c, Pt m);

// The count the program prints for this input, with the program's own rules for which values a
// failed read leaves in place.
std::int64_t ModelCount(Program program, std::string_view input);

// Reads values as the input rules say: whitespace of the C locale, an optional sign, one or more
// digits, within the 32-bit range. After the first failure every read fails.
class TokenReader {
 public:
  explicit TokenReader(std::string_view text) : text_(text) {}
  bool Read(std::int32_t& target);
  bool failed() const { return failed_; }

 private:
  bool Fail();
  std::string_view text_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

// Each program's own test with every product and sum rounded in double precision, none fused,
// unchecked: crosscount's cross products and detcount's determinants (a difference of two
// products near 2^64 loses its low bits once edges are long), and sidecount's test as first
// written, f * g >= 0 for the value f of each edge line at its reference vertex and g at the
// point (rounding misjudges points on or next to an edge line once coordinates pass 2^25). The
// trap tests look for inputs where these go wrong.
bool UnfusedDoubleAccepts(Program program, Pt a, Pt b, Pt c, Pt m);

// The same tests with products fused into the sums and differences after them (one rounding for
// a product and its sum, as a fused multiply-add gives), the forms compilers produce from the
// programs' fast tests where they contract floating-point expressions (GCC's default). The trap
// tests look for inputs where these go wrong too.
bool FusedDoubleAccepts(Program program, Pt a, Pt b, Pt c, Pt m);

}  // namespace count_testing
