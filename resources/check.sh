#!/usr/bin/env bash
# Builds the sample databases into a temporary folder and checks that the
# content still has the cases the screens and their tests rely on.
# Ends with "N passed, M failed"; exits non-zero when anything failed.
# Over 300 lines: the one list of content cases, each a query and what it must find.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
out="$work/out"

passed=0
failed=0

pass() { passed=$((passed + 1)); }
fail() {
  failed=$((failed + 1))
  echo "FAIL: $*"
}

# Checks are queued with expect NAME SQL WANT (SQL: one SELECT giving one value,
# without a closing semicolon) and run together by run_checks DB [PRELUDE],
# one sqlite3 process per database: starting processes is the slow part here.
names=() queries=() wants=()
expect() {
  names+=("$1")
  queries+=("$2")
  wants+=("$3")
}
run_checks() {
  local db=$1 prelude=${2:-} script i out line
  local -A got=()
  script="$prelude"$'\n'
  for i in "${!queries[@]}"; do
    script+="SELECT '$i|' || coalesce((${queries[$i]}), 'NULL');"$'\n'
  done
  out=$(sqlite3 -bail "$db" <<<"$script" 2>&1)
  while IFS= read -r line; do
    [[ $line =~ ^([0-9]+)\|(.*)$ ]] && got[${BASH_REMATCH[1]}]=${BASH_REMATCH[2]}
  done <<<"$out"
  for i in "${!queries[@]}"; do
    if [[ -v got[$i] && ${got[$i]} == "${wants[$i]}" ]]; then
      pass
    elif [[ -v got[$i] ]]; then
      fail "${names[$i]}: got '${got[$i]}', want '${wants[$i]}'"
    else
      fail "${names[$i]}: no answer from $db: $(grep -v '^[0-9]*|' <<<"$out" | head -5)"
    fi
  done
  names=() queries=() wants=()
}

# Holds when the file is a PNG or a JPEG.
image_ok="(typeof(file) = 'blob' AND (hex(substr(file, 1, 8)) = '89504E470D0A1A0A'
  OR hex(substr(file, 1, 3)) = 'FFD8FF'))"

# --- Building -----------------------------------------------------------------

dbs=(fr/vigil9q4x_fr.db en/vigil9q4x_en.db es/vigil9q4x_es.db pt/vigil9q4x_pt.db
  common/common.db served/de/vigil9q4x_de.db served/cn/vigil9q4x_zh.db
  served/ru/vigil9q4x_ru.db served/sa/vigil9q4x_ar.db served/in/vigil9q4x_hi.db)

if "$here/build.sh" "$out" >"$work/build1.log" 2>&1; then pass; else
  fail "first build: $(cat "$work/build1.log")"
fi
for f in "${dbs[@]}"; do
  if [[ -s $out/$f ]]; then pass; else fail "missing database $f"; fi
done

stamp() { stat -c '%i %Y' "$out/$1" 2>/dev/null; }
before=$(for f in "${dbs[@]}"; do stamp "$f"; done)
"$here/build.sh" "$out" >"$work/build2.log" 2>&1
after=$(for f in "${dbs[@]}"; do stamp "$f"; done)
if [[ $before == "$after" ]] && ! grep -q '^built:' "$work/build2.log"; then pass; else
  fail "second build rebuilt databases that were up to date: $(cat "$work/build2.log")"
fi

# A database older than its sources is rebuilt, and only that one.
touch -d '2000-01-01' "$out/pt/vigil9q4x_pt.db"
"$here/build.sh" "$out" >"$work/build3.log" 2>&1
if [[ $(grep -c '^built:' "$work/build3.log") == 1 ]] && grep -q '^built: .*/pt/vigil9q4x_pt.db$' "$work/build3.log"; then
  pass
else
  fail "stale database not rebuilt alone: $(cat "$work/build3.log")"
fi

# A failing build keeps the previous database and leaves no temporary file.
touch -d '2000-01-01' "$out/fr/vigil9q4x_fr.db"
old=$(stamp fr/vigil9q4x_fr.db)
if SQLITE3=false "$here/build.sh" "$out" >"$work/build4.log" 2>&1; then
  fail "build with a failing sqlite3 reported success"
elif [[ $(stamp fr/vigil9q4x_fr.db) == "$old" ]] && [[ -z $(find "$out" -name '*.tmp') ]]; then
  pass
