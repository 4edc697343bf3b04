#!/usr/bin/env bash
# Makes the Debian package from a built tree and checks what a user would get:
# the file name, the packages it depends on, exactly which files it installs
# (nothing of the tests or of a dependency's install rules), that what it
# installs fits together and runs, and that lintian finds no error in it.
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
./usr/share/doc/vorbel/changelog.Debian.gz
./usr/share/doc/vorbel/copyright
./usr/share/icons/hicolor/48x48/apps/vorbel.png
./usr/share/icons/hicolor/scalable/apps/vorbel.svg
./usr/share/man/man1/vorbel-cli.1.gz
./usr/share/man/man1/wxvorbel.1.gz"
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

for prog in vorbel-cli wxvorbel; do
  man="$root/usr/share/man/man1/$prog.1.gz"
  gzip -dc "$man" | grep -q "^\\.TH ${prog^^} 1 " || fail "$man is not the $prog(1) manual page"
done

# The changelog's latest entry is this very version.
changelog=$(gzip -dc "$root/usr/share/doc/vorbel/changelog.Debian.gz" | head -n 1)
[[ "$changelog" == "vorbel (${stem#vorbel_}) "* ]] \
  || fail "changelog.Debian.gz starts '$changelog', not with version ${stem#vorbel_}"

# Errors fail the check; the warnings left are explained in the README.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps installs it)"
if ! lintian --fail-on error --tag-display-limit 0 "$deb" >"$scratch/lintian.txt" 2>&1; then
  fail "lintian finds errors:"$'\n'"$(cat "$scratch/lintian.txt")"
fi

echo "Debian package: $(basename "$deb") is complete; Depends: $depends"
[ ! -s "$scratch/lintian.txt" ] || { echo "lintian:"; cat "$scratch/lintian.txt"; }
