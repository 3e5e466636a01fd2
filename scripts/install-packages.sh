#!/usr/bin/env bash
# Installs what is missing of the named sections of packages.txt.
# Usage: scripts/install-packages.sh SECTION...
set -euo pipefail

missing=()
for section in "$@"; do
    for package in $(sed -n "/^\[$section\]/,/^\$/{/^[a-z]/p}" "$(dirname "$0")/packages.txt"); do
        if [[ $(dpkg-query --show --showformat='${db:Status-Status}' "$package" 2>/dev/null) != installed* ]]; then
            missing+=("$package")
        fi
    done
done
((${#missing[@]})) || exit 0

echo "Installing: ${missing[*]}"
as_root=()
((EUID == 0)) || as_root=(sudo)
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends "${missing[@]}"
