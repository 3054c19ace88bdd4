#!/usr/bin/env bash
# The end-to-end suite: the built application driven through WebKitWebDriver, one file at a time.
# The accessibility walk runs only with TOLMAR_A11Y=1: Debian 12's WebKitGTK page process can
# crash in its own AT-SPI cache handler when a new screen reader asks for the tree, which fails
# the walk now and then through no fault of ours.
set -uo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build}")"
ln -sfn ../../frontend/node_modules tests/e2e/node_modules
cd frontend
files=()
for file in ../tests/e2e/*.e2e.ts; do
  if [[ $file == */accessibility.e2e.ts && ${TOLMAR_A11Y:-} != 1 ]]; then continue; fi
  files+=("$file")
done
TOLMAR_BUILD_DIR="$build" node --import tsx --test --test-concurrency=1 --test-reporter=tap \
  ../tests/e2e/support/*.test.ts "${files[@]}"
