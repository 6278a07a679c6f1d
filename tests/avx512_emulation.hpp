// Given with -include to the emulated avx512 variants (<program>-avx512-emulated), ahead of the
// program's own text: the avx512 path's code is compiled against SIMDe's portable implementations
// of the AVX-512 intrinsics, so that it runs, and is tested, on processors without AVX-512.
//
// The processor's own <immintrin.h> comes first: SIMDe uses its AVX2, and the program's include of
// it is then already done. Every AVX-512 intrinsic and type that the programs name is then mapped
// to SIMDe's (avx512_names.hpp, made from the programs' sources at build time by the names below),
// and the few that SIMDe lacks to this project's stand-ins. A name left unmapped would call the
// processor's AVX-512 intrinsic from code not compiled for AVX-512, which fails the build: nothing
// of the processor's AVX-512 can slip into an emulated variant.
//
// CMake reads these lines: the emulated variants are compiled for the avx2 path's own features
// (not an architecture level: -march=x86-64-v3 would enable FMA too), so that SIMDe's 256- and
// 128-bit types are the processor's own and mix with the avx2 path's code; under the sanitizers,
// with SIMDe's scalar code, as its vector-extension code wraps signed 8-bit lanes, which the
// undefined-behaviour sanitizer stops (the scalar code computes the same lanes without overflow).
// emulation-options: -mavx2 -mbmi -mbmi2 -mpopcnt
// emulation-sanitizer-options: -DSIMDE_NO_VECTOR
// emulation-names: _mm512_[a-z0-9_]+|__m512[a-z]*|__mmask[0-9]+
#pragma once

#include <immintrin.h>

// SIMDe, with the stand-ins, before the names: SIMDe's own text names the processor's types.
#include "avx512_standins.hpp"

// The names, after SIMDe (the blank line above keeps clang-format from sorting the two).
#include "avx512_names.hpp"

// The avx512 path's code is built for the avx2 path's features here (see COUNT_AVX512_FEATURES).
#define COUNT_EMULATES_avx512 1

#undef _mm512_cmpgt_epu64_mask
#define _mm512_cmpgt_epu64_mask count_mm512_cmpgt_epu64_mask
#undef _mm512_cvtepi32_pd
#define _mm512_cvtepi32_pd count_mm512_cvtepi32_pd
#undef _mm512_maskz_compress_epi8
#define _mm512_maskz_compress_epi8 count_mm512_maskz_compress_epi8
#undef _mm512_zextsi128_si512
#define _mm512_zextsi128_si512 count_mm512_zextsi128_si512
