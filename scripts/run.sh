#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh"
build="${MIREVAL_BUILD_DIR:-$root/build}"
# The texture files beside the program (complete files are skipped).
"$build/tools/texgen/texgen" --out "$build/app/textures"
exec "$build/app/mireval" "$@"
