#!/usr/bin/env bash
# Formatters and linters, in check mode.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
mapfile -t cxx < <(git ls-files -co --exclude-standard 'host/*.cpp' 'host/*.hpp' 'bench/*.cpp' 'bench/*.hpp')
if ((${#cxx[@]})); then
  clang-format --dry-run --Werror "${cxx[@]}" || status=1
fi
(cd frontend && npx eslint . && npx prettier --check . ../tools/content-server ../tests/e2e >/dev/null) || {
  (cd frontend && npx prettier --list-different . ../tools/content-server ../tests/e2e) || true
  status=1
}
if [ $status -ne 0 ]; then echo "lint: problems found (make format fixes formatting)"; fi
exit $status
