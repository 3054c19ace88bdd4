#!/usr/bin/env bash
# Every test suite in turn: host (ctest), front end (vitest), content server (node --test),
# sample content, formatters and linters, then the end-to-end suite. Ends with one summary line.
set -uo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
logs="$build/test-logs"
mkdir -p "$logs"
passed=0
failed=0
failures=()

count() { # name passed failed
  passed=$((passed + $2))
  failed=$((failed + $3))
  if [ "$3" -ne 0 ]; then failures+=("$1"); fi
}

echo "== host (ctest)"
ctest --test-dir "$build" --output-on-failure -j2 2>&1 | tee "$logs/host.log" | tail -n 4
total=$(grep -oE 'out of [0-9]+' "$logs/host.log" | grep -oE '[0-9]+' | tail -1)
bad=$(grep -oE '[0-9]+ tests failed' "$logs/host.log" | grep -oE '^[0-9]+' | tail -1)
count host "$(( ${total:-0} - ${bad:-0} ))" "${bad:-1}"

echo "== front end (vitest)"
(cd frontend && npx vitest run --reporter=default --reporter=json --outputFile="../$logs/vitest.json") \
  >"$logs/frontend.log" 2>&1
vstatus=$?
tail -n 6 "$logs/frontend.log"
if [ -f "$logs/vitest.json" ]; then
  vp=$(node -p "require('./$logs/vitest.json').numPassedTests")
  vf=$(node -p "require('./$logs/vitest.json').numFailedTests")
  [ $vstatus -ne 0 ] && [ "$vf" -eq 0 ] && vf=1
  count frontend "$vp" "$vf"
else
  count frontend 0 1
fi

echo "== content server (node --test)"
node --test tools/content-server/test/ >"$logs/content-server.log" 2>&1
tail -n 8 "$logs/content-server.log" | grep -E '^# (pass|fail)'
np=$(grep -oE '^# pass [0-9]+' "$logs/content-server.log" | grep -oE '[0-9]+$')
nf=$(grep -oE '^# fail [0-9]+' "$logs/content-server.log" | grep -oE '[0-9]+$')
count content-server "${np:-0}" "${nf:-1}"

echo "== sample content"
bash resources/check.sh >"$logs/resources.log" 2>&1
rstatus=$?
tail -n 1 "$logs/resources.log"
rp=$(tail -n 1 "$logs/resources.log" | grep -oE '^[0-9]+ passed' | grep -oE '[0-9]+')
rf=$(tail -n 1 "$logs/resources.log" | grep -oE '[0-9]+ failed' | grep -oE '[0-9]+')
[ $rstatus -ne 0 ] && [ "${rf:-0}" -eq 0 ] && rf=1
count resources "${rp:-0}" "${rf:-0}"

echo "== installed tree (desktop entry, AppStream metadata, icons, start from the install)"
tests/package/check-install.sh "$build" >"$logs/package.log" 2>&1
pstatus=$?
grep -E '^not ok' "$logs/package.log"
tail -n 1 "$logs/package.log"
pp=$(tail -n 1 "$logs/package.log" | grep -oE '^[0-9]+ passed' | grep -oE '[0-9]+')
pf=$(tail -n 1 "$logs/package.log" | grep -oE '[0-9]+ failed' | grep -oE '[0-9]+')
[ $pstatus -ne 0 ] && [ "${pf:-0}" -eq 0 ] && pf=1
count package "${pp:-0}" "${pf:-0}"

echo "== formatters and linters"
if scripts/lint.sh >"$logs/lint.log" 2>&1; then count lint 1 0; else tail -n 20 "$logs/lint.log"; count lint 0 1; fi

echo "== end to end"
# The accessibility walk's list of the named controls it met is shown too.
scripts/run-e2e.sh "$build" 2>&1 | tee "$logs/e2e.log" |
  grep -E '^# (tests|pass|fail)|^not ok|^    not ok|^# named controls|^#   |^# suite end' || true
# Why each failing scenario failed, last, where the tail of a shortened log still shows it.
grep -E -A3 '^ +error: ' "$logs/e2e.log" | head -n 40 || true
ep=$(grep -oE '^# pass [0-9]+' "$logs/e2e.log" | grep -oE '[0-9]+$' | tail -1)
ef=$(grep -oE '^# fail [0-9]+' "$logs/e2e.log" | grep -oE '[0-9]+$' | tail -1)
count e2e "${ep:-0}" "${ef:-1}"
# The suite ends what it starts: its last check reports anything of the run still running.
if grep -q '^# suite end: no process of this run left running' "$logs/e2e.log"; then
  count e2e-end 1 0
else
  count e2e-end 0 1
fi

if ((${#failures[@]})); then echo "Failing suites: ${failures[*]}"; fi
echo "all: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
