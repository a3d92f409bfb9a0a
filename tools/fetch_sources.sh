#!/usr/bin/env bash
# Unpacks the Debian source packages of the libraries that we compile ourselves into the given folder.
# apt runs on a private source list, derived from the machine's own, so this needs no root rights.
set -euo pipefail
packages=(freetype libpng1.6 bearssl)

mkdir -p "$1"
cd "$1"
missing=()
for package in "${packages[@]}"; do [[ -d $package ]] || missing+=("$package"); done
((${#missing[@]})) || exit 0

echo "Fetching the sources of ${missing[*]}"
work=$(mktemp -d "$PWD/apt.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work"/{lists/partial,cache,parts}

release=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(apt-get indextargets --no-release-info --format '$(RELEASE) $(COMPONENT) $(REPO_URI)' |
  awk -v release="$release" '$1 == release && $2 == "main" && !found++ { print $3 }')
[[ -n $mirror ]] || { echo "apt lists no mirror of $release/main." >&2; exit 1; }
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $release main" >"$work/sources.list"

apt=(apt-get -qq -o "Dir::Etc::sourcelist=$work/sources.list" -o "Dir::Etc::sourceparts=$work/parts"
  -o "Dir::State::lists=$work/lists" -o "Dir::Cache=$work/cache" -o "APT::Sandbox::User=$(id -un)")
"${apt[@]}" update
for package in "${missing[@]}"; do
  (cd "$work" && "${apt[@]}" source --download-only "$package/$release" >/dev/null &&
    dpkg-source -q --no-check -x "$package"_*.dsc "$package" >/dev/null)
  mv "$work/$package" .
done
