#!/usr/bin/env bash
# Installs those packages of packages.txt that are missing.
set -euo pipefail
mapfile -t wanted < <(grep -Ev '^(#|$)' "$(dirname "$0")/packages.txt" | sort -u)

if ! command -v apt-get >/dev/null; then
  echo "Foyer is built on Debian 12. This system has no apt; it needs the equivalents of:" >&2
  echo "${wanted[*]}" | fold -s >&2
  exit 1
fi

mapfile -t missing < <(
  dpkg-query -W -f '${db:Status-Status} ${Package}\n' "${wanted[@]}" 2>/dev/null |
    sed -n 's/^installed //p' | sort -u | comm -13 - <(printf '%s\n' "${wanted[@]}"))
((${#missing[@]})) || exit 0

echo "Installing ${missing[*]}"
as_root=(env DEBIAN_FRONTEND=noninteractive)
((EUID == 0)) || as_root=(sudo "${as_root[@]}")
"${as_root[@]}" apt-get -qq update || echo "Some package lists could not be refreshed; trying with those at hand." >&2
"${as_root[@]}" apt-get -qq -o DPkg::Lock::Timeout=300 install -y --no-install-recommends "${missing[@]}" >/dev/null

# Debian starts the servers that it installs; the tests start their own, in network namespaces of their own.
if [[ " ${missing[*]} " == *" lighttpd "* && -d /run/systemd/system ]]; then
  "${as_root[@]}" systemctl disable --now lighttpd.service >/dev/null 2>&1 || true
fi
