#!/usr/bin/env bash
# Installs what is missing, builds and starts Quenvar.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target quenvar
exec ./build/src/app/quenvar "$@"
