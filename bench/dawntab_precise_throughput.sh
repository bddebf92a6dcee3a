#!/usr/bin/env bash
# dawntab_throughput.sh with the precise method (dawntab --precise).
# Usage: bench/dawntab_precise_throughput.sh BUILD_DIR [LINES]
exec "$(dirname "${BASH_SOURCE[0]}")/dawntab_throughput.sh" "${1:?usage: $0 BUILD_DIR [LINES]}" "${2:-1000000}" precise
