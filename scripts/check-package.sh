#!/usr/bin/env bash
# Checks a Debian package of Lexoria: its contents list against
# packaging/contents.txt, lintian (errors fail, warnings are listed), the
# desktop entry and the metainfo with their validators, stripped programs,
# and the unpacked programs answering --version.
#   scripts/check-package.sh lexoria_<version>_<arch>.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deb=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() { echo "check-package: $*" >&2; fail=1; }

# The files and links the package holds, without owners, sizes and dates.
dpkg-deb -c "$deb" | awk '{ sub(/^\.\//, "", $6); if ($6 != "") print $6 ($7 == "->" ? " -> " $8 : "") }' \
  | grep -v '/$' | sort >"$work/contents"
if ! diff -u "$root/packaging/contents.txt" "$work/contents"; then
  problem "the contents differ from packaging/contents.txt (- expected, + found)"
fi

# Dependencies computed from the programs.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libqt6core6 libqt6widgets6 libcurl4; do
  [[ $depends == *"$lib"* ]] || problem "Depends lacks $lib: $depends"
done

lintian --tag-display-limit 0 --display-info "$deb" >"$work/lintian" 2>&1 || true
sed 's/^/lintian: /' "$work/lintian"
if grep -q '^E:' "$work/lintian"; then
  problem "lintian reports errors"
fi

dpkg-deb -x "$deb" "$work/root"
desktop=$work/root/usr/share/applications/com.tovra.lexoria.desktop
metainfo=$work/root/usr/share/metainfo/com.tovra.lexoria.metainfo.xml
if [ -n "$(desktop-file-validate "$desktop" 2>&1)" ]; then
  desktop-file-validate "$desktop" || true
  problem "desktop-file-validate has something to say"
fi
appstreamcli validate --no-net --pedantic "$metainfo" || problem "the metainfo does not validate"

for program in lexoria lexoria-cli; do
  file -L "$work/root/usr/bin/$program" | grep -q ', stripped' || problem "$program is not stripped"
  version=$(LD_LIBRARY_PATH= "$work/root/usr/bin/$program" --version) \
    || problem "$program --version failed"
  [[ $version == "$program $(dpkg-deb -f "$deb" Version)" ]] \
    || problem "$program --version says '$version'"
done

[ $fail -eq 0 ] && echo "check-package: $(basename "$deb") passed"
exit $fail
