// Given with -include to the emulated neon variants (<program>-neon-emulated), ahead of the
// program's own text: the neon path's code is compiled against SIMDe's portable implementations of
// NEON, so that it runs, and is tested, on processors other than aarch64. SIMDe's native aliases
// let the program's NEON names stand for SIMDe's; no x86 header declares a NEON name, so nothing
// clashes. Every NEON intrinsic the programs name must exist in SIMDe (Debian 12's lacks
// vfmsq_f64 and vmull_high_n_s16, which they do without): a missing one fails the build.
//
// CMake reads this line: the emulated variants need no options of the processor.
// emulation-options:
#pragma once

#define SIMDE_ENABLE_NATIVE_ALIASES
#include <simde/arm/neon.h>

// The neon path's code is built here, on a processor that lacks it.
#define COUNT_EMULATES_neon 1
