#!/usr/bin/env bash
# Builds libpng and libjpeg as MinGW-w64 static libraries from Debian's own source packages, for
# the Windows cross build (Debian's JUCE decodes images with the system's libraries, and Debian
# packages no MinGW copies of these two). The result is cached in the given folder and reused
# while the source versions stay the same.
#
#   scripts/build-windows-image-libs.sh <prefix>     installs into <prefix>/{include,lib}
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
prefix="${1:?usage: build-windows-image-libs.sh <prefix>}"
mkdir -p "$prefix"
prefix="$(cd "$prefix" && pwd)"
toolchain="$root/cmake/MinGWToolchain.cmake"
host=x86_64-w64-mingw32

fail() {
    echo "build-windows-image-libs.sh: $*" >&2
    exit 1
}

# The versions installed on this machine pin the sources, so the cache follows Debian's updates.
png_version="$(dpkg-query -W -f='${Version}' libpng-dev 2>/dev/null || true)"
jpeg_version="$(dpkg-query -W -f='${Version}' libjpeg62-turbo-dev 2>/dev/null || true)"
stamp="$prefix/.built-from"
# Bump the recipe number when the way the libraries are built or installed changes.
wanted="recipe 2 libpng1.6 ${png_version:-any} libjpeg-turbo ${jpeg_version:-any}"

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ] \
    && [ -f "$prefix/lib/libpng.a" ] && [ -f "$prefix/lib/libjpeg.a" ] && [ -f "$prefix/include/png.h" ] \
    && [ -f "$prefix/include/jpeglib.h" ] && [ -f "$prefix/include/jpegint.h" ]; then
    echo "MinGW libpng and libjpeg: cached in $prefix"
    exit 0
fi

work="$prefix.work"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/sources.list.d" "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src"

# Private apt state with deb-src twins of this machine's own sources: the system's configuration
# stays untouched and no archive host is written down anywhere but where the machine keeps it.
found_sources=0
for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$sources" > "$work/apt/sources.list.d/$(basename "$sources")"
    found_sources=1
done
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] || continue
    if grep -qE '^[[:space:]]*deb[[:space:]]' "$list"; then
        grep -E '^[[:space:]]*deb[[:space:]]' "$list" | sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' \
            > "$work/apt/sources.list.d/$(basename "$list" .list)-src.list"
        found_sources=1
    fi
done
[ "$found_sources" = 1 ] || fail "no apt sources found in /etc/apt to derive deb-src entries from"

apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
             -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
             -o "APT::Sandbox::User=root" -o "Debug::NoLocking=1")

echo "== fetching the Debian source packages of libpng and libjpeg"
apt-get "${apt_options[@]}" -qq update || fail "apt-get update for the deb-src entries failed"

# Newest version first; an archive that lists a version but no longer serves it falls back to the next.
fetch_source() {
    local package="$1" version
    for version in $(apt-cache "${apt_options[@]}" madison "$package" | awk -F'|' '/Sources/ { gsub(/ /, "", $2); print $2 }' | sort -r -V); do
        if (cd "$work/src" && apt-get "${apt_options[@]}" -qq source "$package=$version" > "$work/fetch-$package.log" 2>&1); then
            echo "   $package $version"
            return 0
        fi
        rm -rf "$work/src/$package"-* "$work/src/$package"_*
    done
    cat "$work/fetch-$package.log" >&2 2>/dev/null || true
    fail "apt-get source $package failed for every version the deb-src entries list"
}
fetch_source libpng1.6
fetch_source libjpeg-turbo

png_source="$(find "$work/src" -maxdepth 1 -type d -name 'libpng1.6-*' | head -n 1)"
jpeg_source="$(find "$work/src" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)"
[ -n "$png_source" ] || fail "libpng source folder missing after apt-get source"
[ -n "$jpeg_source" ] || fail "libjpeg-turbo source folder missing after apt-get source"

zlib_dir="/usr/$host"
[ -f "$zlib_dir/lib/libz.a" ] || fail "missing $zlib_dir/lib/libz.a (package libz-mingw-w64-dev)"

common=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_INSTALL_PREFIX="$work/install" -DCMAKE_POSITION_INDEPENDENT_CODE=ON)

echo "== building libpng ($(basename "$png_source")) for Windows"
cmake -S "$png_source" -B "$work/build-png" "${common[@]}" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_FRAMEWORK=OFF \
    -DZLIB_INCLUDE_DIR="$zlib_dir/include" -DZLIB_LIBRARY="$zlib_dir/lib/libz.a" > "$work/png-configure.log" 2>&1 \
    || { tail -n 30 "$work/png-configure.log" >&2; fail "configuring libpng failed"; }
cmake --build "$work/build-png" --target install > "$work/png-build.log" 2>&1 \
    || { tail -n 30 "$work/png-build.log" >&2; fail "building libpng failed"; }

echo "== building libjpeg ($(basename "$jpeg_source")) for Windows"
cmake -S "$jpeg_source" -B "$work/build-jpeg" "${common[@]}" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF -DWITH_JAVA=OFF \
    > "$work/jpeg-configure.log" 2>&1 \
    || { tail -n 30 "$work/jpeg-configure.log" >&2; fail "configuring libjpeg failed"; }
cmake --build "$work/build-jpeg" --target install > "$work/jpeg-build.log" 2>&1 \
    || { tail -n 30 "$work/jpeg-build.log" >&2; fail "building libjpeg failed"; }

# One flat prefix; the static libraries under the names the linker looks for.
mkdir -p "$work/result/include" "$work/result/lib"
cp -R "$work/install/include/." "$work/result/include/"
# JUCE's loader asks for libjpeg's internals header, which Debian installs and upstream does not.
cp "$jpeg_source/jpegint.h" "$work/result/include/" || fail "jpegint.h missing from the libjpeg sources"
# libjpeg declares its boolean only when windows.h has not. JUCE includes windows.h first and
# libjpeg inside a namespace of its own, then names that namespace's boolean: declare it always
# (the same type as windows.h's, which the library was built with).
sed -i '/^#ifndef __RPCNDR_H__/{N;N;s/^#ifndef __RPCNDR_H__[^\n]*\n\(typedef unsigned char boolean;\)\n#endif/\1/}' \
    "$work/result/include/jconfig.h"
grep -q '^#ifndef __RPCNDR_H__' "$work/result/include/jconfig.h" && fail "could not adapt libjpeg's jconfig.h for JUCE"
grep -q '^typedef unsigned char boolean;' "$work/result/include/jconfig.h" || fail "libjpeg's jconfig.h declares no boolean"
png_library="$(find "$work/install" -name 'libpng16*.a' ! -name '*.dll.a' | head -n 1)"
jpeg_library="$(find "$work/install" -name 'libjpeg.a' | head -n 1)"
[ -n "$png_library" ] || fail "the libpng build installed no static library"
[ -n "$jpeg_library" ] || fail "the libjpeg build installed no static library"
cp "$png_library" "$work/result/lib/libpng.a"
cp "$jpeg_library" "$work/result/lib/libjpeg.a"
echo "$wanted" > "$work/result/.built-from"

# Into place only when complete.
mv "$work/result" "$prefix"
rm -rf "$work"
echo "MinGW libpng and libjpeg: built into $prefix"
