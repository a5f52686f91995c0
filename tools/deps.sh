#!/bin/sh
# Installs what the build and the tests need. Arguments: the Debian package names. Where dpkg and
# apt-get are there, the missing packages are installed; elsewhere nothing is installed and the
# missing pieces are named by their usual names, so the user's own package manager can fetch them.
set -u
if command -v dpkg >/dev/null 2>&1 && command -v apt-get >/dev/null 2>&1; then
  missing=""
  for p in "$@"; do dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"; done
  [ -z "$missing" ] && exit 0
  echo "installing:$missing"
  SUDO=$([ "$(id -u)" = 0 ] || echo sudo)
  $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
  exit
fi

# usual name, then how to find it: a command, or a pkg-config module
missing=""
while read -r name kind what; do
  case $kind in
    cmd) command -v "$what" >/dev/null 2>&1 ;;
    pc) command -v pkg-config >/dev/null 2>&1 && pkg-config --exists "$what" ;;
  esac || missing="$missing, $name"
done <<'LIST'
cmake cmd cmake
make cmd make
a-C++20-compiler cmd c++
pkg-config cmd pkg-config
googletest pc gtest
googlemock pc gmock
google-benchmark pc benchmark
libvterm pc vterm
inih pc inih
zstd pc libzstd
tmux cmd tmux
cmark cmd cmark
python3 cmd python3
LIST
if [ -n "$missing" ]; then
  echo "no dpkg here, so nothing is installed; missing (by their usual names): ${missing#, }" >&2
  echo "the program needs cmake, make, a C++20 compiler, pkg-config, inih and zstd; the tests the rest" >&2
else
  echo "no dpkg here; everything the build and the tests need is there"
fi
exit 0
