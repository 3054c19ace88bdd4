#!/usr/bin/env bash
# Builds the sample content databases from their SQL text.
#
#   resources/build.sh [out-root]      (out-root defaults to resources/)
#
# Installed with the program:  <out>/{fr,en,es,pt}/vigil9q4x_<L>.db, <out>/common/common.db
# Served only (download tests): <out>/served/de/vigil9q4x_de.db, <out>/served/cn/vigil9q4x_zh.db,
#                               <out>/served/{ru,sa,in}/vigil9q4x_{ru,ar,hi}.db
#
# A database is rebuilt only when one of its sources is newer than it. Each is
# written to a temporary file beside its target and renamed into place, so a
# failed build never leaves a half-written database under the real name.
# Needs bash and the sqlite3 command-line shell, nothing else.
set -euo pipefail

src=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=${1:-$src}
sqlite=${SQLITE3:-sqlite3}

if ! command -v "$sqlite" >/dev/null; then
  echo "build.sh: the sqlite3 command-line shell is required" >&2
  exit 1
fi

tmp=""
cleanup() { if [[ -n $tmp ]]; then rm -f -- "$tmp"; fi; }
trap cleanup EXIT

# Returns success when target is missing or older than any source.
needs_build() {
  local target=$1 s
  shift
  [[ -f $target ]] || return 0
  for s in "$@"; do
    [[ $s -nt $target ]] && return 0
  done
  return 1
}

# build_db TARGET SOURCE... : runs the sources, in order, in one transaction.
build_db() {
  local target=$1
  shift
  if ! needs_build "$target" "$@" "$src/build.sh"; then
    echo "up to date: $target"
    return
  fi
  mkdir -p -- "$(dirname -- "$target")"
  tmp=$(mktemp --suffix=.tmp "$target.XXXXXX")
  {
    echo "PRAGMA journal_mode = MEMORY;"
    echo "BEGIN;"
    cat -- "$@"
    echo "COMMIT;"
  } | "$sqlite" -bail "$tmp" >/dev/null
  "$sqlite" "$tmp" "PRAGMA integrity_check;" | grep -qx ok
  chmod 0644 -- "$tmp"
  # Flush the file before the rename and the folder after it, so a crash
  # cannot leave an empty database under the final name.
  sync -- "$tmp"
  mv -f -- "$tmp" "$target"
  tmp=""
  sync -- "$(dirname -- "$target")"
  echo "built: $target"
}

language="$src/schema/language.sql"
language_images="$src/content/images-language.sql"

for l in fr en es pt; do
  build_db "$out/$l/vigil9q4x_$l.db" "$language" "$language_images" "$src/content/$l.sql"
done
build_db "$out/common/common.db" "$src/schema/common.sql" "$src/content/images-common.sql" \
  "$src/content/common.sql"
build_db "$out/served/de/vigil9q4x_de.db" "$language" "$language_images" "$src/content/de.sql"
build_db "$out/served/cn/vigil9q4x_zh.db" "$language" "$language_images" "$src/content/zh.sql"
# Small ones (sermons 1 and 9) for documents in Cyrillic, Arabic and Devanagari.
build_db "$out/served/ru/vigil9q4x_ru.db" "$language" "$language_images" "$src/content/ru.sql"
build_db "$out/served/sa/vigil9q4x_ar.db" "$language" "$language_images" "$src/content/ar.sql"
build_db "$out/served/in/vigil9q4x_hi.db" "$language" "$language_images" "$src/content/hi.sql"
