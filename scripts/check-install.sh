#!/usr/bin/env bash
# Installs a Debian package of Lexoria into a clean Debian 12 root with
# apt-get, as a user would, runs the programs there, and removes the package
# again, checking that no file of it stays. Needs root and the Debian mirror;
# the clean root is made with debootstrap when ROOT does not exist yet.
#   scripts/check-install.sh lexoria_<version>_<arch>.deb [ROOT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deb=$(realpath "$1")
chroot_dir=${2:-/var/tmp/lexoria-debian12}
if [ ! -d "$chroot_dir" ]; then
  debootstrap --variant=minbase bookworm "$chroot_dir" http://deb.debian.org/debian
fi
# Each run starts from the clean root: the copy is thrown away afterwards.
work=$(mktemp -d /var/tmp/lexoria-install.XXXXXX)
cleanup() {
  umount "$work/proc" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp -a "$chroot_dir/." "$work/"
mount -t proc proc "$work/proc"
cp "$deb" "$work/tmp/"
cp "$root/tests/data/medline/"*.txt "$work/tmp/" 2>/dev/null || true
cp /etc/resolv.conf "$work/etc/resolv.conf"
name=$(basename "$deb")

in_root() { chroot "$work" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$name" >/dev/null
in_root dpkg -L lexoria | sort >"$work/tmp/files"
echo "installed: $(wc -l <"$work/tmp/files") paths"
in_root lexoria-cli --version
in_root lexoria --version
sample=$(cd "$work/tmp" && ls ./*.txt | head -n 1)
in_root lexoria-cli show --medline "/tmp/${sample#./}" | head -n 3
for file in /usr/share/applications/com.tovra.lexoria.desktop \
  /usr/share/metainfo/com.tovra.lexoria.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/com.tovra.lexoria.svg \
  /usr/share/man/man1/lexoria-cli.1.gz /usr/share/bash-completion/completions/lexoria-cli; do
  [ -e "$work$file" ] || { echo "missing after installing: $file" >&2; exit 1; }
done
in_root env QT_QPA_PLATFORM=offscreen timeout 5 lexoria >/dev/null 2>&1 && status=0 || status=$?
# The window stays open until the timeout ends it (124); anything else is a failed start.
[ "$status" -eq 124 ] || { echo "lexoria did not start (status $status)" >&2; exit 1; }
echo "lexoria starts (offscreen)"

in_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq lexoria >/dev/null
left=""
while read -r path; do
  [ -f "$work$path" ] || [ -L "$work$path" ] && left+="$path"$'\n'
done <"$work/tmp/files"
if [ -n "$left" ]; then
  printf 'left after removing:\n%s' "$left" >&2
  exit 1
fi
echo "check-install: $name installs, runs and removes cleanly on Debian 12"
