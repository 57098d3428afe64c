#!/usr/bin/env bash
# Installs the built bundle where Linux VST 3 hosts look for the user's
# plug-ins (~/.vst3) and loads the installed copy once, printing what a host
# sees of it. Usage: scripts/install-bundle.sh <build dir>
set -euo pipefail
build="${1:?usage: $0 <build dir>}"
bundle="$build/Tamsirel.vst3"
inspect="$build/tools/hostreport/hostreport"
if [ ! -f "$bundle/Contents/x86_64-linux/Tamsirel.so" ]; then
  echo "No bundle at $bundle: build first." >&2
  exit 1
fi
target="${VST3_USER_DIR:-$HOME/.vst3}"
mkdir -p "$target"
# Replace the whole bundle, so no file of an older build stays behind.
staging="$(mktemp -d "$target/.Tamsirel.vst3.XXXXXX")"
cp -R "$bundle/." "$staging/"
rm -rf "$target/Tamsirel.vst3"
mv "$staging" "$target/Tamsirel.vst3"
chmod 755 "$target/Tamsirel.vst3"
echo "Installed $target/Tamsirel.vst3"
echo
"$inspect" "$target/Tamsirel.vst3"
