#!/usr/bin/env bash
# Packs a build with CPack as scripts/package does and checks the Debian package's fields:
# its name, the project's version, the maintainer, and dependencies that dpkg-shlibdeps found
# (without them apt would install the editor without the Qt libraries it needs), that its
# files land under /usr, where the desktop looks for launchers, icons and types, that the
# packed program's --version and the changelog's latest entry name the package's version,
# and that lintian, Debian's own checker, finds no error and no warning in it.
#
# Usage: check-package.sh <cpack> <build folder> <version> <maintainer> <application id>
#                         <changelog>
set -euo pipefail
cpack=$1 build=$2 version=$3 maintainer=$4 id=$5 changelog=$6
here=$(dirname "$0")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack failed" >&2
    exit 1
fi
debs=("$work"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "FAIL: cpack made no single package: ${debs[*]}" >&2
    exit 1
fi
deb=${debs[0]}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
field() { dpkg-deb -f "$deb" "$1"; }

[ "$(basename "$deb")" = "cross-section-editor_${version}_$(dpkg --print-architecture).deb" ] ||
    fail "the package file is named $(basename "$deb")"
[ "$(field Package)" = cross-section-editor ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Maintainer)" = "$maintainer" ] || fail "Maintainer: $(field Maintainer)"
[ "$(field Section)" = graphics ] || fail "Section: $(field Section)"
[ "$(field Description | sed -n 2p)" != "" ] || fail "the description has no text beyond its summary"
depends=$(field Depends)
# The package names alone, one a line, without their versions.
sed 's/, */\n/g' <<<"$depends" | sed 's/[ (].*//' >"$work/depends"
# Debian 13 renamed some libraries for 64-bit time ("t64" after the name).
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -qxE "${library//+/\\+}(t64)?" "$work/depends" || fail "Depends lacks $library: '$depends'"
done

dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/files"
for path in ./usr/bin/cross-section-editor "./usr/share/applications/$id.desktop" \
    "./usr/share/mime/packages/$id.xml" "./usr/share/metainfo/$id.metainfo.xml" \
    ./usr/share/man/man1/cross-section-editor.1.gz \
    ./usr/share/doc/cross-section-editor/changelog.gz; do
    grep -qx "$path" "$work/files" || fail "the package lacks $path"
done

# The packed program says the package's version: both come from the same place.
dpkg-deb -x "$deb" "$work/root"
if [ -x "$work/root/usr/bin/cross-section-editor" ]; then
    said=$("$work/root/usr/bin/cross-section-editor" --version 2>&1) || fail "--version failed: $said"
    [ "$said" = "cross-section-editor $version" ] || fail "--version says '$said', the package $version"
fi

# A release names its version in the changelog first: a version raised in CMakeLists.txt
# without an entry there would ship a package whose changelog describes another version.
logged=$(dpkg-parsechangelog -l "$changelog" -S Version) || fail "dpkg-parsechangelog cannot read $changelog"
[ "$logged" = "$version" ] || fail "the changelog's latest entry is $logged, the package $version"
packed_log=$work/root/usr/share/doc/cross-section-editor/changelog.gz
if [ -f "$packed_log" ] && ! gzip -dc "$packed_log" | cmp -s - "$changelog"; then
    fail "the packed changelog is not $changelog"
fi

bash "$here/lint-package.sh" "$deb" || fail "lintian reports errors or warnings"

if [ "$failures" -ne 0 ]; then
    dpkg-deb -I "$deb" >&2
    cat "$work/files" >&2
    exit 1
fi
echo "packed and checked: $(basename "$deb"), Depends: $depends"
