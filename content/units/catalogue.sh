#!/usr/bin/env bash
# Writes content/catalogue/roster.yaml from the files of content/units, content/sounds/units and content/portraits.
set -euo pipefail
cd "$(dirname "$0")/.."
{
    echo "# The unit models, their animators, clips and sounds, and the card portraits."
    echo "# Written by content/units/catalogue.sh from the files present: run it after adding one."
    if [[ -f units/lineup.yaml ]]; then
        echo "scenes:"
        echo "  Units/Lineup: units/lineup.yaml"
        echo "  Units/Portraits: units/portraits.yaml"
    fi
    echo "data:"
    for file in units/models/*.yaml; do
        name=$(basename "$file" .yaml)
        labels="models, units"
        [[ $name == Snare ]] && labels="models, traps"  # lies flat: not of a unit's height
        echo "  models/units/$name: {file: $file, labels: [$labels]}"
    done
    for file in units/animators/*.yaml; do echo "  units/animator_$(basename "$file" .yaml): $file"; done
    for file in units/clips/*.yaml; do echo "  units/clips/$(basename "$file" .yaml): $file"; done
    for file in sounds/units/*.yaml; do echo "  sounds/units/$(basename "$file" .yaml): {file: $file, labels: [sounds]}"; done
    if [[ -f portraits/portraits.yaml ]]; then echo "  portraits: portraits/portraits.yaml"; fi
} > catalogue/roster.yaml
