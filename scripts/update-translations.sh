#!/usr/bin/env bash
# Brings resources/lexoria_en.ts up to date with the German texts of the forms
# (resources/*.ui) and of the widget code: new texts come in unfinished, for
# a translator to fill in; texts no longer used are dropped.
#   scripts/update-translations.sh [TS_FILE]   (default: resources/lexoria_en.ts)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
ts=$(realpath "${1:-$root/resources/lexoria_en.ts}")
cd "$root"
"$lupdate" -silent -no-obsolete -locations none -source-language de_DE -target-language en_US \
  resources/*.ui app/ui platform/ui search/ui settings/ui -ts "$ts"
