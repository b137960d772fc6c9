#!/usr/bin/env bash
# Runs a script of tests/web/ with its npm packages: the versions package-lock.json pins,
# installed by `npm ci` once per lock into a cache folder outside the repository and reused.
# No browser is downloaded: the scripts drive Debian's chromium.
#
#   tests/web/run.sh SCRIPT.mjs [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script=${1:?usage: tests/web/run.sh SCRIPT.mjs [ARGS...]}
shift

lock_key=$(cat "$here/package.json" "$here/package-lock.json" | sha256sum | cut -c1-16)
dir=${XDG_CACHE_HOME:-$HOME/.cache}/escape-room/web-node/$lock_key
if [ ! -f "$dir/.done" ]; then
    mkdir -p "$dir"
    exec 9>"$dir/.lock"
    flock 9
    if [ ! -f "$dir/.done" ]; then
        echo "web tests: installing their npm packages into $dir (once)" >&2
        cp "$here/package.json" "$here/package-lock.json" "$dir/"
        # No install scripts: nothing may fetch a browser of its own.
        (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) >&2
        touch "$dir/.done"
    fi
    exec 9>&-
fi
export ESCAPE_NODE_MODULES=$dir/node_modules
exec node "$here/$script" "$@"
