# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix thread model: JUCE needs
# std::mutex and std::thread). The C and C++ runtimes and winpthread are linked statically, so
# the binaries need no MinGW DLL beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VORSK2_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VORSK2_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORSK2_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VORSK2_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW tree (and the image libraries built for it, given as
# VORSK2_WINDOWS_DEPS); programs and CMake packages (JUCE's, whose tools run on this machine)
# come from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VORSK2_MINGW_TRIPLE} ${VORSK2_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
