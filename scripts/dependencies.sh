#!/usr/bin/env bash
# Makes sure the Debian packages of the build are installed: installs them when run as
# root, otherwise prints the exact command to run and stops.
#   scripts/dependencies.sh        everything: the program, its tests and benchmarks
#   scripts/dependencies.sh run    only what building and running the program needs
set -euo pipefail

# Building and running the program (zlib compresses the kitty graphics image).
run_packages=(cmake g++ make pkg-config libncurses-dev zlib1g-dev)

# Unit and end-to-end tests, benchmarks, the manual page check, the read-back of the table
# and range card (python3) and the package test (dpkg-dev, file, lintian and devscripts'
# hardening-check); terminal descriptions beyond the base set (ncurses-term: direct
# colour); the graph in a real sixel terminal: xterm on Xvfb, keys typed with xdotool,
# screenshots taken with ImageMagick, and the 10 x 20 font; the fuzz targets: clang and
# its fuzzer runtime; libpng reads back the kitty graphics image and writes the PNG the
# benchmark measures it against; tmux for the pane's title; the graph in xterm.js: Chromium
# and the font its page uses (the test installs its npm packages with the machine's npm);
# locales for a locale with a decimal comma, in which numbers must still read with a point.
test_packages=(libgtest-dev libgmock-dev libvterm-dev libbenchmark-dev groff-base dpkg-dev file
  python3 lintian devscripts ncurses-term xterm xvfb xauth xdotool imagemagick xfonts-base
  libpng-dev clang libclang-rt-14-dev tmux chromium fonts-dejavu-core locales)

case "${1:-all}" in
  run) packages=("${run_packages[@]}") ;;
  all) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 [run|all]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" </dev/null >/dev/null
  else
    echo "These packages are missing. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

# A fresh machine has no locale with a decimal comma; the tests need one (de_DE.UTF-8).
[ "${1:-all}" = all ] || exit 0
locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Making the locale de_DE.UTF-8"
  localedef -i de_DE -f UTF-8 de_DE.UTF-8
else
  # Only one test needs it, and it says why it skips: the others run all the same.
  echo "No locale with a decimal comma is there for the tests; one test skips. Make one with:"
  echo "  sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8"
fi