else
  fail "failed build touched the old database or left a temporary file"
fi
"$here/build.sh" "$out" >/dev/null 2>&1 || fail "rebuild after the failed build"

for f in "${dbs[@]}"; do
  expect "$f integrity" "SELECT group_concat(integrity_check) FROM pragma_integrity_check" "ok"
  run_checks "$out/$f"
done

common="$out/common/common.db"

# --- Language databases -------------------------------------------------------

# verse_links where it is valid JSON, else NULL: one malformed value must fail
# its own check, not stop the JSON functions in the others.
valid_links="(SELECT id, CASE WHEN json_valid(verse_links) THEN verse_links END AS links FROM verses)"

# folder/file : code used in media addresses : content locale code
languages=(
  "fr/vigil9q4x_fr.db:fr:fr-fr" "en/vigil9q4x_en.db:en:en-en" "es/vigil9q4x_es.db:es:es-es"
  "pt/vigil9q4x_pt.db:pt:pt-pt" "served/de/vigil9q4x_de.db:de:de-de" "served/cn/vigil9q4x_zh.db:zh:cn-zh"
)

for entry in "${languages[@]}"; do
  IFS=: read -r file media locale <<<"$entry"
  db="$out/$file"
  n=$locale

  expect "$n: at least 12 sermons" "SELECT count(*) >= 12 FROM sermons" 1
  expect "$n: sermon numbers unique" "SELECT count(*) = count(DISTINCT number) FROM sermons" 1
  # A NULL here makes the whole sermon list or a sermon fail to load.
  expect "$n: required sermon and verse fields filled" "
    SELECT (SELECT count(*) FROM sermons WHERE coalesce(chapter, '') = '' OR coalesce(title, '') = '')
         + (SELECT count(*) FROM verses WHERE content IS NULL)" 0
  expect "$n: every verse belongs to a sermon" "
    SELECT count(*) FROM verses v WHERE NOT EXISTS (SELECT 1 FROM sermons s WHERE s.id = v.sermon_id)" 0
  # The reader expects verse n at position n, and the join has no ORDER BY.
  expect "$n: verse numbers contiguous, ids in verse order" "
    SELECT (SELECT count(*) FROM (SELECT sermon_id FROM verses GROUP BY sermon_id
              HAVING count(*) <> max(number) - min(number) + 1 OR count(DISTINCT number) <> count(*)))
         + (SELECT count(*) FROM verses a JOIN verses b
              ON a.sermon_id = b.sermon_id AND a.number < b.number AND a.id > b.id)" 0

  # The special sermons, by number, which other tests name:
  # inactive, without verse 1, with more than 100 verses, with two concordance rows on one verse.
  expect "$n: special sermon numbers" "
    SELECT (SELECT group_concat(number) FROM sermons WHERE is_active = 0) || ' '
        || (SELECT group_concat(number) FROM sermons s WHERE is_active = 1
              AND EXISTS (SELECT 1 FROM verses WHERE sermon_id = s.id)
              AND NOT EXISTS (SELECT 1 FROM verses WHERE sermon_id = s.id AND number = 1)) || ' '
        || (SELECT group_concat(number) FROM sermons s WHERE (SELECT count(*) FROM verses WHERE sermon_id = s.id) > 100) || ' '
        || (SELECT group_concat(num_pred || 'v' || num_verset) FROM (SELECT num_pred, num_verset FROM concordances
              GROUP BY num_pred, num_verset HAVING count(*) > 1))" "11 10 4 3v2"
  expect "$n: sermon 9 has a PNG or JPEG picture" "
    SELECT count(*) FROM sermons s JOIN image_sermons i ON i.name = s.cover
    WHERE s.number = 9 AND $image_ok" 1
  expect "$n: every picture is a PNG or JPEG, both kinds present" "
    SELECT (SELECT count(*) FROM image_sermons WHERE NOT $image_ok) || ' '
        || (SELECT count(*) > 0 FROM image_sermons WHERE hex(substr(file, 1, 3)) = 'FFD8FF') || ' '
        || (SELECT count(*) > 0 FROM image_sermons WHERE hex(substr(file, 1, 4)) = '89504E47')" "0 1 1"
  # Sermon 6's picture is only in the common database, sermon 7's in neither.
  expect "$n: picture fallbacks" "
    SELECT (SELECT count(*) FROM sermons s WHERE number = 6
              AND NOT EXISTS (SELECT 1 FROM image_sermons WHERE name = s.cover)
              AND EXISTS (SELECT 1 FROM c.image_sermons WHERE name = s.cover)) || ' '
        || (SELECT count(*) FROM sermons s WHERE number = 7 AND cover IS NOT NULL
              AND NOT EXISTS (SELECT 1 FROM image_sermons WHERE name = s.cover)
              AND NOT EXISTS (SELECT 1 FROM c.image_sermons WHERE name = s.cover))" "1 1"

  expect "$n: every concordance row names an existing verse" "
    SELECT count(*) FROM concordances c WHERE NOT EXISTS (SELECT 1 FROM sermons s
      JOIN verses v ON v.sermon_id = s.id WHERE s.number = c.num_pred AND v.number = c.num_verset)" 0
  expect "$n: every tag form present" "
    SELECT count(DISTINCT t.tag) FROM (SELECT '[Tl.3v5]' AS tag UNION ALL SELECT '[Tl.12v3-5]'
      UNION ALL SELECT '[Tl.12v3-5, 7]' UNION ALL SELECT '[Tl.4v 10]') t
    JOIN concordances c ON instr(c.concordance, t.tag) > 0" 4
  expect "$n: the tags' target verses exist" "
    SELECT count(*) FROM sermons s JOIN verses v ON v.sermon_id = s.id
    WHERE (s.number, v.number) IN (VALUES (3, 5), (12, 3), (4, 10))" 3

  # Text that is not JSON makes the sermon fail; elements need url and type.
  expect "$n: verse_links are JSON with well-formed elements" "
    SELECT (SELECT count(*) FROM verses WHERE verse_links IS NOT NULL AND NOT json_valid(verse_links))
         + (SELECT count(*) FROM $valid_links v, json_each(v.links) j
            WHERE json_type(v.links) = 'array'
              AND (coalesce(json_extract(j.value, '\$.url'), '') = ''
                OR coalesce(json_extract(j.value, '\$.type'), '') = ''
                OR coalesce(json_type(j.value, '\$.fileName'), 'missing') NOT IN ('text', 'null')
                OR coalesce(json_type(j.value, '\$.content'), 'missing') NOT IN ('text', 'null')))" 0
  expect "$n: a verse_links value that is JSON but not an array" "
    SELECT count(*) > 0 FROM $valid_links WHERE json_type(links) <> 'array'" 1
  expect "$n: a verse with audio, video and document links" "
    SELECT count(*) > 0 FROM $valid_links v WHERE json_type(links) = 'array' AND json_array_length(links) = 3
      AND EXISTS (SELECT 1 FROM json_each(v.links) WHERE json_extract(value, '\$.type') = 'audio')
      AND EXISTS (SELECT 1 FROM json_each(v.links) WHERE json_extract(value, '\$.type') = 'video')
      AND EXISTS (SELECT 1 FROM json_each(v.links) WHERE json_extract(value, '\$.type') NOT IN ('audio', 'video'))" 1
  expect "$n: verse markup (bold, italic, break, link, line feed, script, onerror)" "
    SELECT (SELECT count(*) > 0 FROM verses WHERE content LIKE '%<b>%' OR content LIKE '%<strong>%')
        || (SELECT count(*) > 0 FROM verses WHERE content LIKE '%<i>%' OR content LIKE '%<em>%')
        || (SELECT count(*) > 0 FROM verses WHERE content LIKE '%<br>%')
        || (SELECT count(*) > 0 FROM verses WHERE content LIKE '%<a href=\"https://%')
        || (SELECT count(*) > 0 FROM verses WHERE instr(content, char(10)) > 0)
        || (SELECT count(*) > 0 FROM verses WHERE content LIKE '%<script>%')
        || (SELECT count(*) > 0 FROM verses WHERE content LIKE '%<img %onerror=%')" 1111111
  expect "$n: audio, similar_sermon on some sermons only" "
    SELECT (SELECT count(*) > 0 FROM sermons WHERE audio IS NULL)
        || (SELECT count(*) > 0 FROM sermons WHERE audio LIKE 'https://media.prophettolmar.org/audio/$media/%.mp3')
        || (SELECT count(*) FROM sermons WHERE audio IS NOT NULL
              AND audio NOT LIKE 'https://media.prophettolmar.org/audio/$media/%.mp3')
        || (SELECT count(*) > 0 FROM sermons WHERE similar_sermon IS NULL)
        || (SELECT count(*) > 0 FROM sermons WHERE number = 9 AND similar_sermon IS NOT NULL)" 11011

  expect "$n: photos (count, inactive, no title, no description)" "
    SELECT (SELECT count(*) >= 25 FROM photos) || (SELECT count(*) > 0 FROM photos WHERE is_active = 0)
        || (SELECT count(*) > 0 FROM photos WHERE title IS NULL)
        || (SELECT count(*) > 0 FROM photos WHERE description IS NULL)" 1111
  expect "$n: videos (count, inactive, watch, playlist, short description, no title)" "
    SELECT (SELECT count(*) >= 25 FROM videos) || (SELECT count(*) > 0 FROM videos WHERE is_active = 0)
        || (SELECT count(*) > 0 FROM videos WHERE url LIKE 'https://www.youtube.com/watch?v=%')
        || (SELECT count(*) > 0 FROM videos WHERE url LIKE 'https://www.youtube.com/playlist?list=%')
        || (SELECT count(*) > 0 FROM videos WHERE length(description) <= 10)
        || (SELECT count(*) > 0 FROM videos WHERE title IS NULL)" 111111
  expect "$n: biography with h1 and h2" "
    SELECT description LIKE '%<h1>%' AND description LIKE '%<h2>%' FROM biographies LIMIT 1" 1
  expect "$n: release date matches the common database" "
    SELECT count(*) FROM langue_last_updateds l JOIN c.langue_last_updateds r
      ON r.langue = l.langue AND r.updated_at = l.updated_at WHERE l.langue = '$locale'" 1
  run_checks "$db" "ATTACH '$common' AS c;"
