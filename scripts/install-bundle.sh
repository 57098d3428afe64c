#!/usr/bin/env bash
# Installs the built bundle where Linux VST 3 hosts look for the user's
# plug-ins (~/.vst3, or VST3_USER_DIR) and loads the installed copy once,
# printing what a host sees of it. The bundle is checked first and the copy
# before it replaces the installed one, so an incomplete bundle never lands
# over a working one. Usage: scripts/install-bundle.sh <build dir>
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:?usage: $0 <build dir>}" && pwd)"
check="$top/cmake/checkbundle.cmake"
inspect="$build/tools/hostreport/hostreport"

if ! cmake -DBUILD="$build" -P "$check"; then
  echo "install-bundle.sh: the built bundle is not whole (see above), so nothing was installed." >&2
  exit 1
fi
if [ ! -x "$inspect" ]; then
  echo "install-bundle.sh: $inspect is missing: build target hostreport first." >&2
  exit 1
fi

target="${VST3_USER_DIR:-$HOME/.vst3}"
mkdir -p "$target"
installed="$target/Tamsirel.vst3"
staging="$(mktemp -d "$target/.Tamsirel.vst3.XXXXXX")"
previous=""
cleanup() { rm -rf "$staging" ${previous:+"$previous"}; }
trap cleanup EXIT
cp -R "$build/Tamsirel.vst3/." "$staging/"
chmod 755 "$staging"
if ! cmake -DBUILD="$build" -DBUNDLE="$staging" -DCOMPARE_WITH_BUILT=ON -P "$check"; then
  echo "install-bundle.sh: the copy is not whole (see above); $installed is unchanged." >&2
  exit 1
fi
# Replace the whole bundle, so no file of an older build stays behind.
if [ -e "$installed" ]; then
  previous="$(mktemp -d "$target/.Tamsirel.vst3.old.XXXXXX")"
  mv "$installed" "$previous/"
fi
if ! mv "$staging" "$installed"; then
  [ -z "$previous" ] || mv "$previous/Tamsirel.vst3" "$installed"
  echo "install-bundle.sh: could not move the new bundle into place; $installed is unchanged." >&2
  exit 1
fi
# Where this build is installed, for the test that compares the two.
printf '%s\n' "$installed" >"$build/installed-bundle.txt"
echo "Installed $installed"
echo "  Linux module:   Contents/x86_64-linux/Tamsirel.so, editor files in Contents/Resources"
if [ -f "$installed/Contents/x86_64-win/Tamsirel.vst3" ]; then
  echo "  Windows module: Contents/x86_64-win/Tamsirel.vst3 (for Windows, copy $build/Tamsirel.vst3"
  echo "                  into C:\\Program Files\\Common Files\\VST3)"
fi
echo
"$inspect" "$installed"
