#!/usr/bin/env bash
# Fails when a file includes a layer that its own layer may not know.
set -euo pipefail
cd "$(dirname "$0")/.."

layers='engine|data|client|services|widgets|battle|economy|menu|tutorial|app|devserver|tests'
below_screens='engine|data|client|services|widgets'
declare -A allowed=(
    [src/engine]='engine'
    [src/data]='engine|data'
    [src/client]='engine|data|client'
    [src/services]='engine|data|client|services'
    [src/widgets]="$below_screens"
    [src/battle]="$below_screens|battle"
    [src/economy]="$below_screens|economy"
    [src/menu]="$below_screens|economy|menu"
    [src/tutorial]="$below_screens|battle|economy|menu|tutorial"
    [src/app]="$below_screens|battle|economy|menu|tutorial|app"
    [devserver]='devserver|data|engine/(core|ecs|net|platform)'
)

status=0
for folder in "${!allowed[@]}"; do
    [[ -d $folder ]] || continue
    if grep -rnE --include='*.h' --include='*.cpp' "^#include \"($layers|\.\.)/" "$folder" |
        grep -vE "#include \"(${allowed[$folder]})/"; then
        echo "error: $folder may not include the files above" >&2
        status=1
    fi
done
exit $status
