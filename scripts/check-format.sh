#!/usr/bin/env bash
# Checks the tracked C++ sources against .clang-format (clang-format 14).
#
#   scripts/check-format.sh         check every source; lists each file that drifts
#   scripts/check-format.sh --fix   reformat every source
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
format=$(command -v clang-format-14 || command -v clang-format)

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$format" -i "${sources[@]}"
  echo "reformatted ${#sources[@]} files"
  exit 0
fi

drift=0
for file in "${sources[@]}"; do
  [ -f "$file" ] || continue
  if ! "$format" --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "$file: not as .clang-format has it (run: $format -i $file)" >&2
    drift=1
  fi
done
[ "$drift" -eq 0 ] && echo "format: clean"
exit "$drift"
