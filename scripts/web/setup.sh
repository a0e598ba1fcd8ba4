#!/usr/bin/env bash
# Installs what the browser build needs from Debian: Emscripten, Chromium for the browser tests,
# fonttools to cut the fonts the page ships, pngquant to squeeze its pictures, and a source entry
# beside each of the machine's Debian package entries, so that `apt-get source` fetches the
# libraries the game links. Idempotent and quiet when everything is there.
set -euo pipefail

packages=(emscripten chromium dpkg-dev fonttools pngquant)
# Ours: written once, from the machine's own entries, and left alone after that.
source_list=/etc/apt/sources.list.d/slidepuzzle-web-src.sources

if [ "$(id -u)" -eq 0 ]; then
    runner=()
elif command -v sudo >/dev/null 2>&1; then
    runner=(sudo)
else
    runner=(missing-root)
fi
as_root() {
    if [ "${runner[0]:-}" = missing-root ]; then
        echo "web setup: run as root: $*" >&2
        exit 1
    fi
    "${runner[@]}" "$@"
}

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")

# Debian's own entries (suites of this release: bookworm, bookworm-updates, bookworm-security),
# from one-line lists and deb822 files alike, as deb822 stanzas of type deb-src.
source_stanzas() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        awk -v codename="$codename" '
            $1 == "deb" {
                options = ""; i = 2
                if ($2 ~ /^\[/) {
                    while (i <= NF) { options = options " " $i; if ($i ~ /\]$/) { i++; break }; i++ }
                }
                uri = $i; suite = $(i + 1); components = ""
                for (j = i + 2; j <= NF && $j !~ /^#/; j++) components = components " " $j
                if (suite !~ "^" codename "([-/]|$)") next
                signed = ""
                if (match(options, /signed-by=[^] ]+/)) signed = substr(options, RSTART + 10, RLENGTH - 10)
                printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:%s\n", uri, suite, components
                if (signed != "") printf "Signed-By: %s\n", signed
                printf "\n"
            }' "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && [ "$file" != "$source_list" ] || continue
        awk -v codename="$codename" '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && enabled != "no" && suites != "") {
                    printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", uris, suites, components
                    if (signed != "") printf "Signed-By: %s\n", signed
                    printf "\n"
                }
                types = uris = suites = components = signed = enabled = ""
            }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            {
                key = tolower($1); sub(/:$/, "", key)
                value = $0; sub(/^[^:]*:[ \t]*/, "", value)
                if (key == "types") types = value
                else if (key == "uris") uris = value
                else if (key == "components") components = value
                else if (key == "signed-by") signed = value
                else if (key == "enabled") enabled = tolower(value)
                else if (key == "suites") {
                    n = split(value, list, /[ \t]+/); suites = ""
                    for (k = 1; k <= n; k++)
                        if (list[k] ~ "^" codename "([-/]|$)") suites = suites (suites == "" ? "" : " ") list[k]
                }
            }
            END { flush() }' "$file"
    done
}

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

update=false
if [ ! -f "$source_list" ]; then
    stanzas=$(source_stanzas)
    if [ -z "$stanzas" ]; then
        echo "web setup: no Debian $codename entry in the apt sources to add a source entry beside" >&2
        exit 1
    fi
    echo "web setup: adding source entries for $codename ($source_list)"
    printf '%s\n' "$stanzas" | as_root tee "$source_list" >/dev/null
    update=true
fi
[ ${#missing[@]} -gt 0 ] && update=true

export DEBIAN_FRONTEND=noninteractive
if $update; then
    as_root apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "web setup: installing ${missing[*]}"
    as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
