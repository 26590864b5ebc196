#!/usr/bin/env bash
# Installs the missing Debian packages, then configures and builds into build/.
# Sourced by ./run and ./test.
set -euo pipefail

FERRANOX_PACKAGES=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev libgl-dev
  libsqlite3-dev libpugixml-dev libcurl4-openssl-dev libzip-dev
  liblog4cpp5-dev libboost-regex-dev zlib1g-dev libsodium-dev
  desktop-file-utils dpkg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxslt1-dev
  iputils-ping traceroute openssh-client
  libsnmp-dev snmpd
)

ferranox_install_packages() {
  local missing=()
  local p
  for p in "${FERRANOX_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Run as root:"
    echo "  apt-get update && apt-get install -y ${missing[*]}"
    exit 1
  fi
}

ferranox_build() {
  local type="${FERRANOX_BUILD_TYPE:-Debug}"
  local dir="${FERRANOX_BUILD_DIR:-build}"
  local launcher=()
  # ccache, where the machine has it, keeps repeated builds of the tree short.
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  fi
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${launcher[@]}" >/dev/null
  cmake --build "$dir" --parallel "${FERRANOX_JOBS:-$(nproc)}"
}
