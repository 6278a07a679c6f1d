#include "cases.hpp"

namespace count_testing {

std::int64_t Expected(const Case& c, Program program) {
  switch (program) {
    case Program::kCrosscount:
      return c.cross;
    case Program::kSidecount:
      return c.side;
    case Program::kDetcount:
      return c.det;
  }
  return -1;
}

namespace {

const std::string kMax = "2147483647", kMin = "-2147483648";

std::string Zeros(std::size_t count) {
  return std::string(count, '0');
}

std::string Repeat(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i)
    repeated += text;
  return repeated;
}

const Case kCases[] = {
    // Geometry.
    {"WalkThrough", "0 0 4 0 0 4\n3\n1 1\n4 0\n3 3\n", 2, 2, 2},
    {"Clockwise", "0 0 0 4 4 0 3 1 1 4 0 3 3", 2, 2, 2},
    {"VerticesAndEdges", "0 0 4 0 0 4 7 0 0 4 0 0 4 2 2 2 0 0 2 1 3", 7, 7, 7},
    {"JustOutside", "0 0 4 0 0 4 5 3 2 -1 0 0 -1 5 -1 -1 5", 0, 0, 0},
    {"OtherVertexOrders", "4 0 0 4 0 0 3 1 1 4 0 3 3", 2, 2, 2},
    {"FlatTriangle", "0 0 1 1 2 2 2 5 0 3 3", 2, 2, 1},
    {"AllVerticesCoincide", "2 2 2 2 2 2 2 5 0 3 3", 2, 2, 2},
    {"TwoVerticesCoincide", "0 0 0 0 4 4 3 5 0 3 3 -7 -7", 3, 3, 2},
    {"FullRangeHypotenuse",  // the hypotenuse is the line x + y = -1
     kMin + " " + kMin + " " + kMax + " " + kMin + " " + kMin + " " + kMax + " 4 0 -1 -1 0 0 0 " +
         kMax + " " + kMax,
     2, 2, 2},
    {"FullRangeFlat", kMin + " " + kMin + " 0 0 " + kMax + " " + kMax + " 3 1 1 -5 -5 1 2", 3, 3,
     2},
    // Found by fuzzing: a triangle too large for the small test, with enough points for the
    // batched geometry, which once converted its values to 32 bits all the same.
    {"FullRangeTriangleManyPoints",
     kMin + " " + kMin + " " + kMax + " " + kMin + " " + kMin + " " + kMax + " 20 " +
         Repeat("-1 -1 5 5 ", 10) + std::string(64, ' '),
     10, 10, 10},
    // The limit of the programs' small test: eight points within it, then eight with
    // coordinates just past it, around a triangle at its corners (hypotenuse x + y = 0).
    {"SmallPathLimit",
     "-16383 -16383 16383 -16383 -16383 16383 16\n"
     "0 0 1 0 0 1 -16383 -16383 16383 -16383 -16383 16383 16383 16383 -1 -1\n"
     "16384 -16384 -16384 16384 -16384 -16384 -16383 0 0 -16383 8191 -8192 8192 -8191 "
     "-16383 16383\n",
     9, 9, 9},
    // Past that limit, coordinates whose differences no longer fit in 16 bits, around a triangle
    // at its corners (hypotenuse x + y = 0): they must not take the small test at all.
    {"PastSmallPathLimit",
     "-30000 -30000 30000 -30000 -30000 30000 16\n"
     "0 0 -29999 -29999 29999 -29999 29000 29000 -30000 30000 1 1 -1 -1 30000 30000\n"
     "29999 -30000 30001 -30000 -30001 0 0 -30001 -15000 -15000 15000 15000 20000 -20001 "
     "20001 -20000\n",
     8, 8, 8},
    // Counts.
    {"NoPoints", "0 0 4 0 0 4 0", 0, 0, 0},
    {"NegativeN", "0 0 4 0 0 4 -5 1 1", 0, 0, 0},
    {"LargestNShortInput", "0 0 4 0 0 4 2147483647 1 1", 2147483647, 2147483647, 2147483647},
    // Layout and syntax.
    {"OneValuePerLine", "0\n0\n4\n0\n0\n4\n3\n1\n1\n4\n0\n3\n3\n", 2, 2, 2},
    {"BlankLinesAndAllWhitespace", "\n\n 0\t0\v4\f0\r\n0 4\n\n\n3 \t 1 1\r\n4 0\n\n3 3", 2, 2, 2},
    {"SignsAndLeadingZeros", "+0 -0 +004 000 0 +4 3 +1 01 4 -0 0003 +03", 2, 2, 2},
    // The same inside a long input, where the fast paths read them.
    {"SignedZerosInALongRun",
     "0 0 4 0 0 4 6 -0 -0 -00 1 1 -0 -0000000 +0 2 2 5 5" + std::string(64, ' ') + "unread", 5, 5,
     5},
    {"ExtremesInRange", "0 0 4 0 0 4 2 " + kMax + " " + kMin + " 1 1", 1, 1, 1},
    {"ExtraNumbersAfterPoints", "0 0 4 0 0 4 1 1 1 9 9 9 9", 1, 1, 1},
    {"GarbageAfterPoints", "0 0 4 0 0 4 1 1 1 \xff garbage -- x", 1, 1, 1},
    {"NoSeparatorAfterLastValue", "0 0 4 0 0 4 1 1 1", 1, 1, 1},
    // Short input: the values a failed read leaves behind are tested again.
    {"EmptyInput", "", 0, 0, 0},
    {"OnlyWhitespace", " \n\t ", 0, 0, 0},
    {"TriangleIncomplete", "0 0 4 0 0", 0, 0, 0},
    {"EndsAfterN", "0 0 4 0 0 4 3", 3, 3, 3},                    // C, or the origin (vertex A)
    {"EndsAfterNOriginOutside", "1 1 5 1 1 5 3", 3, 0, 0},       // C, or the origin
    {"EndsInsidePoints", "0 0 4 0 0 4 4 1 1 9 9", 1, 1, 1},      // (9, 9) three times
    {"EndsBetweenCoordinates", "0 0 4 0 0 4 3 1 1 2", 3, 3, 3},  // (2, 1) twice
    // Values that fail: the rest of the run repeats the last point read.
    {"PositiveOutOfRange", "0 0 4 0 0 4 3 1 1 2147483648 0", 3, 3, 3},
    {"NegativeOutOfRange", "0 0 4 0 0 4 3 9 9 -2147483649 0", 0, 0, 0},
    // The same after a run long enough for the fast paths to reach them: outside points at the
    // range's ends, then (1, 1), which the rest of the run tests again.
    {"PositiveOutOfRangeInALongRun",
     "0 0 4 0 0 4 10 " + Repeat(kMax + " " + kMin + " ", 4) + "1 1 2147483648 0" +
         std::string(64, ' '),
     6, 6, 6},
    {"NegativeOutOfRangeInALongRun",
     "0 0 4 0 0 4 10 " + Repeat(kMax + " " + kMin + " ", 4) + "1 1 -2147483649 0" +
         std::string(64, ' '),
     6, 6, 6},
    // Eleven digits whose last ten are in range.
    {"ElevenDigitsInALongRun",
     "0 0 4 0 0 4 10 " + Repeat(kMax + " " + kMin + " ", 4) + "1 1 10000000005 0" +
         std::string(64, ' '),
     6, 6, 6},
    // Values zero-led past a reader's 64-byte window, with and without signs, in a long run: (1, 0)
    // and (3, 1) on the edges, the range's corners outside, (2, 2) on the hypotenuse, (1, -1)
    // outside; then the same run with a value of 11 significant digits after its zeros, which
    // fails: (1, 1), read before it, is tested again for the rest.
    {"ZeroLedPastAWindowInALongRun",
     "0 0 4 0 0 4 5 " + Zeros(70) + "1 -" + Zeros(130) + "0\n+" + Zeros(64) + "3 " + Zeros(299) +
         "1 -" + Zeros(200) + kMin.substr(1) + " +" + Zeros(100) + kMax + "\n" + Zeros(60) + "2 " +
         Zeros(61) + "2 1 -" + Zeros(250) + "1" + std::string(64, ' '),
     3, 3, 3},
    {"ZeroLedOutOfRangePastAWindowInALongRun",
     "0 0 4 0 0 4 10 " + Repeat(kMax + " " + kMin + " ", 4) + "1 1 -" + Zeros(150) +
         "21474836480 0" + std::string(64, ' '),
     6, 6, 6},
    // Its first digit is significant, and so far back that the digits between fill a window: read
    // as 1, it would make (1, 9), outside, the point tested again.
    {"SignificantDigitWindowsBeforeTheEndInALongRun",
     "0 0 4 0 0 4 10 " + Repeat(kMax + " " + kMin + " ", 4) + "1 1 1" + Zeros(140) + "1 9" +
         std::string(64, ' '),
     6, 6, 6},
    {"ManyDigitsOutOfRange", "0 0 4 0 0 4 3 1 1 99999999999999999999999 0", 3, 3, 3},
    // 2^64 + 9: a magnitude that wraps in 64 bits reads as 9, and (9, 0), outside, is tested twice.
    {"DigitsPastSixtyFourBits", "0 0 4 0 0 4 3 1 1 18446744073709551625 0", 3, 3, 3},
    {"DoubleSign", "0 0 4 0 0 4 3 1 1 +-2 2", 3, 3, 3},
    // A sign right after digits starts the next value.
    {"SignsRightAfterDigitsInALongRun",
     "0 0 4 0 0 4 8 1+1 2-1 1-1 3+3 1+2 0-0 2+2 1+1" + std::string(64, ' '), 5, 5, 5},
    {"SignThenSpace", "0 0 4 0 0 4 3 1 1 - 2 2", 3, 3, 3},
    {"SignAtEnd", "0 0 4 0 0 4 3 1 1 -", 3, 3, 3},
    {"LetterEndsValue", "0 0 4 0 0 4 3 1 1x 5 5", 3, 3, 3},
    // 0, then "x1" fails: crosscount keeps C's y and tests (0, 4), the others (0, 0).
    {"HexPrefix", "0 0 4 0 0 4 3 0x1 1 1", 3, 3, 3},
    // 1, then ".5" fails: crosscount tests (1, 4), outside; the others (1, 0), inside.
    {"DecimalPoint", "0 0 4 0 0 4 3 1.5 1 9 9", 0, 3, 3},
    {"NulByte", std::string("0 0 4 0 0 4 3 1 1 \0 9 9", 23), 3, 3, 3},
    {"FailureInTriangle", "0 0 4 x 0 4 3 1 1", 0, 0, 0},
    {"MillionLeadingZeros",
     "0 0 4 0 0 4 2 " + std::string(1000000, '0') + "1 -" + std::string(1000000, '0') + " 9 9", 1,
     1, 1},
};

}  // namespace

std::span<const Case> Cases() {
  return kCases;
}

}  // namespace count_testing
