#!/usr/bin/env bash
# Cross-builds Yorvex.exe for 64-bit Windows on Debian 12.
#
#   bash tools/build-windows.sh            install tools, build wxWidgets once, build
#                                          Yorvex.exe, its installer and its portable zip
#   bash tools/build-windows.sh --wx-only  stop after wxWidgets (and the sheets' libraries)
#
# The installer (NSIS, packaging/windows/yorvex.nsi) and the zip come out next
# to Yorvex.exe as Yorvex-VERSION-setup.exe and Yorvex-VERSION-portable.zip,
# VERSION from project() in CMakeLists.txt.
#
# wxWidgets for Windows is built from Debian's own source package of the
# wxWidgets that the Linux build uses, static, with only what the program
# needs, and cached outside the repository under
#   ${YORVEX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/yorvex}/wx-<version>-<options hash>
# A finished cached build is reused as it is; delete the folder to rebuild.
# The cache also holds the symlink "wx-msw" to the build in use, which
# cmake/mingw-w64.cmake falls back to when YORVEX_WX_ROOT is not set.
set -euo pipefail
# shellcheck source=tools/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$repo_root"

wx_only=0
for arg in "$@"; do
  case $arg in
    --wx-only) wx_only=1 ;;
    *) echo "usage: $0 [--wx-only]" >&2; exit 2 ;;
  esac
done

host=x86_64-w64-mingw32
home=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
cache=${YORVEX_CACHE:-${XDG_CACHE_HOME:-$home/.cache}/yorvex}

# --- cross tools -------------------------------------------------------------
packages=(
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 libz-mingw-w64-dev
  cmake make dpkg-dev
  # the installer and the zip
  nsis zip
)
install_packages "${packages[@]}"

# The posix threads variant: the win32 one has no std::thread or std::mutex.
cc=$host-gcc-posix
cxx=$host-g++-posix
command -v "$cxx" >/dev/null

