#!/usr/bin/env bash
# Installs every Debian package that building and testing need. Idempotent:
# when all packages are present it installs nothing and asks no registry.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# The list is read directly, so a missing or unreadable list stops here
# instead of passing as "nothing to install".
wanted=()
while read -r pkg _ || [ -n "$pkg" ]; do
  case "$pkg" in '' | '#'*) continue ;; esac
  wanted+=("$pkg")
done <"$here/packages.txt"

missing=()
for pkg in "${wanted[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)" != "install ok installed" ]; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
