#!/usr/bin/env bash
# Installs the Debian packages one purpose of Vlnoska needs, and only those
# that are missing. Run as root, or as a user with sudo. Every list of packages
# the project needs is here, one per purpose:
#   scripts/deps.sh start      build and run the window (scripts/start.sh)
#   scripts/deps.sh web        build the browser edition's page (scripts/web.sh)
#   scripts/deps.sh package    build the Debian package (scripts/package.sh)
#   scripts/deps.sh windows    build Vlnoska for Windows, its zip and MSI (scripts/windows.sh)
#   scripts/deps.sh test       every stage of the test command (the default)
#   scripts/deps.sh test-NAME  one stage of the test command (scripts/test.sh NAME)
#   scripts/deps.sh fresh-check  the fresh-machine check (scripts/fresh-check.sh)
# Several purposes may be named at once; --list prints the packages instead of
# installing them.
set -euo pipefail
cd "$(dirname "$0")/.."

# The window: compiler, build tools, Qt, the fonts it draws with, the JSON
# library (header-only) that every build configures, Qt's lrelease (every
# build compiles the interface's catalogues) and Qt's own catalogues (its
# dialogs in the user's language).
start=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-qpa-plugins
  fontconfig fonts-liberation2 fonts-dejavu-core nlohmann-json3-dev qt6-l10n-tools qt6-translations-l10n)
# The browser edition's page: emscripten (with the acorn its optimizer needs),
# the build tools, Python's static server, zip for the page's archive and
# Qt's lrelease for the catalogues built into the page.
web=(emscripten node-acorn nodejs cmake ninja-build python3 zip nlohmann-json3-dev qt6-l10n-tools)
# The Debian package: the package tools, lintian, and the build dependencies
# that debian/control names (installed from there, see below).
package=(build-essential dpkg-dev debhelper lintian)
# Vlnoska for Windows (scripts/windows.sh): the MinGW-w64 cross compiler, the
# build tools, Debian's Qt as the host Qt of the Qt kit that scripts/qt-windows.sh
# builds from Debian's source (with xz for its tarball), the fonts that the
# programs ship, Qt's lrelease and Qt's own catalogues (the folder carries
# those of the program's languages), zip for the portable folder and wixl
# (msitools) for the MSI.
windows=(g++-mingw-w64-x86-64-posix cmake ninja-build pkg-config qt6-base-dev xz-utils nlohmann-json3-dev
  fonts-liberation2 fonts-dejavu-core qt6-l10n-tools qt6-translations-l10n zip wixl)
# The tests of a native build: GoogleTest, the benchmark library, GNU MPFR (the
# oracle of the extended arithmetic) and the X server tools of the window's
# tests on a real X server (Xvfb, xdotool, ImageMagick, the X11 headers), and
# the validators of the desktop entry and the AppStream data, poppler's
# tools that read a printed PDF's text and pages back, and groff, which
# checks the manual pages.
tests=("${start[@]}" libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev
  xvfb xauth xdotool x11-apps imagemagick libx11-dev desktop-file-utils appstream poppler-utils groff-base)
# The stages of the test command (scripts/test.sh).
test_format=(clang-format-14 git)
test_plain=("${tests[@]}")
test_portable=("${tests[@]}")
test_asan=("${tests[@]}")
test_extended=("${tests[@]}")
# The ARM cross compiler with the emulator that runs its tests.
test_aarch64=("${tests[@]}" g++-aarch64-linux-gnu qemu-user)
# The Windows cross compiler (MinGW-w64) with Wine that runs its tests, what
# scripts/windows.sh needs (xz for the Qt source that scripts/qt-windows.sh
# builds the Qt kit from, zip and wixl for the zip and the MSI), and unzip for
# their check.
test_windows=("${tests[@]}" "${windows[@]}" wine wine64 unzip)
# The page's tests in three engines: chromium and Firefox ESR, which
# puppeteer-core (from npm) drives, and WebKitGTK through its WebDriver
# (WebKitWebDriver and the MiniBrowser) on Xvfb (with the tests); and the locales' sources for
# the languages WebKit takes from its process's locale (localedef compiles them).
test_web=("${tests[@]}" "${web[@]}" chromium firefox-esr webkit2gtk-driver locales npm)
# libFuzzer is clang's.
test_fuzz=(cmake ninja-build clang-14 libclang-rt-14-dev libmpfr-dev)
# The window on the accessibility bus: a D-Bus session, AT-SPI, a window manager.
test_a11y=("${start[@]}" xvfb xauth xdotool python3-pyatspi at-spi2-core dbus-x11 openbox)
# The package, and the check that installs it (its validators, man, and the
# window on Xvfb).
test_package=("${package[@]}" g++ libx11-dev xvfb xdotool imagemagick desktop-file-utils appstream man-db)
# The fresh-machine check: a minimal Debian root, git to clone into it, and the
# virtual X server with xdotool that shows and closes the window.
fresh_check=(debootstrap git xvfb xauth xdotool g++ libx11-dev)
stages=(format plain portable asan extended aarch64 windows web fuzz a11y package)

list=false
purposes=()
for arg in "$@"; do
  if [[ $arg == --list ]]; then list=true; else purposes+=("$arg"); fi
done
[[ ${#purposes[@]} -gt 0 ]] || purposes=(test)

packages=()
build_deps=false
for purpose in "${purposes[@]}"; do
  case $purpose in
  start) packages+=("${start[@]}") ;;
  web) packages+=("${web[@]}") ;;
  windows) packages+=("${windows[@]}") ;;
  package) packages+=("${package[@]}"); build_deps=true ;;
  fresh-check) packages+=("${fresh_check[@]}") ;;
  test | test-*)
    names=("${stages[@]}")
    [[ $purpose == test-* ]] && names=("${purpose#test-}")
    for name in "${names[@]}"; do
      [[ " ${stages[*]} " == *" $name "* ]] || { echo "deps.sh: no test stage '$name' (stages: ${stages[*]})" >&2; exit 2; }
      declare -n stage_list="test_$name"
      packages+=("${stage_list[@]}")
      unset -n stage_list
      [[ $name == package ]] && build_deps=true
    done
    ;;
  *) echo "deps.sh: unknown purpose '$purpose' (start, web, package, windows, test, test-STAGE, fresh-check)" >&2; exit 2 ;;
  esac
done
if $build_deps; then
  # debian/control's Build-Depends, without versions and alternatives;
  # debhelper-compat is a name that debhelper provides.
  while read -r dep; do
    [[ $dep == debhelper-compat ]] && dep=debhelper
    packages+=("$dep")
  done < <(sed -n '/^Build-Depends:/,/^[^ ]/{s/^Build-Depends://;/^[^ ]/d;p}' debian/control |
    tr ',' '\n' | sed 's/|.*//;s/(.*)//;s/\[.*\]//;s/^ *//;s/ *$//' | grep -v '^$')
fi
# Debian's nodejs comes without npm; a Node.js from elsewhere brings its own.
if [[ " ${packages[*]} " == *" npm "* ]] && command -v npm >/dev/null; then
  for i in "${!packages[@]}"; do [[ ${packages[$i]} == npm ]] && unset "packages[$i]"; done
fi
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | grep -v '^$' | sort -u)

if $list; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "deps.sh: missing packages (${missing[*]}); run as root or install sudo" >&2; exit 1; }
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get -o DPkg::Lock::Timeout=900 update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
