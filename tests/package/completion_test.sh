#!/usr/bin/env bash
# Completes lexoria-cli command lines with the shipped bash completion and
# the built program, and compares the offered words.
#   completion_test.sh COMPLETION_FILE BIN_DIR
set -uo pipefail
source /usr/share/bash-completion/bash_completion
source "$1"
PATH="$2:$PATH"
fail=0

# complete WORDS... EXPECTED: completes the last word of WORDS.
check() {
    local expected=${!#}
    COMP_WORDS=("${@:1:$#-1}")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _lexoria_cli lexoria-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' ')
    if [[ $got != "$expected" ]]; then
        echo "FAIL: '${COMP_WORDS[*]}' offers '$got', expected '$expected'"
        fail=1
    fi
}

check lexoria-cli "" "check-template convert search settings show"
check lexoria-cli s "search settings show"
check lexoria-cli --v "--version"
check lexoria-cli convert --t "--target --template"
check lexoria-cli show --medline a.txt --s "--separator --summary"
check lexoria-cli search --tsv --y "--year"
check lexoria-cli check-template x.sty --format c "csv"
check lexoria-cli settings --set Comm "Command CommandSearch CommandURL"
check lexoria-cli settings --r "--reset-schema"
[ $fail -eq 0 ] && echo "completion: all offered words as expected"
exit $fail
