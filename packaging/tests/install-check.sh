#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, checks the installed tree,
# validates the desktop entry, and starts the installed mapstudio on a copy of
# the sample workspace (offscreen, with its screenshot hook): it must start,
# find its system folder, register nothing for the user and write nothing
# into the install tree.
# usage: install-check.sh <build folder> <source folder>
set -euo pipefail
build="$1"
source="$2"
prefix=/opt/ferranox
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix "$prefix" > "$work/install.log" \
  || { cat "$work/install.log"; fail "cmake --install"; }
tree="$work/root$prefix"

for f in bin/mapstudio bin/updater bin/update-sign lib/ferranox/libupdatecheck.so \
         share/ferranox/conf/fix_log.property share/applications/ferranox-mapstudio.desktop \
         share/mime/packages/ferranox-mapstudio.xml share/icons/hicolor/32x32/apps/ferranox-mapstudio.png; do
  [ -e "$tree/$f" ] || fail "not installed: $f"
done
[ -z "$(find "$tree/share/ferranox" -name '*.key')" ] || fail "a key file was installed"
# The installed programs find their libraries in the tree, never in the build folder.
for f in "$tree"/bin/* "$tree"/lib/ferranox/*.so; do
  if readelf -d "$f" | grep -E 'R(UN)?PATH' | grep -qF "$(cd "$build" && pwd)"; then
    fail "$f keeps the build folder in its run path"
  fi
done
grep -qx "Exec=$prefix/bin/mapstudio %f" "$tree/share/applications/ferranox-mapstudio.desktop" \
  || fail "the desktop entry does not start $prefix/bin/mapstudio"
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$tree/share/applications/ferranox-mapstudio.desktop" || fail "desktop-file-validate"
else
  fail "desktop-file-validate is not installed (desktop-file-utils)"
fi

snapshot() { (cd "$tree" && find . -printf '%p %s %T@ %m\n' | sort); }
snapshot > "$work/before.txt"

cp -r "$source/samples/workspace" "$work/workspace"
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
status=0
env -u FERRANOX_HOME -u FERRANOX_SYSTEM_DIR -u XDG_DATA_DIRS \
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
  XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run" LD_LIBRARY_PATH= \
  QT_QPA_PLATFORM=offscreen FERRANOX_SCREENSHOT="$work/shot.png" \
  timeout 90 "$tree/bin/mapstudio" "$work/workspace" > "$work/run.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work/run.log"; fail "the installed mapstudio ended with $status"; }
[ -s "$work/shot.png" ] || { cat "$work/run.log"; fail "no screenshot: the main window did not show"; }
[ "$(stat -c %s "$work/shot.png")" -gt 2000 ] || fail "the screenshot is blank"
if grep -q "Configure Problem" "$work/run.log"; then
  cat "$work/run.log"
  fail "the installed program did not find its system folder"
fi
[ ! -e "$work/home/.local/share/applications/ferranox-mapstudio.desktop" ] \
  || fail "the installed program registered a desktop entry of its own"
snapshot > "$work/after.txt"
diff "$work/before.txt" "$work/after.txt" > "$work/diff.txt" || { cat "$work/diff.txt"; fail "the program wrote into the install tree"; }
echo "installed tree checked: $prefix"
