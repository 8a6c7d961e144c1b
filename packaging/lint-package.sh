#!/usr/bin/env bash
# Checks a Debian package with lintian, Debian's own checker, and fails on any error or
# warning it reports. Its notes (I:) are printed too, for the reader, but do not fail.
# lintian says on standard error that it would rather not run as root; that line alone is
# left out, since it is about the machine and not about the package.
#
# Usage: lint-package.sh <package.deb>
set -euo pipefail
deb=$1

command -v lintian >/dev/null || { echo "FAIL: lintian is not installed (scripts/install-deps installs it)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" \
    >"$work/tags" 2>"$work/errors" || status=$?
grep -vxF "running with root privileges is not recommended!" "$work/errors" >&2 || true
cat "$work/tags" >&2
if [ "$status" -ne 0 ] || grep -q '^[EW]: ' "$work/tags"; then
    echo "FAIL: lintian rejects $(basename "$deb") (exit status $status)" >&2
    exit 1
fi
echo "lintian: no error and no warning for $(basename "$deb")" >&2
