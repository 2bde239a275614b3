if(PLYVANTO_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(${_san})
endif()

# The fuzzers learn from the coverage of the engine itself, not only of their
# own entry files: every library is built with libFuzzer's coverage counters.
if(PLYVANTO_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()
