#!/usr/bin/env bash
# Checks the tracked C++ sources against .clang-format (clang-format 14).
#
#   scripts/check-format.sh         check every source except those listed in
#                                   scripts/format-pending.txt (not yet
#                                   reformatted); lists each file that drifts
#   scripts/check-format.sh --fix   reformat every source and empty the list
#   scripts/check-format.sh --pending
#                                   list every source that drifts as pending
#                                   (for work landed before the reformat)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
format=$(command -v clang-format-14 || command -v clang-format)
pending=scripts/format-pending.txt

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$format" -i "${sources[@]}"
  : >"$pending"
  echo "reformatted ${#sources[@]} files"
  exit 0
fi

if [ "${1:-}" = "--pending" ]; then
  {
    sed -n '/^#/p' "$pending"
    for file in "${sources[@]}"; do
      [ -f "$file" ] && ! "$format" --dry-run --Werror "$file" >/dev/null 2>&1 && echo "$file"
    done
  } >"$pending.new"
  mv "$pending.new" "$pending"
  echo "$(grep -vc '^#' "$pending") sources pending"
  exit 0
fi

drift=0
for file in "${sources[@]}"; do
  [ -f "$file" ] || continue
  grep -qxF "$file" "$pending" 2>/dev/null && continue
  if ! "$format" --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "$file: not as .clang-format has it (run: $format -i $file)" >&2
    drift=1
  fi
done
[ "$drift" -eq 0 ] && echo "format: clean"
exit "$drift"
