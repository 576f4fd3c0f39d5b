set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

add_compile_options(-Wall -Wextra -Wnon-virtual-dtor -Wimplicit-fallthrough -Wno-missing-field-initializers -Werror)

# Client and server must round alike: no fused multiply-add.
add_compile_options(-ffp-contract=off)

# A precompiled header without a time stamp can be cached.
add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
add_link_options(LINKER:--as-needed)

if(TARVEX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
    # Coverage counters in every library, for long fuzzing runs (the `fuzz` preset). Without them the fuzz targets
    # still replay their findings and mutate blindly, which is what ./test asks of them.
    if(TARVEX_FUZZ_COVERAGE)
        add_compile_options(-fsanitize=fuzzer-no-link)
    endif()
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()
