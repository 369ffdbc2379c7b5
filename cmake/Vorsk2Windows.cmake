# Windows cross build (cmake/MinGWToolchain.cmake): Debian's JUCE decodes images and inflates
# streams with the system's libpng, libjpeg and zlib instead of its bundled copies, so every
# target that uses JUCE's graphics links their MinGW static builds (scripts/build-windows.sh
# provides libpng and libjpeg in VORSK2_WINDOWS_DEPS; zlib is Debian's libz-mingw-w64-dev).
find_path(VORSK2_PNG_INCLUDE_DIR png.h REQUIRED)
find_path(VORSK2_JPEG_INCLUDE_DIR jpeglib.h REQUIRED)
find_path(VORSK2_ZLIB_INCLUDE_DIR zlib.h REQUIRED)
find_library(VORSK2_PNG_LIBRARY NAMES libpng.a REQUIRED)
find_library(VORSK2_JPEG_LIBRARY NAMES libjpeg.a REQUIRED)
find_library(VORSK2_ZLIB_LIBRARY NAMES libz.a REQUIRED)

target_include_directories(juce_graphics SYSTEM INTERFACE ${VORSK2_PNG_INCLUDE_DIR} ${VORSK2_JPEG_INCLUDE_DIR})
target_link_libraries(juce_graphics INTERFACE ${VORSK2_PNG_LIBRARY} ${VORSK2_JPEG_LIBRARY} ${VORSK2_ZLIB_LIBRARY})
target_include_directories(juce_core SYSTEM INTERFACE ${VORSK2_ZLIB_INCLUDE_DIR})
target_link_libraries(juce_core INTERFACE ${VORSK2_ZLIB_LIBRARY})
