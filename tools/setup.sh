#!/bin/sh
# Shared by ./play and ./test (sourced): installs the Debian packages that are missing, then
# configures and builds a preset. Every stage prints one line with its time; its full output goes
# to build/logs/, and is shown when the stage fails.
set -e

# What a player needs to build and run the game.
QINGWU_PLAYER_PACKAGES="cmake ninja-build g++ pkg-config
qt6-base-dev qt6-multimedia-dev libqt6multimedia6 qt6-qpa-plugins
libfluidsynth-dev libfluidsynth3 timgm6mb-soundfont libtomlplusplus-dev
ffmpeg libgif-dev librsvg2-bin
fonts-noto-cjk fonts-noto-color-emoji qt6-translations-l10n"

# What the tests, the fuzz target, the benchmarks and the package checks need on top.
QINGWU_TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev
desktop-file-utils appstream dpkg-dev lintian git
clang libclang-rt-14-dev
imagemagick xvfb xauth openbox xdotool x11-utils libxcb1-dev
weston qt6-wayland time"

cd "$(dirname "$0")"
QINGWU_LOGS="$(pwd)/build/logs"

# stage LABEL NAME COMMAND...: runs COMMAND with its output in build/logs/NAME.log and prints
# "LABEL N 秒" when it is done, or the end of the log when it fails (and returns its status).
stage() {
    label="$1"
    log="$QINGWU_LOGS/$2.log"
    shift 2
    mkdir -p "$QINGWU_LOGS"
    printf '%s' "$label"
    started=$(date +%s)
    if "$@" > "$log" 2>&1; then
        printf ' %s 秒\n' "$(($(date +%s) - started))"
    else
        status=$?
        printf ' 失败（%s 秒）\n' "$(($(date +%s) - started))"
        tail -n 40 "$log"
        echo "完整输出：$log"
        return "$status"
    fi
}

missing_packages() {
    for package in $1; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            printf ' %s' "$package"
        fi
    done
}

install_packages() {
    if [ "$(id -u)" -eq 0 ]; then
        sudo=""
    else
        sudo="sudo"
    fi
    $sudo apt-get update -q
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $1
}

# setup_build PRESET PACKAGES: the packages, then the preset configured and built.
setup_build() {
    preset="$1"
    missing=$(missing_packages "$2")
    if [ -n "$missing" ]; then
        echo "需要安装的软件包：$missing"
        if [ "$(id -u)" -ne 0 ]; then
            # sudo may ask for the password here, before the output goes to the log.
            sudo -v
        fi
        stage "安装依赖…" install install_packages "$missing" || exit $?
    fi
    if [ ! -f "build/$preset/CMakeCache.txt" ]; then
        stage "配置…" "$preset-configure" cmake --preset "$preset" || exit $?
    fi
    stage "生成图片和声音…" "$preset-assets" cmake --build --preset "$preset" -j "$(nproc)" --target qingwu_assets || exit $?
    stage "编译…" "$preset-build" cmake --build --preset "$preset" -j "$(nproc)" || exit $?
}
