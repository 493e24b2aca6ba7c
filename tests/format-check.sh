#!/usr/bin/env bash
# Fails when a C++ file of the repository is not formatted as clang-format 14 formats it with the
# repository's .clang-format; names the files that drifted.
set -euo pipefail
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
drift=$(printf '%s\n' $files | xargs -n 50 clang-format-14 --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u)
if [ -n "$drift" ]; then
  echo "not formatted (run clang-format-14 -i on them):"
  printf '  %s\n' $drift
  exit 1
fi
echo "formatted: $(printf '%s\n' $files | wc -l) files"