# --- source package ----------------------------------------------------------
# apt-get source needs a deb-src entry. When the machine has none, add one for
# every entry of this release, with the same addresses and keys.
has_deb_src() {
  grep -Eqs '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list && return 0
  grep -Eqs '^[[:space:]]*Types:.*deb-src' /etc/apt/sources.list.d/*.sources && return 0
  return 1
}
add_deb_src() {
  local codename out
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  out=$(mktemp)
  # deb822 files: copy each stanza whose suites belong to this release.
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -e $f ]] || continue
    awk -v rel="$codename" '
      function flush() {
        if (stanza != "" && keep && !disabled) printf "%s\n", stanza
        stanza = ""; keep = 0; disabled = 0
      }
      /^[[:space:]]*$/ { flush(); next }
      /^#/ { next }
      /^Types:/ { stanza = stanza "Types: deb-src\n"; next }
      /^Suites:/ { if ($0 ~ ("[[:space:]]" rel "([-[:space:]]|$)")) keep = 1 }
      /^Enabled:[[:space:]]*no/ { disabled = 1 }
      { stanza = stanza $0 "\n" }
      END { flush() }
    ' "$f" >>"$out"
  done
  if [[ -s $out ]]; then
    as_root install -m 0644 "$out" /etc/apt/sources.list.d/yorvex-deb-src.sources
  fi
  # One-line files.
  : >"$out"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -e $f ]] || continue
    awk -v rel="$codename" '$1 == "deb" && $0 ~ ("[[:space:]]" rel "([-[:space:]]|$)") { $1 = "deb-src"; print }' "$f" >>"$out"
  done
  if [[ -s $out ]]; then
    as_root install -m 0644 "$out" /etc/apt/sources.list.d/yorvex-deb-src.list
  fi
  rm -f "$out"
  apt_update_again
}

wx_options=(
  "--host=$host" --build="$(gcc -dumpmachine 2>/dev/null || echo x86_64-linux-gnu)"
  --with-msw --disable-shared --enable-unicode
  --disable-debug_info --disable-precomp-headers
  # The source package comes without the bundled image, XML and regex
  # libraries; the program needs none of them (its pictures are BMP).
  --without-libpng --without-libjpeg --without-libtiff --without-expat
  --without-liblzma --disable-svg --with-zlib=sys --with-regex=no
  --without-opengl --without-libcurl --without-libxpm
  # Parts of wxWidgets that the program does not use.
  --disable-xrc --disable-html --disable-htmlhelp --disable-webview
  --disable-mediactrl --disable-richtext --disable-aui --disable-propgrid
  --disable-ribbon --disable-stc --disable-webrequest
  --disable-sound --disable-joystick --disable-help --disable-mshtmlhelp
  --disable-printarch --disable-postscript --disable-sockets --disable-ipc
  --disable-fs_inet --disable-protocols --disable-url --disable-dialupman
  --disable-secretstore --disable-webviewedge --disable-privatefonts
  --disable-tests
)

# Version of the source package apt would give.
src_version() {
  apt-cache showsrc wxwidgets3.2 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -V | tail -1
}

if ! has_deb_src; then
  add_deb_src
fi
# Lists fetched before the source entries were there know no source package.
[[ -n $(src_version) ]] || apt_update_again
version=$(src_version)
if [[ -z $version ]]; then
  echo "build-windows: no source package wxwidgets3.2 is known to apt" >&2
  exit 1
fi
key=$(printf '%s\n' "$version" "$("$cxx" -dumpversion)" "${wx_options[@]}" | sha256sum | cut -c1-12)
prefix=$cache/wx-${version//[^A-Za-z0-9.+]/_}-$key
mkdir -p "$cache"

if [[ -f $prefix/.complete ]]; then
  echo "build-windows: using cached wxWidgets $version in $prefix"
else
  start=$(date +%s)
  work=$cache/work-$key
  rm -rf "$cache"/work-*
  mkdir -p "$work"
  (cd "$work" && apt-get source -q "wxwidgets3.2=$version")
  src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'wxwidgets3.2-*' | head -1)
  mkdir -p "$src/build-msw"
  (
    cd "$src/build-msw"
    ../configure --prefix="$prefix" CC="$cc" CXX="$cxx" \
      CXXFLAGS="-O2" CFLAGS="-O2" "${wx_options[@]}" >configure.log 2>&1 ||
      { tail -40 configure.log >&2; exit 1; }
    make -j"$build_jobs" >make.log 2>&1 || { grep -m20 -B2 -A5 'rror' make.log >&2; exit 1; }
    make install >install.log 2>&1 || { tail -40 install.log >&2; exit 1; }
  )
  touch "$prefix/.complete"
  rm -rf "$work"
  echo "build-windows: built wxWidgets $version in $(($(date +%s) - start)) s"
fi
ln -sfn "$prefix" "$cache/wx-msw"

# --- ZIP and XML for the teacher's .xlsx and .ods sheets ---------------------
# zlib comes with libz-mingw-w64-dev; minizip and expat are built static from
# Debian's source packages of the versions the Linux build uses, and cached
# beside wxWidgets, the link "sheet-libs-msw" naming the build in use.
source_versions() { # source package -> the versions apt knows, newest first
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -rV | uniq
}
# The newest source whose files the mirror has (a security update's may
# lag behind its package list).
fetch_source() { # source package, in the current folder
  local version
  for version in $(source_versions "$1"); do
    apt-get source -q "$1=$version" && return 0
    rm -rf "./$1"[-_]*
  done
  return 1
}
minizip_versions=$(source_versions minizip)
expat_versions=$(source_versions expat)
if [[ -z $minizip_versions || -z $expat_versions ]]; then
  echo "build-windows: no source package minizip or expat is known to apt" >&2
  exit 1
fi
sheet_key=$(printf '%s\n' $minizip_versions $expat_versions "$("$cc" -dumpversion)" | sha256sum | cut -c1-12)
sheet_prefix=$cache/sheet-libs-$sheet_key
if [[ -f $sheet_prefix/.complete ]]; then
  echo "build-windows: using cached minizip and expat in $sheet_prefix"
else
  start=$(date +%s)
  work=$cache/sheet-work-$sheet_key
  rm -rf "$cache"/sheet-work-* "$sheet_prefix"
  mkdir -p "$work" "$sheet_prefix/include/minizip" "$sheet_prefix/lib"
  (cd "$work" && fetch_source minizip && fetch_source expat) >"$work/source.log" 2>&1 ||
    { tail -20 "$work/source.log" >&2; exit 1; }
  # minizip: its reading half, against MinGW's zlib.
  minizip_src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'minizip-*' | head -1)
  (
    cd "$minizip_src"
    "$cc" -O2 -c ioapi.c unzip.c
    "$host-ar" rcs "$sheet_prefix/lib/libminizip.a" ioapi.o unzip.o
    cp ioapi.h unzip.h crypt.h "$sheet_prefix/include/minizip/"
  ) >"$work/minizip.log" 2>&1 || { tail -20 "$work/minizip.log" >&2; exit 1; }
  # No document types: a sheet has none, and the reader refuses them.
  expat_src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'expat-*' | head -1)
  [[ -f $expat_src/CMakeLists.txt ]] || expat_src=$expat_src/expat
  cmake -S "$expat_src" -B "$work/expat-build" -DCMAKE_TOOLCHAIN_FILE="$repo_root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$sheet_prefix" -DEXPAT_SHARED_LIBS=OFF \
    -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF \
    -DEXPAT_BUILD_PKGCONFIG=OFF -DEXPAT_DTD=OFF >"$work/expat.log" 2>&1 &&
    cmake --build "$work/expat-build" -j"$build_jobs" >>"$work/expat.log" 2>&1 &&
    cmake --install "$work/expat-build" >>"$work/expat.log" 2>&1 || { tail -30 "$work/expat.log" >&2; exit 1; }
  touch "$sheet_prefix/.complete"
  rm -rf "$work"
  echo "build-windows: built minizip and expat in $(($(date +%s) - start)) s"
fi
ln -sfn "$sheet_prefix" "$cache/sheet-libs-msw"

if ((wx_only)); then
  exit 0
fi

# --- the program -------------------------------------------------------------
start=$(date +%s)
YORVEX_WX_ROOT=$prefix YORVEX_SHEET_LIBS_ROOT=$sheet_prefix build_preset windows
exe=$(find "$repo_root/build/windows" -name Yorvex.exe -not -path '*/CMakeFiles/*' -print -quit)
echo "build-windows: built $exe in $(($(date +%s) - start)) s"

# --- installer and portable zip ----------------------------------------------
# The files of the installed folder and of the zip, "source|name in the
# folder"; a program added to the build is one more line here. Names that end
# in .txt or .csv are texts for Notepad and Excel: UTF-8 with a byte order
# mark (without it Excel reads a CSV as the system's code page), CR LF.
package_files=(
  "$exe|Yorvex.exe"
  "$(dirname "$exe")/yorvex-wordlist.exe|yorvex-wordlist.exe"
  "$(dirname "$exe")/yorvex-teacher.exe|yorvex-teacher.exe"
  "data/aaa.dat|aaa.dat"
  "docs/wordlist-example.csv|wordlist-example.csv"
  "LICENSE|LICENSE.txt"
  "data/LICENSE.md|LICENSE-wordlist.txt"
  "data/CC-BY-SA-3.0.txt|CC-BY-SA-3.0.txt"
  "data/SCOWL-COPYRIGHT.txt|SCOWL-COPYRIGHT.txt"
)
# Only in the zip: the installed copy has its Start-menu entry instead.
zip_only_files=(
  "packaging/windows/README.txt|README.txt"
)

# The version and the names, as the build's CMake wrote them from project()
# and res/CMakeLists.txt.
# shellcheck source=/dev/null
source "$repo_root/build/windows/packaging/version.sh"
out=$(dirname "$exe")
stage=$repo_root/build/windows/package
rm -rf "$stage"
mkdir -p "$stage/files"

as_notepad_text() { # source -> stdout
  printf '\xEF\xBB\xBF'
  sed -e '1s/^\xEF\xBB\xBF//' -e 's/\r$//' -e 's/$/\r/' -e "s/@VERSION@/$version/g" "$1"
}
stage_file() { # "source|name"
  local source=${1%%|*} name=${1#*|}
  if [[ $name == *.txt || $name == *.csv ]]; then
    as_notepad_text "$source" >"$stage/files/$name"
  else
    cp "$source" "$stage/files/$name"
  fi
  echo "$name"
}

names=()
{
  echo "; The files of the installed folder, written by tools/build-windows.sh."
  echo "!macro YORVEX_FILES CALL"
  for entry in "${package_files[@]}"; do
    name=$(stage_file "$entry")
    names+=("$name")
    echo "  !insertmacro \${CALL} \"$name\""
  done
  echo "!macroend"
} >"$stage/files.nsh"

# The licence page: the program's licence, then the word list's notice, each
# paragraph on one line, since the page's narrow box wraps them itself.
as_paragraphs() { # file -> stdout
  awk '/^[[:space:]]*$/ { if (p != "") print p; print ""; p = ""; next }
       /^#/ { if (p != "") print p; print; p = ""; next }
       { sub(/^[[:space:]]+/, ""); p = (p == "") ? $0 : p " " $0 }
       END { if (p != "") print p }' "$1"
}
{
  as_paragraphs LICENSE
  printf '\n----------------------------------------\n\n'
  as_paragraphs data/LICENSE.md
} >"$stage/licence.md"
as_notepad_text "$stage/licence.md" >"$stage/licence.txt"

setup=$out/Yorvex-$version-setup.exe
rm -f "$setup"
makensis -V2 -INPUTCHARSET UTF8 -DSTAGE="$stage/files" -DPACKAGE="$stage" -DOUTDIR="$out" \
  -DVERSION="$version" -DPUBLISHER="$company" -DPRODUCT="$product" -DCOPYRIGHT="$copyright" \
  "$repo_root/packaging/windows/yorvex.nsi"
[[ -f $setup ]] || { echo "build-windows: makensis made no $setup" >&2; exit 1; }

for entry in "${zip_only_files[@]}"; do
  names+=("$(stage_file "$entry")")
done
zip=$out/Yorvex-$version-portable.zip
rm -f "$zip"
# The files at the zip's top: Windows' own "Extract All" makes the folder.
(cd "$stage/files" && zip -q -X -9 "$zip" "${names[@]}")
echo "build-windows: $(du -k "$setup" | cut -f1) KB $setup"
echo "build-windows: $(du -k "$zip" | cut -f1) KB $zip"
