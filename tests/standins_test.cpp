// The stand-ins for the AVX-512 intrinsics that SIMDe lacks (avx512_standins.hpp), each against a
// reference computation of what Intel describes, and against the processor's own instruction where
// the processor has it: the emulated avx512 variants are only as true as these.
#include <gtest/gtest.h>
#include <immintrin.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <random>

#include "avx512_standins.hpp"

namespace {

constexpr int kTrials = 2000;

// Random bytes, often long runs of 0x00 or 0xFF, so that lanes at the ends of their range abound.
template <std::size_t N>
std::array<std::uint8_t, N> RandomBytes(std::mt19937_64& rng) {
  std::array<std::uint8_t, N> bytes;
  const unsigned style = rng() % 4;
  for (std::uint8_t& byte : bytes) {
    const auto random = static_cast<std::uint8_t>(rng());
    byte = style == 0 || rng() % 2 ? random : style == 1 ? 0x00 : style == 2 ? 0xFF : 0x80;
  }
  return bytes;
}

// A vector's bytes, through the stand-ins' own conversion.
template <typename Vector>
std::array<std::uint8_t, sizeof(Vector)> BytesOf(const Vector& vector) {
  return CountLanesOf<std::array<std::uint8_t, sizeof(Vector)>>(vector);
}

// The processor's own instructions, where it has them (x86-64 only).
#if defined(__x86_64__)
bool ProcessorHasAvx512() {
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vbmi2");
}

// Vectors are loaded and stored within each function, so that none crosses a call between code
// compiled for AVX-512 and code that is not.
[[gnu::target("avx512f")]] unsigned NativeCmpgtEpu64(const std::array<std::uint8_t, 64>& a,
                                                     const std::array<std::uint8_t, 64>& b) {
  return _mm512_cmpgt_epu64_mask(_mm512_loadu_si512(a.data()), _mm512_loadu_si512(b.data()));
}

// GCC's header starts the result from an "undefined" vector that it initialises with itself,
// which -Wuninitialized flags once the intrinsic is inlined here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
[[gnu::target("avx512f")]] std::array<std::uint8_t, 64> NativeCvtepi32Pd(
    const std::array<std::uint8_t, 32>& a) {
  std::array<std::uint8_t, 64> result;
  _mm512_storeu_pd(
      result.data(),
      _mm512_cvtepi32_pd(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a.data()))));
  return result;
}
#pragma GCC diagnostic pop

[[gnu::target("avx512f,avx512bw,avx512vbmi2")]] std::array<std::uint8_t, 64> NativeCompressEpi8(
    std::uint64_t k, const std::array<std::uint8_t, 64>& a) {
  std::array<std::uint8_t, 64> result;
  _mm512_storeu_si512(result.data(), _mm512_maskz_compress_epi8(k, _mm512_loadu_si512(a.data())));
  return result;
}

[[gnu::target("avx512f")]] std::array<std::uint8_t, 64> NativeZextsi128(
    const std::array<std::uint8_t, 16>& a) {
  std::array<std::uint8_t, 64> result;
  _mm512_storeu_si512(
      result.data(),
      _mm512_zextsi128_si512(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a.data()))));
  return result;
}
#else
bool ProcessorHasAvx512() {
  return false;
}
#endif

// Each test checks the stand-in against the reference computation on every trial, and against the
// instruction too where the processor has it.
class StandinTest : public testing::Test {
 protected:
  std::mt19937_64 rng_{20261224};
  const bool native_ = ProcessorHasAvx512();
};

TEST_F(StandinTest, CmpgtEpu64Mask) {
  for (int trial = 0; trial < kTrials; ++trial) {
    auto a = RandomBytes<64>(rng_), b = RandomBytes<64>(rng_);
    if (trial % 3 == 0) std::memcpy(b.data(), a.data(), 24);  // some lanes equal
    const auto x = CountLanesOf<std::array<std::uint64_t, 8>>(a),
               y = CountLanesOf<std::array<std::uint64_t, 8>>(b);
    unsigned expected = 0;
    for (unsigned i = 0; i < 8; ++i)
      expected |= unsigned{x[i] > y[i]} << i;
    const unsigned standin = count_mm512_cmpgt_epu64_mask(CountVectorOf<simde__m512i>(a),
                                                          CountVectorOf<simde__m512i>(b));
    ASSERT_EQ(standin, expected) << "trial " << trial;
#if defined(__x86_64__)
    if (native_) {
      ASSERT_EQ(standin, NativeCmpgtEpu64(a, b)) << "trial " << trial;
    }
#endif
  }
}

TEST_F(StandinTest, Cvtepi32Pd) {
  for (int trial = 0; trial < kTrials; ++trial) {
    const auto a = RandomBytes<32>(rng_);
    const auto x = CountLanesOf<std::array<std::int32_t, 8>>(a);
    std::array<double, 8> expected;
    for (unsigned i = 0; i < 8; ++i)
      expected[i] = static_cast<double>(x[i]);
    const auto standin = BytesOf(count_mm512_cvtepi32_pd(CountVectorOf<simde__m256i>(a)));
    ASSERT_EQ(standin, BytesOf(expected)) << "trial " << trial;
#if defined(__x86_64__)
    if (native_) {
      ASSERT_EQ(standin, NativeCvtepi32Pd(a)) << "trial " << trial;
    }
#endif
  }
}

TEST_F(StandinTest, MaskzCompressEpi8) {
  for (int trial = 0; trial < kTrials; ++trial) {
    const auto a = RandomBytes<64>(rng_);
    const std::uint64_t k = trial == 0 ? 0 : trial == 1 ? ~std::uint64_t{0} : rng_() & rng_();
    std::array<std::uint8_t, 64> expected{};
    for (unsigned i = 0, taken = 0; i < 64; ++i) {
      if (k >> i & 1) expected[taken++] = a[i];
    }
    const auto standin =
        BytesOf(count_mm512_maskz_compress_epi8(k, CountVectorOf<simde__m512i>(a)));
    ASSERT_EQ(standin, expected) << "trial " << trial;
#if defined(__x86_64__)
    if (native_) {
      ASSERT_EQ(standin, NativeCompressEpi8(k, a)) << "trial " << trial;
    }
#endif
  }
}

TEST_F(StandinTest, Zextsi128Si512) {
  for (int trial = 0; trial < kTrials; ++trial) {
    const auto a = RandomBytes<16>(rng_);
    std::array<std::uint8_t, 64> expected{};
    std::memcpy(expected.data(), a.data(), a.size());
    const auto standin = BytesOf(count_mm512_zextsi128_si512(CountVectorOf<simde__m128i>(a)));
    ASSERT_EQ(standin, expected) << "trial " << trial;
#if defined(__x86_64__)
    if (native_) {
      ASSERT_EQ(standin, NativeZextsi128(a)) << "trial " << trial;
    }
#endif
  }
}

// Where the processor lacks AVX-512, the comparisons with the instructions cannot run: said once.
TEST(StandinInstructions, ComparedWhereTheProcessorHasThem) {
  if (!ProcessorHasAvx512())
    GTEST_SKIP() << "this processor lacks AVX-512 (F, VBMI2): the stand-ins are checked against "
                    "reference computations only";
}

}  // namespace