done

# Markup that must never run wherever the biography is shown.
expect "en-en: biography with a script and an event handler" "
  SELECT description LIKE '%<script>%' AND description LIKE '%onerror=%' FROM biographies LIMIT 1" 1
run_checks "$out/en/vigil9q4x_en.db"

expect "cn-zh: titles and verses in Chinese" "
  SELECT (SELECT count(*) FROM sermons WHERE unicode(title) < 11904)
       + (SELECT count(*) FROM verses v JOIN sermons s ON s.id = v.sermon_id
          WHERE s.number = 12 AND unicode(v.content) < 11904)" 0
run_checks "$out/served/cn/vigil9q4x_zh.db"

# The documents of other scripts: sermon 1 with its picture and one verse holding bold, italic,
# a link, a line break and a span; sermon 9 with its picture; titles in the script.
# file : content locale code : first and last code point of the script
scripts=(
  "served/cn/vigil9q4x_zh.db:cn-zh:11904:40959" "served/ru/vigil9q4x_ru.db:ru-ru:1024:1279"
  "served/sa/vigil9q4x_ar.db:sa-ar:1536:1791" "served/in/vigil9q4x_hi.db:in-hi:2304:2431"
)
for entry in "${scripts[@]}"; do
  IFS=: read -r file locale low high <<<"$entry"
  n=$locale
  expect "$n: sermons 1 and 9 with their pictures" "
    SELECT group_concat(s.number || '=' || i.name) FROM (SELECT * FROM sermons ORDER BY number) s
    JOIN image_sermons i ON i.name = s.cover AND $image_ok WHERE s.number IN (1, 9)" "1=colombe,9=tl-9"
  expect "$n: a verse of sermon 1 with bold, italic, link, break and span" "
    SELECT count(*) > 0 FROM verses v JOIN sermons s ON s.id = v.sermon_id WHERE s.number = 1
      AND v.content LIKE '%<b>%' AND v.content LIKE '%<i>%' AND v.content LIKE '%<a href=\"https://%'
      AND v.content LIKE '%<br>%' AND v.content LIKE '%<span%'" 1
  expect "$n: titles and chapters in the script" "
    SELECT count(*) FROM sermons WHERE unicode(title) NOT BETWEEN $low AND $high
      OR unicode(chapter) NOT BETWEEN $low AND $high" 0
  expect "$n: release date matches the common database" "
    SELECT count(*) FROM langue_last_updateds l JOIN c.langue_last_updateds r
      ON r.langue = l.langue AND r.updated_at = l.updated_at WHERE l.langue = '$locale'" 1
  run_checks "$out/$file" "ATTACH '$common' AS c;"
