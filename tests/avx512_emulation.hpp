// Given with -include to the emulated avx512 variants (<program>-avx512-emulated), ahead of the
// program's own text: the avx512 path's code is compiled against SIMDe's portable implementations
// of the AVX-512 intrinsics, so that it runs, and is tested, on processors without AVX-512.
//
// The processor's own <immintrin.h> comes first: SIMDe uses its AVX2, and the program's include of
// it is then already done. Every AVX-512 intrinsic and type that the programs name is then mapped
// to SIMDe's (avx512_names.hpp, generated from the programs' sources at build time), and the few
// that SIMDe lacks to this project's stand-ins. A name left unmapped would call the processor's
// AVX-512 intrinsic from code not compiled for AVX-512, which fails the build: nothing of the
// processor's AVX-512 can slip into an emulated variant.
#pragma once

#include <immintrin.h>

// SIMDe, with the stand-ins, before the names: SIMDe's own text names the processor's types.
#include "avx512_standins.hpp"

// The names, after SIMDe (the blank line above keeps clang-format from sorting the two).
#include "avx512_names.hpp"

#undef _mm512_cmpgt_epu64_mask
#define _mm512_cmpgt_epu64_mask count_mm512_cmpgt_epu64_mask
#undef _mm512_cvtepi32_pd
#define _mm512_cvtepi32_pd count_mm512_cvtepi32_pd
#undef _mm512_maskz_compress_epi8
#define _mm512_maskz_compress_epi8 count_mm512_maskz_compress_epi8
#undef _mm512_zextsi128_si512
#define _mm512_zextsi128_si512 count_mm512_zextsi128_si512
