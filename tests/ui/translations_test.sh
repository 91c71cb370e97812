#!/usr/bin/env bash
# Every German text of the forms and the widget code has its English
# translation: bringing a copy of the translation file up to date with the
# sources leaves no text unfinished.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/resources/lexoria_en.ts" "$work/copy.ts"
"$root/scripts/update-translations.sh" "$work/copy.ts"
missing=$(grep -B2 'type="unfinished"' "$work/copy.ts" | sed -n 's|.*<source>\(.*\)</source>|\1|p' || true)
if [ -n "$missing" ]; then
  echo "Texts without their English translation in resources/lexoria_en.ts"
  echo "(scripts/update-translations.sh adds them for filling in):"
  echo "$missing"
  exit 1
fi
echo "translations: every text has its English version"
