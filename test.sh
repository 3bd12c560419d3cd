#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   ./test.sh          the normal build
#   ./test.sh asan     the same suite under AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
preset="${1:-default}"
jobs="$(nproc)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
