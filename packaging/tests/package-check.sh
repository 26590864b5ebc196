#!/usr/bin/env bash
# Makes the Debian package into a temporary folder and checks what it holds
# and that its dependencies name the run-time libraries' packages.
# usage: package-check.sh <build folder>
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" > "$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb="$(ls "$work"/*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
for p in qt6-qpa-plugins 'libqt6widgets6' 'libqt6network6' 'libcurl[0-9]' 'libsodium[0-9]' 'libzip[0-9]' \
         'liblog4cpp[0-9]' 'libsqlite3-[0-9]' 'libpugixml[0-9]'; do
  echo "$depends" | grep -Eq "(^|, )$p[a-z0-9.+-]*( |,|$)" || fail "Depends lacks $p: $depends"
done
dpkg-deb -c "$deb" | awk '{print $6}' > "$work/files.txt"
for f in ./usr/bin/mapstudio ./usr/bin/updater ./usr/bin/update-sign ./usr/lib/ferranox/libupdatecheck.so \
         ./usr/share/ferranox/conf/fix_log.property ./usr/share/applications/ferranox-mapstudio.desktop \
         ./usr/share/mime/packages/ferranox-mapstudio.xml; do
  grep -qxF "$f" "$work/files.txt" || fail "the package lacks $f"
done
mkdir "$work/x"
dpkg-deb -x "$deb" "$work/x"
grep -qx "Exec=/usr/bin/mapstudio %f" "$work/x/usr/share/applications/ferranox-mapstudio.desktop" \
  || fail "the packaged desktop entry does not start /usr/bin/mapstudio"
echo "package checked: $(basename "$deb")"
