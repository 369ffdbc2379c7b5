# Compiler cache where installed: JUCE's module sources are the bulk of every build, and the
# plain, sanitizer and cross builds would otherwise compile them from scratch each time.
# Paths are hashed relative to the source tree, so clones in other folders share the cache.
find_program(VORSK2_CCACHE ccache)

if(VORSK2_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${VORSK2_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
