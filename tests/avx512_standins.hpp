// Stand-ins for the AVX-512 intrinsics that the avx512 path uses and SIMDe 0.7.4 (Debian 12's
// libsimde-dev) lacks, each written from Intel's description of the instruction as a loop over
// its lanes, on SIMDe's types. Their names are the intrinsics' with this project's prefix
// (count_mm512_... for _mm512_...), so that a newer SIMDe that adds them does not clash.
// avx512_emulation.hpp maps the intrinsics to them; standins_test checks each against a reference
// computation and, where the processor has AVX-512, against the instruction itself.
//
// Lanes are taken in memory order, lane 0 first, as on x86-64, the only processor the emulated
// variants are built for.
#pragma once

#include <simde/x86/avx512.h>

#include <cstdint>
#include <cstring>

// A vector's lanes as an array, and back.
template <typename Lanes, typename Vector>
inline Lanes CountLanesOf(const Vector& vector) {
  static_assert(sizeof(Lanes) == sizeof(Vector));
  Lanes lanes;
  std::memcpy(&lanes, &vector, sizeof lanes);
  return lanes;
}

template <typename Vector, typename Lanes>
inline Vector CountVectorOf(const Lanes& lanes) {
  static_assert(sizeof(Lanes) == sizeof(Vector));
  Vector vector;
  std::memcpy(&vector, &lanes, sizeof vector);
  return vector;
}

template <typename T, std::size_t N>
struct CountArray {
  T lane[N];
};

// Bit i: unsigned 64-bit lane i of a is greater than that of b.
inline simde__mmask8 count_mm512_cmpgt_epu64_mask(simde__m512i a, simde__m512i b) {
  const auto x = CountLanesOf<CountArray<std::uint64_t, 8>>(a);
  const auto y = CountLanesOf<CountArray<std::uint64_t, 8>>(b);
  unsigned mask = 0;
  for (unsigned i = 0; i < 8; ++i)
    mask |= unsigned{x.lane[i] > y.lane[i]} << i;
  return static_cast<simde__mmask8>(mask);
}

// The eight signed 32-bit lanes of a, each converted to a double (exactly).
inline simde__m512d count_mm512_cvtepi32_pd(simde__m256i a) {
  const auto x = CountLanesOf<CountArray<std::int32_t, 8>>(a);
  CountArray<double, 8> converted;
  for (unsigned i = 0; i < 8; ++i)
    converted.lane[i] = x.lane[i];
  return CountVectorOf<simde__m512d>(converted);
}

// The bytes of a whose bit of k is set, packed in order from byte 0; the bytes after them 0.
inline simde__m512i count_mm512_maskz_compress_epi8(simde__mmask64 k, simde__m512i a) {
  const auto x = CountLanesOf<CountArray<std::uint8_t, 64>>(a);
  CountArray<std::uint8_t, 64> packed{};
  unsigned taken = 0;
  for (unsigned i = 0; i < 64; ++i) {
    if (k >> i & 1) packed.lane[taken++] = x.lane[i];
  }
  return CountVectorOf<simde__m512i>(packed);
}

// a in the low 16 bytes, the other 48 bytes 0.
inline simde__m512i count_mm512_zextsi128_si512(simde__m128i a) {
  CountArray<std::uint8_t, 64> extended{};
  std::memcpy(extended.lane, &a, sizeof a);
  return CountVectorOf<simde__m512i>(extended);
}
