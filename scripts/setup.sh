#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with. Idempotent and quiet when
# everything is already there.
set -euo pipefail

packages=(
    build-essential cmake pkg-config clang libclang-rt-14-dev
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
    nlohmann-json3-dev zlib1g-dev libvorbis-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core fonts-wqy-microhei
    xvfb xauth xdotool librsvg2-bin groff-base
    desktop-file-utils appstream dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

install_cmd=(apt-get install -y -qq --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
    runner=()
elif command -v sudo >/dev/null 2>&1; then
    runner=(sudo)
else
    echo "setup: missing packages: ${missing[*]}" >&2
    echo "setup: run as root: apt-get update && ${install_cmd[*]}" >&2
    exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${runner[@]}" apt-get update -qq
"${runner[@]}" "${install_cmd[@]}" >/dev/null
