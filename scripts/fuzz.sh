#!/usr/bin/env bash
# Runs every fuzz target of a build (scripts/build.sh build-asan
# -DCMAKE_CXX_COMPILER=clang++ -DLEXORIA_BUILD_FUZZ=ON ...) for SECONDS each,
# as many at a time as there are cores, seeded with the kept corpus in
# fuzz/corpus/<target>. What a run finds stays in BUILD/corpus-<target>.
#
#   scripts/fuzz.sh BUILD [SECONDS]     fuzz (default 60 s per target)
#   scripts/fuzz.sh --merge BUILD       fold the finds into the kept corpus,
#                                       minimised (libFuzzer's -merge=1)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

merge=false
if [ "${1:-}" = "--merge" ]; then
  merge=true
  shift
fi
build=$(cd "${1:?usage: scripts/fuzz.sh [--merge] BUILD [SECONDS]}" && pwd)
seconds=${2:-60}

targets=()
for target in "$build"/bin/*_fuzz; do
  [ -x "$target" ] && targets+=("$(basename "$target")")
done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $build/bin" >&2; exit 1; }

fuzz_one() {
  local name=$1 kept="$root/fuzz/corpus/$1" found="$build/corpus-$1"
  mkdir -p "$kept" "$found"
  # New inputs go to the first folder; the kept corpus is only read.
  if "$build/bin/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
      -print_final_stats=1 "$found" "$kept" >"$build/$name.log" 2>&1; then
    echo "$name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/$name.log" |
      grep -o '[0-9]*$') runs, no crash"
  else
    echo "$name FAILED; the end of its log:" >&2
    tail -n 60 "$build/$name.log" >&2
    return 1
  fi
}

merge_one() {
  local name=$1 kept="$root/fuzz/corpus/$1" found="$build/corpus-$1"
  local merged="$build/merged-$1"
  rm -rf "$merged" && mkdir -p "$merged" "$kept" "$found"
  "$build/bin/$name" -merge=1 "$merged" "$kept" "$found" >"$build/$name.merge.log" 2>&1
  rm -rf "$kept" && mv "$merged" "$kept"
  echo "$name: $(find "$kept" -type f | wc -l) inputs kept"
}

export -f fuzz_one merge_one
export root build seconds
if $merge; then
  for name in "${targets[@]}"; do merge_one "$name"; done
else
  printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'fuzz_one "$1"' _ {}
fi
