# Sourced by the package checks: `check NAME COMMAND...` runs one check, prints "ok"/"not ok"
# and the end of its output, and counts; `summary` prints "N passed, N failed" and sets the status.
passed=0
failed=0
check() {
  local name=$1 out
  shift
  if out=$("$@" 2>&1); then
    passed=$((passed + 1))
    echo "ok - $name"
  else
    failed=$((failed + 1))
    echo "not ok - $name"
  fi
  [[ -n $out ]] && echo "$out" | tail -n 25 | sed 's/^/    /'
  return 0
}
summary() {
  echo "$passed passed, $failed failed"
  [[ $failed -eq 0 ]]
}
