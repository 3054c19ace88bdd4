#!/usr/bin/env bash
# The end-to-end suite: the built application driven through WebKitWebDriver, one file at a time.
# Once the runner has ended, a last check finds any process of this run still running (by the
# mark in its environment), names it and ends it.
set -uo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build}")"
ln -sfn ../../frontend/node_modules tests/e2e/node_modules
cd frontend
export TOLMAR_E2E_RUN="run-$$-$(date +%s%N)"
TOLMAR_BUILD_DIR="$build" node --import tsx --test --test-concurrency=1 --test-reporter=tap \
  ../tests/e2e/support/*.test.ts ../tests/e2e/*.e2e.ts
status=$?
node --import tsx ../tests/e2e/support/suite-end.ts || status=1
exit $status
