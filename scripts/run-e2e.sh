#!/usr/bin/env bash
# The end-to-end suite: the built application driven through WebKitWebDriver, one file at a time.
set -uo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build}")"
ln -sfn ../../frontend/node_modules tests/e2e/node_modules
cd frontend
TOLMAR_BUILD_DIR="$build" node --import tsx --test --test-concurrency=1 --test-reporter=tap \
  ../tests/e2e/support/*.test.ts ../tests/e2e/*.e2e.ts
