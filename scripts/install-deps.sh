#!/usr/bin/env bash
# Installs, only when missing, every Debian package that the build, the tests and the tools need.
# Extra package names may be given as arguments. Safe to run repeatedly; needs root (or sudo) only when something is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git ccache
    juce-modules-source juce-modules-source-data
    libgtest-dev libbenchmark-dev
    xvfb xauth
    clang libclang-rt-14-dev llvm-14
    fonts-dejavu-core
)

# Callers add the packages only they need, e.g. the Windows cross build's.
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "All build dependencies are installed."
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
