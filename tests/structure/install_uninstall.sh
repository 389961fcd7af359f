#!/usr/bin/env bash
# make install puts the four programs, fairlog and the manual pages below its prefix,
# and make uninstall takes away exactly those and nothing else.
# Usage: install_uninstall.sh BUILD_DIR
set -u
build=$1
root=$(mktemp -d /tmp/fairlog-install-XXXXXX)
# cmake --install writes the build's install_manifest.txt; the one of a real
# make install is put back.
manifest=$build/install_manifest.txt
[ -f "$manifest" ] && cp -p "$manifest" "$root/manifest"
restore() {
  if [ -f "$root/manifest" ]; then cp -p "$root/manifest" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$root"
}
trap restore EXIT
prefix=$root/usr/local
status=0
mkdir -p "$prefix/bin" && echo keep >"$prefix/bin/other-program"
DESTDIR=$root/stage cmake --install "$build" --prefix /usr/local >/dev/null || exit 1
cp -a "$root/stage/usr/local/." "$prefix/"
for f in bin/Scorbox1 bin/Scorprn1 bin/Scorsrt1 bin/Scordoc1 bin/Scorrnd1 share/man/man1/Scorbox1.1 share/man/man1/Scorprn1.1 \
         share/man/man1/Scorsrt1.1 share/man/man1/Scordoc1.1 share/man/man1/Scorrnd1.1 share/man/man5/fairlog-league.5 \
         bin/fairlog share/man/man1/fairlog.1; do
  [ -f "$prefix/$f" ] || { echo "make install did not put $f in place"; status=1; }
done
MANPATH=$prefix/share/man man -w fairlog-league >/dev/null 2>&1 || { echo "man does not find fairlog-league(5)"; status=1; }
cmake -DPREFIX="$prefix" -P "$build/uninstall.cmake" >/dev/null || exit 1
left=$(cd "$prefix" && find . -type f | sort)
if [ "$left" != "./bin/other-program" ]; then
  echo "make uninstall left or took: $left"
  status=1
fi
exit $status
