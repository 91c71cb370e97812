#!/usr/bin/env bash
# Runs clang-tidy 14 (.clang-tidy) on the lines of the C++ sources that
# changed since BASE, with the compile commands of BUILD; fails on a finding.
#
#   scripts/check-tidy.sh BUILD [BASE]   BASE defaults to $LEXORIA_TIDY_BASE,
#                                        else HEAD~1 (the last change)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=$(cd "${1:?usage: scripts/check-tidy.sh BUILD [BASE]}" && pwd)
base=${2:-${LEXORIA_TIDY_BASE:-HEAD~1}}
tidy_diff=$(command -v clang-tidy-diff-14.py || command -v clang-tidy-diff)

if ! git rev-parse -q --verify "$base^{commit}" >/dev/null; then
  echo "tidy: no base $base to compare with; nothing checked"
  exit 0
fi
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json" >&2; exit 1; }

# Sources made by the build (Qt's generated files) are not ours to check.
out=$(git diff -U0 "$base" -- '*.cpp' |
  "$tidy_diff" -p1 -path "$build" -iregex '.*\.cpp' -j "$(nproc)" -quiet \
    -clang-tidy-binary "$(command -v clang-tidy-14 || command -v clang-tidy)" 2>&1) || status=$?
if grep -qE '(warning|error): ' <<<"$out"; then
  echo "$out" >&2
  exit 1
fi
[ "${status:-0}" -eq 0 ] || { echo "$out" >&2; exit "${status}"; }
echo "tidy: no findings in the changes since $base"
