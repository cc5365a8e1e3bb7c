#!/usr/bin/env bash
# Installs the Debian packages Vlnoska needs to build, test and run, and only
# those that are missing. Run as root (or with sudo available).
# `scripts/deps.sh web` installs only what the browser edition needs.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins libgtest-dev libgmock-dev libbenchmark-dev
  fontconfig fonts-liberation2 fonts-dejavu-core
  xvfb xauth xdotool x11-apps imagemagick libx11-dev
  # the window on the accessibility bus: a D-Bus session, AT-SPI, a window manager
  python3-pyatspi at-spi2-core dbus-x11 openbox
  clang-14 libclang-rt-14-dev clang-format-14
  desktop-file-utils appstream
  build-essential debhelper devscripts lintian help2man man-db
  # the tests only: GNU MPFR as the oracle of the extended arithmetic on x86-64,
  # the ARM cross compiler with the emulator that runs its tests, and the
  # Windows cross compiler (MinGW-w64) with Wine that runs its tests
  libmpfr-dev g++-aarch64-linux-gnu qemu-user poppler-utils
  g++-mingw-w64-x86-64-posix wine wine64
)
# The browser edition: emscripten (with the acorn its optimizer needs), node and
# npm for the tests' puppeteer-core, chromium that they drive, a static server
# (Python's) and zip for the page's archive.
web_packages=(emscripten node-acorn nodejs chromium python3 zip)
if [[ "${1:-}" == web ]]; then
  packages=("${web_packages[@]}")
else
  packages+=("${web_packages[@]}")
fi
# Debian's nodejs comes without npm; a Node.js from elsewhere brings its own.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
