#!/usr/bin/env bash
# Builds the Debian package from the release build and checks it as a fresh machine would see
# it: it names its dependencies, its desktop entry passes desktop-file-validate, and the game
# unpacked into a fresh folder finds its assets there and runs headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh release --target fieldwork >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd build/release && cpack -G DEB -B "$work/package" >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/package/fieldwork_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2-2.0-0 libsdl2-mixer libsdl2-ttf libbullet libsqlite3 libicu fonts-dejavu-core; do
  case "$depends" in *"$needed"*) ;; *) echo "package: $needed missing from Depends: $depends"; exit 1 ;; esac
done
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/fieldwork.desktop"
test -s "$work/root/usr/share/icons/hicolor/scalable/apps/fieldwork.svg"
game="$work/root/usr/bin/fieldwork"
"$game" --help | grep -q -- "$work/root/usr/share/fieldwork/assets" ||
  { echo "package: the unpacked game does not take its own assets"; exit 1; }
"$game" --headless --scene Loading --seconds 1 --data-dir "$work/data" | grep -q state_hash
echo "package: $(basename "$deb") ($(du -h "$deb" | cut -f1)) unpacks and runs headless"
