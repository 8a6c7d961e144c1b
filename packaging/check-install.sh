#!/usr/bin/env bash
# Installs a build into a scratch folder the way the package does (prefix /usr, DESTDIR) and
# checks what lands there: the file list, the launcher and the metainfo with the desktop's
# own validators, the icon's pixel sizes, and the file type with the MIME database tool, on
# its own and beside the system's types, where C# sources must keep their *.cs files.
#
# Usage: check-install.sh <cmake> <build folder> <application id>
set -euo pipefail
cmake=$1 build=$2 id=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dest=$work/root

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

if ! DESTDIR=$dest "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install failed" >&2
    exit 1
fi

# Every file, and nothing else: what is not listed here would be left out of this check, and
# what is listed but missing breaks the launcher, the menu or the file type.
sizes=(16 24 32 48 64 128 256)
{
    echo /usr/bin/cross-section-editor
    echo "/usr/share/applications/$id.desktop"
    echo /usr/share/doc/cross-section-editor/changelog.gz
    echo /usr/share/doc/cross-section-editor/copyright
    echo /usr/share/man/man1/cross-section-editor.1.gz
    for size in "${sizes[@]}"; do
        echo "/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
    echo "/usr/share/icons/hicolor/scalable/apps/$id.svg"
    echo "/usr/share/metainfo/$id.metainfo.xml"
    echo "/usr/share/mime/packages/$id.xml"
} | sort >"$work/expected"
(cd "$dest" && find . ! -type d | sed 's/^\.//' | sort) >"$work/installed"
if ! diff -u --label expected --label installed "$work/expected" "$work/installed" >&2; then
    fail "the installed files are not the expected ones"
fi
[ -x "$dest/usr/bin/cross-section-editor" ] || fail "the program is not executable"

# A PNG's size is in its header: eight bytes of signature, then the IHDR chunk's length and
# type, then width and height as 32-bit big-endian numbers.
png_size() {
    local b
    read -r -a b < <(od -An -v -tu1 -N24 "$1" | tr -s ' \n' '  ')
    [ "${b[*]:0:8}" = "137 80 78 71 13 10 26 10" ] || { echo "not a PNG"; return; }
    echo "$(((b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19]))x$(((b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23]))"
}
for size in "${sizes[@]}"; do
    png=$dest/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$png" ] || continue
    got=$(png_size "$png")
    [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
done

# The file type: the type name comes from the installed XML, and the launcher and the
# metainfo must name that type and no other.
mime_xml=$dest/usr/share/mime/packages/$id.xml
mime_types=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime_xml" 2>/dev/null || true)
[ "$(printf '%s\n' "$mime_types" | grep -c .)" = 1 ] || fail "the MIME XML defines other than one type: $mime_types"
type=$(printf '%s\n' "$mime_types" | head -n 1)

# The launcher.
desktop=$dest/usr/share/applications/$id.desktop
if [ -f "$desktop" ]; then
    if ! out=$(desktop-file-validate "$desktop" 2>&1); then
        fail "desktop-file-validate rejects the launcher"
    elif grep -qE '(error|warning): ' <<<"$out"; then
        fail "desktop-file-validate warns about the launcher"
    fi
    [ -n "$out" ] && echo "$out" >&2

    key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
    exec_line=$(key Exec)
    program=${exec_line%% *}
    [ -x "$dest/usr/bin/$program" ] || fail "the launcher runs '$program', which is not installed in /usr/bin"
    # The file manager puts the chosen file where %f stands.
    [[ " $exec_line " == *" %f "* ]] || fail "the launcher does not pass the chosen file: Exec=$exec_line"
    icon=$(key Icon)
    [ -f "$dest/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
        fail "the launcher's icon '$icon' is not installed"
    # Our type only: listing text/x-csharp would offer the editor as a program for C# sources.
    [ "$(key MimeType)" = "$type;" ] || fail "the launcher lists MimeType=$(key MimeType), not $type;"
fi

# The metainfo, on its own and against the installed tree (its launchable must be there).
metainfo=$dest/usr/share/metainfo/$id.metainfo.xml
if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" >&2 || fail "appstreamcli validate rejects the metainfo"
    appstreamcli validate-tree --no-net "$dest" >&2 || fail "appstreamcli validate-tree rejects the installed tree"
    grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
    grep -q "<mediatype>$type</mediatype>" "$metainfo" || fail "the metainfo does not provide $type"
    grep -q "<binary>cross-section-editor</binary>" "$metainfo" || fail "the metainfo does not provide the program"
fi

# Builds a MIME database in <share>/mime from the given package files. The folder is put on
# XDG_DATA_DIRS so that the tool has nothing to say but problems with the files (it does not
# fail on a file it cannot read, it only says so).
mime_database() {
    local share=$1
    shift
    mkdir -p "$share/mime/packages"
    cp "$@" "$share/mime/packages/"
    if ! XDG_DATA_HOME=$share XDG_DATA_DIRS=$share update-mime-database "$share/mime" \
        >"$share/update.log" 2>&1 || [ -s "$share/update.log" ]; then
        fail "update-mime-database: $(cat "$share/update.log")"
    fi
}
# The types a database gives *.cs files, as "weight type", highest weight first: the desktop
# takes the type of the highest weight.
cs_globs() {
    sed -n 's/^\([0-9]*\):\([^:]*\):\*\.cs$/\1 \2/p' "$1/mime/globs2" | sort -k1,1nr
}

if [ -f "$mime_xml" ]; then
    mime_database "$work/ours" "$mime_xml"
    ours=$(cs_globs "$work/ours")
    [ "$ours" != "" ] && [ "$(head -n 1 <<<"$ours" | cut -d' ' -f2)" = "$type" ] ||
        fail "on its own, the MIME XML gives *.cs files no type of its own: '$ours'"
    grep -q "^$type text/plain$" "$work/ours/mime/subclasses" ||
        fail "$type is not a kind of text/plain, so text editors are not offered for it"
    # A cross section's first line is free text: no content rule could tell it from C#.
    if grep -aq "$type" "$work/ours/mime/magic"; then
        fail "$type has a content rule, but nothing in a cross section tells it from C#"
    fi

    # Beside the system's types C# must keep *.cs, or C# sources would open in the editor.
    system=/usr/share/mime/packages/freedesktop.org.xml
    if [ ! -f "$system" ]; then
        fail "$system is missing (Debian package shared-mime-info)"
    else
        mime_database "$work/both" "$system" "$mime_xml"
        both=$(cs_globs "$work/both")
        winner=$(head -n 1 <<<"$both")
        grep -q " $type$" <<<"$both" || fail "beside the system's types, $type lost its *.cs glob"
        [ "${winner#* }" = text/x-csharp ] ||
            fail "*.cs goes to ${winner#* }, not to C#: $(tr '\n' ',' <<<"$both")"
        [ "$(sed -n 2p <<<"$both" | cut -d' ' -f1)" != "${winner%% *}" ] ||
            fail "*.cs has two types of the top weight, so the desktop guesses: $(tr '\n' ',' <<<"$both")"
    fi
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s) with the installed files" >&2
    exit 1
fi
echo "installed and checked: $(wc -l <"$work/installed") files"