done

# The folded searches' cases: one word in lower case and capitalised (Russian), verses with and
# without their vowel marks (Arabic), an accented capital (French).
expect "ru-ru: sermon 1 has both свет and Свет" "
  SELECT (SELECT count(*) > 0 FROM verses WHERE sermon_id = 205 AND instr(content, 'свет') > 0)
      || (SELECT count(*) > 0 FROM verses WHERE sermon_id = 205 AND instr(content, 'Свет') > 0)" 11
run_checks "$out/served/ru/vigil9q4x_ru.db"
expect "sa-ar: sermon 9 has verses with fatha and kasra, sermon 1 none with a mark" "
  SELECT (SELECT count(*) >= 2 FROM verses WHERE sermon_id = 204 AND instr(content, char(1614)) > 0
          AND instr(content, char(1616)) > 0)
      || (SELECT count(*) = 0 FROM verses WHERE sermon_id = 205 AND instr(content, char(1614)) > 0)" 11
run_checks "$out/served/sa/vigil9q4x_ar.db"
expect "fr-fr: one verse holds École" "
  SELECT count(*) FROM verses WHERE instr(content, 'École') > 0" 1
run_checks "$out/fr/vigil9q4x_fr.db"

# --- Common database ----------------------------------------------------------

expect "common: albums with 10 or more active hymns" "
  SELECT count(*) >= 3 FROM (SELECT album_id FROM sings s JOIN albums a ON a.id = s.album_id
    WHERE a.is_active = 1 AND s.is_active = 1 GROUP BY album_id HAVING count(*) >= 10)" 1
