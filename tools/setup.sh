#!/bin/sh
# Installs the Debian packages the game needs (only those missing), then configures and builds
# a preset. Sourced by ./play and ./test: setup_build PRESET
set -e

QINGWU_PACKAGES="cmake ninja-build g++ pkg-config
qt6-base-dev qt6-multimedia-dev libqt6multimedia6 qt6-qpa-plugins
libfluidsynth-dev timgm6mb-soundfont libtomlplusplus-dev
libgtest-dev libgmock-dev libbenchmark-dev
ffmpeg libgif-dev imagemagick
desktop-file-utils appstream dpkg-dev
clang libclang-rt-14-dev
fonts-noto-cjk fonts-noto-color-emoji
xvfb xauth openbox xdotool x11-utils"

install_missing_packages() {
    missing=""
    for package in $QINGWU_PACKAGES; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $package"
        fi
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    if [ "$(id -u)" -eq 0 ]; then
        SUDO=""
    else
        SUDO="sudo"
    fi
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
}

setup_build() {
    preset="$1"
    install_missing_packages
    cd "$(dirname "$0")"
    if [ ! -f "build/$preset/CMakeCache.txt" ]; then
        cmake --preset "$preset"
    fi
    cmake --build --preset "$preset" -j "$(nproc)"
}
