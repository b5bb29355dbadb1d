#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
set -euo pipefail

# libclang-rt-14-dev: libFuzzer and the sanitizer runtimes of clang (the fuzz preset); tmux:
# the lobby shell's terminal test (completion at a real prompt); libprotobuf-dev and
# protobuf-compiler: the codec benchmark's side-by-side protobuf figures; libicu-dev: the
# server's name keys (NFKC case folding); tshark: the protocol dissector's test (reads a
# capture the test writes; it captures nothing, so no capture rights are asked for);
# libcpp-httplib-dev: the lobby's web view; chromium: the web view's browser test (driven by
# npm's playwright-core, installed below); ninja-build: the presets' generator; mold: the
# linker the build picks when it is there (cmake/OrbitLinker.cmake).
packages=(cmake ninja-build mold g++ make clang libclang-rt-14-dev libgtest-dev libgmock-dev
          libbenchmark-dev nlohmann-json3-dev libsqlite3-dev libasio-dev libreadline-dev
          libsodium-dev tmux libprotobuf-dev protobuf-compiler libicu-dev pkg-config tshark
          libcpp-httplib-dev chromium)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js and npm for the browser test's driver, when the machine has none of its own.
command -v npm >/dev/null || missing+=(nodejs npm)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  # wireshark-common asks whether non-root users may capture: no (the tests only read files).
  echo "wireshark-common wireshark-common/install-setuid boolean false" | $sudo debconf-set-selections
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser test's driver, at the version tests/web/package-lock.json names (it fetches no
# browser: it drives Debian's chromium).
web="$(dirname "$0")/../tests/web"
if [ ! -f "$web/node_modules/playwright-core/package.json" ]; then
  npm ci --prefix "$web" --no-audit --no-fund
fi
