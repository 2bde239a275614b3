# Warnings for the project's own targets.
add_library(plyvanto_warnings INTERFACE)
target_compile_options(plyvanto_warnings INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wcast-qual -Wformat=2>
  # Clang, which builds the fuzzers, knows only the plain -Wshadow.
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)

# The test command (scripts/test.sh, which CI runs) turns warnings into errors.
option(PLYVANTO_WERROR "Treat warnings in the project's own code as errors" OFF)
if(PLYVANTO_WERROR)
  target_compile_options(plyvanto_warnings INTERFACE -Werror)
endif()
