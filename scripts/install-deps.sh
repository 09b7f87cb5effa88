#!/usr/bin/env bash
# Installs every build and test dependency on a Debian 12 machine and prepares
# the sources we build ourselves (minizip, GoogleTest). Safe to run again: each
# step checks first and does nothing when its work is already there.
set -euo pipefail

fail() { echo "install-deps: $*" >&2; exit 1; }

root_dir=$(cd "$(dirname "$0")/.." && pwd)
third_party=${THIRD_PARTY_DIR:-$root_dir/build/third_party}

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || fail "not root and sudo is missing"
    sudo_cmd=(sudo)
fi

packages=(
    cmake ninja-build dpkg-dev locales tzdata acl
    g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
    libz-mingw-w64-dev
    googletest
    wine wine64
    xvfb x11-utils xdotool
    fonts-wqy-microhei
    imagemagick
    python3
)

deb_src_file=/etc/apt/sources.list.d/project-deb-src.sources
need_update=0
if [ ! -f "$deb_src_file" ]; then
    "${sudo_cmd[@]}" tee "$deb_src_file" >/dev/null <<'SRC' || fail "cannot write $deb_src_file"
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    need_update=1
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
    "${sudo_cmd[@]}" apt-get update -qq || fail "apt-get update failed"
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "install-deps: installing ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" \
        || fail "apt-get install failed for: ${missing[*]}"
fi

# Wine takes its ANSI code page (936, GBK) from LC_ALL=zh_CN.UTF-8; generating
# the locale keeps the shell tools quiet about it too.
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
    "${sudo_cmd[@]}" sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo_cmd[@]}" locale-gen >/dev/null || fail "locale-gen zh_CN.UTF-8 failed"
fi

# minizip ships only as source inside Debian's zlib source package.
mkdir -p "$third_party"
if [ ! -f "$third_party/zlib-src/contrib/minizip/unzip.c" ]; then
    tmp=$(mktemp -d)
    (cd "$tmp" && apt-get source -qq --download-only zlib >/dev/null) || fail "apt-get source zlib failed (is the deb-src entry reachable?)"
    dsc=$(ls "$tmp"/zlib_*.dsc | head -n 1)
    [ -n "$dsc" ] || fail "zlib source package not downloaded"
    rm -rf "$third_party/zlib-src"
    dpkg-source --no-check -x "$dsc" "$third_party/zlib-src" >/dev/null || fail "cannot unpack $dsc"
    rm -rf "$tmp"
fi
[ -f "$third_party/zlib-src/contrib/minizip/unzip.c" ] || fail "minizip sources missing after unpack"
[ -f /usr/src/googletest/googletest/src/gtest-all.cc ] || fail "GoogleTest sources missing in /usr/src/googletest"
for t in i686-w64-mingw32 x86_64-w64-mingw32; do
    command -v "$t-g++-posix" >/dev/null || fail "$t-g++-posix missing"
    [ -f "/usr/$t/lib/libz.a" ] || fail "/usr/$t/lib/libz.a missing"
done
command -v wine >/dev/null || fail "wine missing"
command -v Xvfb >/dev/null || fail "Xvfb missing"
echo "install-deps: all dependencies present"
