#!/usr/bin/env bash
# Formats every tracked C++ file in place with .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | xargs "${CLANG_FORMAT:-clang-format-19}" -i
