# cmake -DSOURCES=A;B;C -DPATTERN=REGEX -DOUTPUT=FILE -P emulation-names.cmake: writes FILE, which
# maps every name the SOURCES hold that matches PATTERN (an emulated path's intrinsics and types,
# as its header tests/<path>_emulation.hpp asks) to SIMDe's name for it, which is "simde" and the
# same name. The header includes FILE for the emulated variants. Each name is undefined first: the
# compiler's headers define some of them as macros.
set(names)
foreach(source IN LISTS SOURCES)
  file(READ ${source} text)
  string(REGEX MATCHALL "${PATTERN}" found "${text}")
  list(APPEND names ${found})
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(text "// Made by cmake/emulation-names.cmake from the programs' sources.\n#pragma once\n")
foreach(name IN LISTS names)
  string(APPEND text "#undef ${name}\n#define ${name} simde${name}\n")
endforeach()
file(WRITE ${OUTPUT}.new "${text}")
# Rewritten only when it changes, so that an edit elsewhere in a source rebuilds nothing more.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
