#!/usr/bin/env bash
# `cmake --install` of a build into a staging folder, as a packager runs it: every installed file
# in its place and valid for the tools that judge it.
# Usage: install-test.sh <build folder>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
source "$(dirname "$0")/validate.sh"

DESTDIR=$work/stage cmake --install "$build" --prefix /usr >"$work/install" ||
  fail "cmake --install failed: $(cat "$work/install")"
validate_tree "$work/stage"
