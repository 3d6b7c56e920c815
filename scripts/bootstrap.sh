#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need. Idempotent: only packages
# that are not installed yet are fetched. Runs as root, or through sudo otherwise.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-dev clang-format
  libsdl2-dev libimgui-dev libglu1-mesa-dev libgl-dev mesa-utils libgl1-mesa-dri
  libbullet-dev libglm-dev nlohmann-json3-dev libfmt-dev libicu-dev libsqlite3-dev
  libcli11-dev libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
  mono-mcs mono-runtime
  xvfb xauth jq
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "bootstrap: installing ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
