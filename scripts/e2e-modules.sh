#!/usr/bin/env bash
# Installs the browser tests' npm packages (puppeteer-core, tests/web/e2e/package.json)
# from the lock file once per machine and lock file, into
# ~/.cache/vlnoska/e2e-<hash of the lock file>/ (XDG_CACHE_HOME if set), and
# links tests/web/e2e/node_modules to it. Later runs, and other clones, reuse it
# without asking the registry. The test command's web stage runs it; run it
# yourself before bench/pagebench.mjs or docs/tools/shot.mjs.
set -euo pipefail
cd "$(dirname "$0")/../tests/web/e2e"
hash=$(cat package.json package-lock.json | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vlnoska/e2e-$hash
if [[ ! -d $cache/node_modules ]]; then
  command -v npm >/dev/null || { echo "e2e-modules: npm missing (scripts/deps.sh test-web installs it)" >&2; exit 1; }
  mkdir -p "$(dirname "$cache")"
  work=$(mktemp -d "$cache.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  cp package.json package-lock.json "$work/"
  echo "e2e-modules: npm ci into $cache"
  (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
  # Whole or not at all: a second run at the same time finds it done.
  mv -T "$work" "$cache" 2>/dev/null || [[ -d $cache/node_modules ]]
fi
if [[ -e node_modules && ! -L node_modules ]]; then rm -rf node_modules; fi
ln -sfn "$cache/node_modules" node_modules
