#!/usr/bin/env bash
# Installs a build into a fresh temporary prefix and plays a walkthrough with the installed
# program from the root folder, where nothing of the source or the build tree can be found:
# the game must run from its installed files alone.
# Usage: install_test.sh BUILD_DIR WALKTHROUGH
set -euo pipefail
build=$1
script=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/escape-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
# The package's copyright file, with the game's stanza and the shipped font's licence.
copyright="$prefix/share/doc/escape-room/copyright"
for stanza in "Files: *" "Files: assets/fonts/* tools/fonts/*" "License: bitstream-vera"; do
    grep -qxF "$stanza" "$copyright" || { echo "no '$stanza' in $copyright" >&2; exit 1; }
done
cd /
# Every scene of the build is checked from the installed files, not from the source tree.
checked=$("$prefix/bin/escape-room" --check)
while read -r line; do
    case $line in
        "$prefix"/share/escape-room/scenes/*": ok") ;;
        *) echo "not checked from the installed files: $line" >&2; exit 1 ;;
    esac
done <<< "$checked"
"$prefix/bin/escape-room" --headless --scene 1 --script "$script"
