#!/usr/bin/env bash
# Makes the Debian package from a built tree and checks what a user would get:
# the file name, the packages it depends on, exactly which files it installs
# (nothing of the tests or of a dependency's install rules), and that what it
# installs fits together and runs.
#
#   check-package.sh CPACK BUILD-DIR SCRATCH-DIR NAME_VERSION-RELEASE
set -euo pipefail
cpack=$1 build=$2 scratch=$3 stem=$4

fail() {
  echo "Debian package: $*" >&2
  exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch"
# -B puts the package and CPack's staging tree in the scratch folder, not where a
# developer's own `cpack -G DEB` leaves the package.
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  fail "cpack -G DEB failed (its output is above); are wxvorbel and vorbel-cli built?"
fi
deb="$scratch/out/${stem}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "expected $(basename "$deb"), cpack wrote: $(cd "$scratch/out" && ls -- *.deb 2>/dev/null)"

# Libraries come from dpkg-shlibdeps (no toolkit here means it did not run);
# the converters and the report fonts are named by hand.
depends=$(dpkg-deb -f "$deb" Depends)
for need in 'libwxgtk3\.2-[0-9]+' 'libwxbase3\.2-[0-9]+' 'libhpdf-[0-9.]+' \
            'libfreetype6' 'libssl3' 'libarchive13(t64)?' abiword poppler-utils fonts-dejavu-core fonts-dejavu-extra fonts-wqy-microhei; do
  grep -Eq "(^|, )${need}( |,|$)" <<<"$depends" \
    || fail "Depends names no package matching '$need'; it is: $depends"
done

expected="./usr/bin/vorbel-cli
./usr/bin/wxvorbel
./usr/share/applications/vorbel.desktop
./usr/share/icons/hicolor/48x48/apps/vorbel.png
./usr/share/icons/hicolor/scalable/apps/vorbel.svg
./usr/share/man/man1/vorbel-cli.1.gz"
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  fail "the package's files are not the program's:"$'\n'"$(diff <(echo "$expected") <(echo "$actual") \
    | sed -n 's/^< /  missing: /p; s/^> /  extra:   /p')"
fi
notroot=$(dpkg-deb -c "$deb" | awk '$2 != "root/root" { print $2, $6 }')
[ -z "$notroot" ] || fail "files not owned by root: $notroot"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"

for prog in wxvorbel vorbel-cli; do
  [ -x "$root/usr/bin/$prog" ] || fail "usr/bin/$prog is not executable"
  # A run path into the build tree would load the developer's libraries, or none.
  if readelf -d "$root/usr/bin/$prog" | grep -Eq 'R(UN)?PATH'; then
    fail "usr/bin/$prog keeps a run path: $(readelf -d "$root/usr/bin/$prog" | grep -E 'R(UN)?PATH')"
  fi
done
"$root/usr/bin/vorbel-cli" --help >"$scratch/help.txt" 2>&1 \
  || fail "the packaged vorbel-cli --help failed: $(cat "$scratch/help.txt")"

desktop="$root/usr/share/applications/vorbel.desktop"
exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -n "$exec" ] && [ -x "$root/usr/bin/$exec" ] \
  || fail "the menu entry starts '$exec', which the package does not install in /usr/bin"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for f in 48x48/apps/"$icon".png scalable/apps/"$icon".svg; do
  [ -s "$root/usr/share/icons/hicolor/$f" ] || fail "the menu entry's icon '$icon' is not at hicolor/$f"
done

man="$root/usr/share/man/man1/vorbel-cli.1.gz"
gzip -dc "$man" | grep -q '^\.TH VORBEL-CLI 1 ' || fail "$man is not the vorbel-cli(1) manual page"

echo "Debian package: $(basename "$deb") is complete; Depends: $depends"
