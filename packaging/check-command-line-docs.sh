#!/usr/bin/env bash
# Checks that the program's --help, its manual page and README.md's section "From the
# command line" say what docs/command-line.txt says, the one place their texts are written:
# - --help item by item: the usage line's arguments, the description, every option with its
#   value and text, every argument (an option added in the code and not in the text, or a
#   text of Qt's own options that Qt words otherwise, shows up here);
# - README.md's section line by line (bring it up to date with the target readme-command-line);
# - the manual page as built for the package: man finds nothing to warn about in it, and set
#   as plain text it holds every paragraph (a paragraph that groff took for a request, or
#   lost to an escape, does not).
#
# Usage: check-command-line-docs.sh <cmake> <source folder> <program> <manual page>
set -euo pipefail
cmake=$1 root=$2 program=$3 manual=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

source_text=$root/docs/command-line.txt
if ! "$cmake" -DSOURCE="$source_text" -DHELP="$work/help.expected" \
    -DMARKDOWN="$work/readme.expected" -DTEXT="$work/paragraphs" \
    -P "$root/cmake/CommandLineDocs.cmake" >"$work/make.log" 2>&1; then
    cat "$work/make.log" >&2
    echo "FAIL: cmake/CommandLineDocs.cmake cannot read $source_text" >&2
    exit 1
fi

# --help, read back into the items the text gives it: the first line "Usage: <program>
# [options] <arguments>", the description up to an empty line, then the lists of options
# and of arguments, each item starting two spaces in and its text continued on lines
# indented further (Qt breaks lines at spaces only).
if ! "$program" --help >"$work/help.out" 2>"$work/help.err"; then
    cat "$work/help.err" >&2
    fail "$program --help failed"
fi
PROGRAM=$program awk '
    function flush() {
        if (kind != "") print kind ": " names ": " text
        kind = ""
    }
    NR == 1 {
        prefix = "Usage: " ENVIRON["PROGRAM"] " "
        if (index($0, prefix) == 1) print "usage: " substr($0, length(prefix) + 1)
        else print "unexpected: " $0
        state = "description"
        next
    }
    state == "description" && $0 == "" { state = ""; next }
    state == "description" { print "description: " $0; next }
    /^Options:$/ { flush(); state = "option"; next }
    /^Arguments:$/ { flush(); state = "argument"; next }
    $0 == "" { flush(); next }
    state != "" && /^  [^ ]/ {
        flush()
        kind = state
        line = substr($0, 3)
        gap = index(line, "  ")
        if (gap == 0) { names = line; text = "" }
        else { names = substr(line, 1, gap - 1); text = substr(line, gap); sub(/^ +/, "", text) }
        next
    }
    kind != "" && /^   +[^ ]/ {
        more = $0
        sub(/^ +/, "", more)
        text = text == "" ? more : text " " more
        next
    }
    { flush(); print "unexpected: " $0 }
    END { flush() }
' "$work/help.out" >"$work/help.actual"
if ! diff -u --label "docs/command-line.txt" --label "$(basename "$program") --help" \
    "$work/help.expected" "$work/help.actual" >&2; then
    fail "--help does not say what docs/command-line.txt says"
fi

# README.md's section, from its first marker line to its last.
readme=$root/README.md
awk '/^<!-- Made from docs\/command-line.txt/ { inside = 1 }
     inside { print }
     /^<!-- End of the text made from docs\/command-line.txt -->$/ { inside = 0 }' \
    "$readme" >"$work/readme.actual"
if ! diff -u --label "docs/command-line.txt" --label README.md \
    "$work/readme.expected" "$work/readme.actual" >&2; then
    fail "README.md's section \"From the command line\" is not the one docs/command-line.txt makes: run cmake --build <build folder> --target readme-command-line"
fi

# The manual page. man --warnings is the check lintian makes of a manual page.
if [ ! -f "$manual" ]; then
    fail "the manual page $manual is not built (target package_docs)"
else
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 >/dev/null) ||
        fail "man cannot set the manual page"
    [ -z "$warnings" ] || fail "man warns about the manual page: $warnings"
    # Lines wide enough for any paragraph, so that none is broken or hyphenated; runs of
    # spaces are made one, as the paragraphs' lines were joined.
    groff -man -Tascii -P-cbou -rLL=10000n "$manual" 2>&1 | sed 's/  */ /g' >"$work/manual.txt"
    while IFS= read -r paragraph; do
        grep -qF -- "$paragraph" "$work/manual.txt" || fail "the manual page lacks: $paragraph"
    done <"$work/paragraphs"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures difference(s) between docs/command-line.txt and what is made of it" >&2
    exit 1
fi
echo "--help, the manual page and README.md say what docs/command-line.txt says"
