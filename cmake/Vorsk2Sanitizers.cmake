# Optional instrumented builds: VORSK2_SANITIZE=address,undefined or VORSK2_SANITIZE=thread
# instruments everything (JUCE included, so reports are complete). VORSK2_FUZZ adds the
# coverage libFuzzer needs (clang only) and builds the fuzz targets.
set(VORSK2_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined or thread")
option(VORSK2_FUZZ "Build the libFuzzer targets (clang)" OFF)

if(VORSK2_SANITIZE)
    add_compile_options(-fsanitize=${VORSK2_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all -g)
    add_link_options(-fsanitize=${VORSK2_SANITIZE})
    add_compile_definitions(VORSK2_SANITIZED=1)
endif()

if(VORSK2_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "VORSK2_FUZZ needs clang (libFuzzer)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
