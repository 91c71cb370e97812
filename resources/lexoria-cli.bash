# Bash completion for lexoria-cli. The commands and their options are read
# from the program's own --help, so they stay in step with the program.

_lexoria_cli()
{
    local cur prev words cword
    _init_completion || return

    local command="" word
    for word in "${words[@]:1:cword-1}"; do
        case $word in
            -*) ;;
            *) command=$word; break ;;
        esac
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--help --version' -- "$cur"))
        else
            local commands
            commands=$("$1" --help 2>/dev/null |
                sed -n '/^Commands:/,/^$/s/^  \([a-z-]*\) .*/\1/p')
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return
    fi

    case $prev in
        --medline | --summary | --target)
            _filedir
            return
            ;;
        --template)
            _filedir sty
            return
            ;;
        --format)
            COMPREPLY=($(compgen -W 'bibtex html csv rtf text' -- "$cur"))
            return
            ;;
        --set)
            local keys
            keys=$("$1" settings 2>/dev/null | sed -n 's|^[A-Za-z]*/\([A-Za-z]*\)\t.*|\1|p')
            COMPREPLY=($(compgen -W "$keys" -- "$cur"))
            return
            ;;
        --pmid | --separator | --author | --title | --journal | --year | --volume | --issue | \
            --page)
            return
            ;;
    esac

    if [[ $cur == -* ]]; then
        local options
        options=$("$1" "$command" --help 2>/dev/null | grep -o -- '--[a-z][a-z-]*' | sort -u)
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ $command == check-template ]]; then
        _filedir sty
    fi
}
complete -F _lexoria_cli lexoria-cli
