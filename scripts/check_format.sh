#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what .clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=${CLANG_FORMAT:-clang-format-19}
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' 2>/dev/null || find src devserver tests bench -name '*.cpp' -o -name '*.h')
if ! "$formatter" --dry-run --Werror "${files[@]}" 2>/tmp/format_check.$$; then
    grep -E '^[^ ]+: (error|warning):' /tmp/format_check.$$ | cut -d: -f1 | sort -u | sed 's/^/differs: /' >&2
    rm -f /tmp/format_check.$$
    echo "error: run scripts/format.sh to format these files" >&2
    exit 1
fi
rm -f /tmp/format_check.$$