expect "common: an album of more than 100 hymns, an inactive album" "
  SELECT (SELECT count(*) > 0 FROM (SELECT album_id FROM sings GROUP BY album_id HAVING count(*) > 100))
      || (SELECT count(*) > 0 FROM albums WHERE is_active = 0)" 11
expect "common: hymns without lyrics, with and without audio, with line feeds and markup" "
  SELECT (SELECT count(*) > 0 FROM sings s JOIN albums a ON a.id = s.album_id WHERE a.is_active = 1 AND s.content IS NULL)
      || (SELECT count(*) > 0 FROM sings WHERE coalesce(audio, '') = '')
      || (SELECT count(*) > 0 FROM sings WHERE audio LIKE 'https://%.mp3')
      || (SELECT count(*) > 0 FROM sings WHERE instr(content, char(10)) > 0)
      || (SELECT count(*) > 0 FROM sings WHERE content LIKE '%<b>%' OR content LIKE '%<i>%')
      || (SELECT count(*) > 0 FROM sings WHERE content IS NULL AND coalesce(audio, '') = '')" 111111
# Previous and next within an album go by "order", which must not repeat.
expect "common: hymns belong to albums, orders unique per album" "
  SELECT (SELECT count(*) FROM sings s WHERE NOT EXISTS (SELECT 1 FROM albums a WHERE a.id = s.album_id))
       + (SELECT count(*) FROM (SELECT 1 FROM sings GROUP BY album_id, \"order\" HAVING count(*) > 1))
       + (SELECT count(*) FROM sings WHERE coalesce(title, '') = '')" 0
expect "common: directory links resolve" "
  SELECT (SELECT count(*) FROM cities c WHERE NOT EXISTS (SELECT 1 FROM countries WHERE id = c.country_id))
       + (SELECT count(*) FROM assemblies a WHERE NOT EXISTS (SELECT 1 FROM cities WHERE id = a.city_id))
       + (SELECT count(*) FROM heads h WHERE NOT EXISTS (SELECT 1 FROM assemblies WHERE id = h.assembly_id))
       + (SELECT count(*) FROM (SELECT 1 FROM heads GROUP BY assembly_id HAVING count(*) > 1))" 0
expect "common: country without cities, assembly without head, head without brother" "
  SELECT (SELECT count(*) > 0 FROM countries c WHERE is_active = 1 AND NOT EXISTS (SELECT 1 FROM cities WHERE country_id = c.id))
      || (SELECT count(*) > 0 FROM assemblies a WHERE is_active = 1 AND NOT EXISTS (SELECT 1 FROM heads WHERE assembly_id = a.id))
      || (SELECT count(*) > 0 FROM heads h WHERE NOT EXISTS (SELECT 1 FROM brothers WHERE id = h.brother_id))" 111
expect "common: inactive country, city and assembly" "
  SELECT (SELECT count(*) > 0 FROM countries WHERE is_active = 0) || (SELECT count(*) > 0 FROM cities WHERE is_active = 0)
      || (SELECT count(*) > 0 FROM assemblies WHERE is_active = 0)" 111
expect "common: langues (at least 20, some without catalogue, one inactive)" "
  SELECT (SELECT count(*) >= 20 FROM langues) || (SELECT count(*) > 0 FROM langues WHERE web_translation IS NULL)
      || (SELECT count(*) FROM langues WHERE is_active = 0)" 111
expect "common: content locale codes well formed and unique" "
  SELECT (SELECT count(*) FROM langues WHERE NOT (length(initial) BETWEEN 5 AND 7 AND substr(initial, 3, 1) = '-'
            AND substr(initial, 1, 2) GLOB '[A-Za-z][A-Za-z]' AND substr(initial, 4) NOT GLOB '*[^A-Za-z]*'))
       + (SELECT count(*) - count(DISTINCT initial) FROM langues)
       + (SELECT count(*) FROM langues WHERE coalesce(libelle, '') = '')" 0
expect "common: the eight landing languages, active, with their catalogues" "
  SELECT count(*) FROM langues WHERE is_active = 1 AND (initial, web_translation, libelle) IN (VALUES
    ('en-en', 'en', 'English'), ('fr-fr', 'fr', 'Français'), ('es-es', 'es', 'Español'), ('pt-pt', 'pt', 'Português'),
    ('cn-zh', 'zh', '中文'), ('in-hi', 'hi', 'हिन्दी'), ('sa-ar', 'ar', 'العربية'), ('ir-fa', 'fa', 'فارسی'))" 8
expect "common: release dates for common and every language, all parseable" "
  SELECT (SELECT count(*) FROM langue_last_updateds WHERE langue = 'common')
      || (SELECT count(*) FROM langues l WHERE NOT EXISTS (SELECT 1 FROM langue_last_updateds WHERE langue = l.initial))
      || (SELECT count(*) FROM langue_last_updateds WHERE julianday(updated_at) IS NULL
            OR updated_at NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9]Z')" 100
expect "common: pictures are PNG or JPEG" "
  SELECT count(*) > 0 AND sum(NOT $image_ok) = 0 FROM image_sermons" 1
run_checks "$common"

# --- Large database generator -------------------------------------------------

large="$work/large/vigil9q4x_fr.db"
if "$root/tools/make-large-db/make-large-db.sh" "$large" 20 30 >"$work/large.log" 2>&1; then
  pass
  expect "large: counts" "
    SELECT (SELECT count(*) FROM sermons) || ' ' || (SELECT count(*) FROM verses) || ' '
        || (SELECT count(*) FROM concordances) || ' '
        || (SELECT count(*) FROM verses WHERE verse_links IS NOT NULL AND json_type(verse_links) = 'array')" "20 600 60 0"
  expect "large: no NULL required fields, verses contiguous" "
    SELECT (SELECT count(*) FROM sermons WHERE chapter IS NULL OR title IS NULL)
         + (SELECT count(*) FROM verses WHERE content IS NULL)
         + (SELECT count(*) FROM (SELECT 1 FROM verses GROUP BY sermon_id HAVING max(number) <> 30 OR count(*) <> 30))" 0
  run_checks "$large"
  if "$root/tools/make-large-db/make-large-db.sh" "$large" 3 80 >/dev/null 2>&1; then
    expect "large: links and concordance targets" "
      SELECT (SELECT count(*) FROM verses WHERE json_array_length(verse_links) = 3) || ' '
          || (SELECT count(*) FROM concordances c WHERE concordance LIKE '%[Tl.%v%-%, 7]%')" "6 24"
    run_checks "$large"
  else
    fail "make-large-db.sh 3 80"
  fi
  if "$root/tools/make-large-db/make-large-db.sh" "$large" 0 >/dev/null 2>&1; then
    fail "make-large-db.sh accepted 0 sermons"
  else pass; fi
else
  fail "make-large-db.sh: $(cat "$work/large.log")"
fi
if [[ -z $(find "$work" -name '*.tmp') ]]; then pass; else fail "temporary files left behind"; fi

echo "$passed passed, $failed failed"
((failed == 0))
