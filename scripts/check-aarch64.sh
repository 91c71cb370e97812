#!/usr/bin/env bash
# Cross-builds the Qt-free vector code and its differential tests for aarch64
# (ASIMD vectors, unsigned char) and runs them under qemu-aarch64: the text
# must come out as on x86-64. Needs g++-aarch64-linux-gnu and qemu-user.
#
#   scripts/check-aarch64.sh BUILD      objects and the test program go to BUILD
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: scripts/check-aarch64.sh BUILD}
mkdir -p "$build"
build=$(cd "$build" && pwd)

# Sources and the tests of them, linked into one test program: each must
# build without Qt.
files=(
  import/TextMaker.cpp
  tests/import/text_maker_test.cpp
  record/ByteStops.cpp
  record/Utf8.cpp
  core/EscapeHtml.cpp
  core/EscapeLatex.cpp
  core/EscapePlain.cpp
  core/EscapeRtf.cpp
  core/EscapeTables.cpp
  core/EscapeWriter.cpp
  core/FieldEscaping.cpp
  core/StringRoom.cpp
  tests/core/byte_stops_test.cpp
  tests/core/escape_writer_test.cpp
)
# Options a file takes beyond the common ones, as its CMakeLists.txt gives them.
declare -A own=([core/StringRoom.cpp]=-std=c++2b)

gtest=/usr/src/googletest/googletest
cxx=(aarch64-linux-gnu-g++)
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
  cxx=(ccache aarch64-linux-gnu-g++)
fi
flags=(-std=c++20 -O2 -isystem "$gtest/include" -I"$root")
warnings=(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror)

# The objects compile side by side; any failure fails the check.
object() { "${cxx[@]}" "${flags[@]}" "${@:3}" -c "$1" -o "$2"; }
pids=()
object "$gtest/src/gtest-all.cc" "$build/gtest-all.o" -I"$gtest" &
pids+=($!)
object "$gtest/src/gtest_main.cc" "$build/gtest_main.o" &
pids+=($!)
objects=("$build/gtest-all.o" "$build/gtest_main.o")
for file in "${files[@]}"; do
  objects+=("$build/$(echo "${file%.cpp}" | tr / _).o")
  read -ra extra <<<"${own[$file]:-}"
  object "$root/$file" "${objects[-1]}" "${warnings[@]}" "${extra[@]}" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" -eq 0 ] || { echo "aarch64 build failed" >&2; exit 1; }
"${cxx[@]}" -static -pthread -o "$build/aarch64_tests" "${objects[@]}"
qemu-aarch64 "$build/aarch64_tests"
