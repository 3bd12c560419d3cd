#!/bin/sh
# The install step into a scratch prefix: the program, its desktop entry, its
# icon and the sequence file type, and a MIME database in which *.vxl and *.VXL
# files are Quenvar documents opened by the program.
# Usage: install_test.sh <build dir>
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

env -u DESTDIR cmake --install "$build" --prefix "$prefix" >/dev/null 2>"$prefix.log" || { cat "$prefix.log"; fail "install"; }
rm -f "$prefix.log"

share=$prefix/share
[ -x "$prefix/bin/quenvar" ] || fail "no program in bin"
desktop=$share/applications/quenvar.desktop
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$share/icons/hicolor/scalable/apps/quenvar.svg" ] || fail "no icon"
[ -f "$share/mime/packages/quenvar-vxl.xml" ] || fail "no MIME type"

grep -qx 'Exec=quenvar %f' "$desktop" || fail "desktop entry does not start the program"
grep -qx 'Icon=quenvar' "$desktop" || fail "desktop entry names another icon"
grep -qx 'MimeType=application/x-quenvar-vxl;' "$desktop" || fail "desktop entry does not take .vxl files"
# One main category of the menu specification, so menus list Quenvar once.
mains=$(sed -n 's/^Categories=//p' "$desktop" | tr ';' '\n' |
  grep -cxE 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' || true)
[ "$mains" = 1 ] || fail "desktop entry has $mains main categories"
if command -v desktop-file-validate >/dev/null; then
  report=$(desktop-file-validate "$desktop") || { echo "$report"; fail "invalid desktop entry"; }
  # Its hints (more than one main category among them) fail the entry too.
  [ -z "$report" ] || { echo "$report"; fail "desktop-file-validate reports hints"; }
fi

# The install refreshed the prefix's MIME database when the tool is there.
if command -v update-mime-database >/dev/null; then
  globs=$share/mime/globs2
  [ -f "$globs" ] || fail "MIME database not refreshed"
  grep -q ':application/x-quenvar-vxl:\*\.vxl' "$globs" || fail "*.vxl is not a Quenvar file"
  grep -q ':application/x-quenvar-vxl:\*\.VXL:cs' "$globs" || fail "*.VXL is not a Quenvar file"
  grep -qx 'application/x-quenvar-vxl:quenvar' "$share/mime/icons" || fail "the file type shows another icon"
fi
echo "installed and registered under $prefix"
