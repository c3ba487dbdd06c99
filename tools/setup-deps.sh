#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need.
# Safe to run again: packages already present are left alone.
set -euo pipefail
# shellcheck source=tools/lib.sh
source "$(dirname "$0")/lib.sh"

packages=(
  # build
  g++ cmake make pkg-config
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing: clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  # the window: wxWidgets on GTK 3 (GTK itself for the scroll bars) and Japanese fonts
  # the teacher's .xlsx and .ods sheets: ZIP and XML
  libminizip-dev libexpat1-dev
  libwxgtk3.2-dev wx-common libgtk-3-dev libx11-dev fonts-ipafont-gothic fonts-noto-cjk
  # window tests, the start-up benchmark, screenshots and the play command
  # without a display: an X server of their own, keys, the clipboard; the
  # benchmark watches the window's drawing (Damage) and presses keys (XTest)
  xvfb xauth xdotool xclip x11-utils imagemagick libxdamage-dev libxtst-dev
  # the launcher that starts the desktop entries the teacher's window makes
  libglib2.0-bin
  # the picture generator, re-run by a test to check the committed pictures;
  # code page 932 conversion in tests comes with libc's iconv
  python3 libc-bin
  # compiles res/yorvex.rc (the Windows build's resources) so tests can check it
  binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  # the desktop entry and metainfo checks, the Debian package and its test
  # (its build, lintian, showing the manual pages)
  desktop-file-utils appstream dpkg-dev file debhelper lintian man-db
)

install_packages "${packages[@]}"
