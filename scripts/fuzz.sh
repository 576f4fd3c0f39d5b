#!/usr/bin/env bash
# Runs one fuzz target for SECONDS from the files that the stand-in exports, plus the findings kept under
# tests/fuzz/findings/NAME. Usage: scripts/fuzz.sh NAME SECONDS  (TARVEX_BIN: the folder of the built programs;
# TARVEX_FUZZ_TIMEOUT: the seconds one input may take, 5 by default; TARVEX_FUZZ_KEEP: where findings are copied)
set -euo pipefail
name=$1
seconds=$2
root=$(dirname "$(readlink -f "$0")")/..
bin=${TARVEX_BIN:-$root/build/check/bin}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/tarvex-devserver" --export "$work/export" >/dev/null

corpus=$work/corpus
mkdir -p "$corpus"
case $name in
    design-database) cp "$work/export/_database.dat" "$corpus/" ;;
    design-grid) cp "$work/export/_databaseGrid.dat" "$corpus/" ;;
    locale-files) cp "$work/export/Locales/"*.csv "$corpus/" ;;
    rich-text) cat "$work/export/Locales/"*.csv | grep '<' | split -l 8 - "$corpus/lines-" || true ;;
    observer-messages | game-messages)
        # One message of each type, with a few payload bytes: the 16-bit length first.
        for type in $(seq 1 90); do printf "$(printf '\\x%02x\\x00\\x%02x\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00' 9 "$type")" > "$corpus/type-$type"; done ;;
    *) echo "unknown fuzz target '$name'" >&2; exit 2 ;;
esac
findings=$root/tests/fuzz/findings/$name
[[ -d $findings ]] && cp "$findings"/* "$corpus/" 2>/dev/null || true

export TARVEX_FUZZ_DATA=$work/export
# A finding is written into the work folder and printed; keep it under tests/fuzz/findings/NAME once mended.
"$bin/fuzz-$name" -max_total_time="$seconds" -timeout="${TARVEX_FUZZ_TIMEOUT:-5}" -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$work/" -print_final_stats=1 "$corpus" > "$work/output" 2>&1 && status=0 || status=$?
# The game's own fault reports come before the fuzzer's summary, which may bury them: show both.
grep -E "fault|error:" "$work/output" | grep -v "MakeForceDisposing" | tail -n 20 || true
tail -n 25 "$work/output"
# The coverage reached, from the fuzzer's last progress line (with the `fuzz` preset's counters).
grep -E '^#[0-9]+' "$work/output" | tail -n 1 || true
# Findings outlive the work folder, beside the built programs (TARVEX_FUZZ_KEEP: elsewhere).
keep=${TARVEX_FUZZ_KEEP:-$bin/../fuzz-findings}/$name
for artifact in "$work"/crash-* "$work"/timeout-* "$work"/oom-* "$work"/leak-*; do
    [[ -e $artifact ]] || continue
    mkdir -p "$keep"
    cp "$artifact" "$keep/"
    echo "finding: $keep/$(basename "$artifact") ($(od -An -tx1 -N64 "$artifact" | tr -d '\n'))"
done
exit "$status"
