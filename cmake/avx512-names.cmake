# cmake -DSOURCES=A;B;C -DOUTPUT=FILE -P avx512-names.cmake: writes FILE, which maps every AVX-512
# intrinsic (_mm512_...) and type (__m512i, __mmask8, ...) that the SOURCES name to SIMDe's name
# for it, which is "simde" and the same name. tests/avx512_emulation.hpp includes it for the
# emulated avx512 variants. Each name is undefined first: the compiler's headers define some of
# them as macros.
set(names)
foreach(source IN LISTS SOURCES)
  file(READ ${source} text)
  string(REGEX MATCHALL "_mm512_[a-z0-9_]+|__m512[a-z]*|__mmask[0-9]+" found "${text}")
  list(APPEND names ${found})
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(text "// Made by cmake/avx512-names.cmake from the programs' sources.\n#pragma once\n")
foreach(name IN LISTS names)
  string(APPEND text "#undef ${name}\n#define ${name} simde${name}\n")
endforeach()
file(WRITE ${OUTPUT}.new "${text}")
# Rewritten only when it changes, so that an edit elsewhere in a source rebuilds nothing more.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
