#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  # build
  g++ cmake make pkg-config
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # start-up benchmark: an X server of its own and an X client
  xvfb libx11-dev libwxgtk3.2-dev
  # fuzzing: clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  # test helpers: code page 932 conversion comes with libc's iconv
  libc-bin
  # the window: wxWidgets on GTK 3 and Japanese fonts
  libwxgtk3.2-dev wx-common libgtk-3-dev fonts-ipafont-gothic fonts-noto-cjk
  # window tests, screenshots and the play command without a display
  xvfb xauth xdotool xclip x11-utils imagemagick
  # the picture generator, re-run by a test to check the committed pictures
  python3
  # compiles res/yorvex.rc (the Windows build's resources) so tests can check it
  binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  # the word list's generator tests, the desktop entry and metainfo checks
  desktop-file-utils appstream
  # the Debian package and its test on a virtual display (tools/test-package.sh)
  dpkg-dev file xvfb xauth xdotool
)

bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
