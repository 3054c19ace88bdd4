#!/usr/bin/env bash
# Makes a large language content database for benchmarks.
#
#   tools/make-large-db/make-large-db.sh OUT.db [SERMONS=1000] [VERSES=300]
#
# Same schema as the sample databases (resources/schema/language.sql); rows are
# generated inside SQLite with recursive CTEs, so a million verses take seconds.
# Writes to a temporary file beside OUT.db and renames it into place.
set -euo pipefail

usage() {
  echo "usage: $0 OUT.db [SERMONS=1000] [VERSES=300]" >&2
  exit 2
}

(($# >= 1 && $# <= 3)) || usage
out=$1
sermons=${2:-1000}
verses=${3:-300}
[[ $sermons =~ ^[1-9][0-9]*$ && $verses =~ ^[1-9][0-9]*$ ]] || usage

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
schema="$root/resources/schema/language.sql"
images="$root/resources/content/images-language.sql"
sqlite=${SQLITE3:-sqlite3}

mkdir -p -- "$(dirname -- "$out")"
tmp=$(mktemp --suffix=.tmp "$out.XXXXXX")
trap 'rm -f -- "$tmp"' EXIT

start=$(date +%s%N)
{
  # The file is thrown away on failure, so no journal is needed.
  echo "PRAGMA journal_mode = OFF;"
  echo "PRAGMA synchronous = OFF;"
  echo "BEGIN;"
  cat -- "$schema" "$images"
  cat <<SQL
CREATE TEMP TABLE words (k INTEGER PRIMARY KEY, w TEXT NOT NULL);
INSERT INTO words (k, w) VALUES
  (0, 'Lumière'), (1, 'Parole'), (2, 'Chemin'), (3, 'Veille'), (4, 'Foi'), (5, 'Lampe'),
  (6, 'Source'), (7, 'Moisson'), (8, 'Promesse'), (9, 'Berger'), (10, 'Repos'), (11, 'Maison'),
  (12, 'Voix'), (13, 'Semence'), (14, 'Aurore'), (15, 'Colline');

CREATE TEMP TABLE phrases (k INTEGER PRIMARY KEY, p TEXT NOT NULL);
INSERT INTO phrases (k, p) VALUES
  (0, 'La lumière ne fait pas de bruit, et pourtant tout le monde la voit.'),
  (1, 'Celui qui marche lentement arrive aussi, pourvu qu''il ne s''arrête pas.'),
  (2, 'Le semeur sort tôt, avant que la chaleur ne durcisse la terre.'),
  (3, 'Une lampe posée près de la fenêtre tremble au vent, mais <b>la flamme ne tremble pas</b>.'),
  (4, 'La foi n''est pas un sentiment du dimanche ; elle demeure le lundi matin.'),
  (5, 'Ce qui est caché n''est pas perdu ; il attend d''être trouvé.'),
  (6, 'Le grain est mûr quand il penche la tête.'),
  (7, 'Attendre n''est pas rester les bras croisés : <em>attendre, c''est se tenir prêt</em>.'),
  (8, 'Le berger laisse les autres à l''abri et part chercher celle qui manque.'),
  (9, 'Toute maison commence par ce qu''on ne voit pas : les fondations.'),
  (10, 'Une voix s''est élevée au milieu de la ville, au-dessus du bruit des marchands.'),
  (11, 'Les heures de la nuit paraissent longues à celui qui compte (mais pas à celui qui prie).'),
  (12, 'Au loin, le coq annonce ce que l''œil ne voit pas encore.'),
  (13, 'L''huile se prépare pendant le jour, non quand la nuit est tombée.'),
  (14, 'Ne mesurez pas votre foi à 100 % de vos forces, ni à la taille de vos problèmes.'),
  (15, 'Que chaque maison soit un chandelier dans son quartier.');

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name,
                     time, cover, similar_sermon, pdf, is_active)
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $sermons)
SELECT i, i,
  (SELECT w FROM words WHERE k = i % 16),
  'Prédication ' || i || ' : ' || (SELECT w FROM words WHERE k = (i * 7) % 16) || ' et '
    || lower((SELECT w FROM words WHERE k = (i * 11 + 3) % 16)),
  'Réunion ' || (i % 52 + 1),
  date('1980-01-06', '+' || (i * 7) || ' days'),
  CASE WHEN i % 2 = 0 THEN 'https://media.prophettolmar.org/audio/fr/tl-' || i || '.mp3' END,
  CASE WHEN i % 2 = 0 THEN 'tl-' || i || '.mp3' END,
  time(1800 + (i * 37) % 5400, 'unixepoch'),
  CASE i % 10 WHEN 9 THEN 'tl-9' WHEN 1 THEN 'colombe' END,
  CASE WHEN i % 5 = 0 THEN 'Voir aussi la prédication Tl.' || (i % $sermons + 1) || '.' END,
  'https://media.prophettolmar.org/docs/fr/tl-' || i || '.pdf',
  CASE WHEN i % 97 = 0 THEN 0 ELSE 1 END
FROM n;

INSERT INTO verses (id, sermon_id, number, title, content, verse_links)
WITH RECURSIVE
  s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < $sermons),
  v(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM v WHERE j < $verses)
SELECT (i - 1) * $verses + j, i, j,
  CASE WHEN j % 25 = 1 THEN 'Partie ' || (j / 25 + 1) END,
  (SELECT p FROM phrases WHERE k = (i * 31 + j * 17) % 16) || ' '
    || (SELECT p FROM phrases WHERE k = (i * 7 + j * 13 + 5) % 16)
    || CASE WHEN j % 3 = 0 THEN '<br>' || (SELECT p FROM phrases WHERE k = (i + j) % 16) ELSE '' END,
  CASE WHEN j % 40 = 0 THEN json_array(
    json_object('url', 'https://media.prophettolmar.org/audio/fr/tl' || i || '-v' || j || '.mp3',
                'type', 'audio', 'fileName', 'Tl' || i || ' verset ' || j, 'content', 'écouter'),
    json_object('url', 'https://media.prophettolmar.org/video/fr/tl' || i || '-v' || j || '.mp4',
                'type', 'video', 'fileName', 'Tl' || i || ' verset ' || j, 'content', 'regarder'),
    json_object('url', 'https://media.prophettolmar.org/docs/fr/tl' || i || '-notes.pdf',
                'type', 'pdf', 'fileName', 'Tl' || i || ' notes', 'content', NULL)) END
FROM s, v;

INSERT INTO concordances (num_pred, num_verset, concordance)
WITH RECURSIVE
  s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < $sermons),
  v(j) AS (SELECT 10 UNION ALL SELECT j + 10 FROM v WHERE j + 10 <= $verses)
SELECT i, j,
  'Voir [Tl.' || ((i * 13) % $sermons + 1) || 'v' || ((j * 7) % $verses + 1) || '] et [Tl.'
    || ((i * 17) % $sermons + 1) || 'v' || ((j * 3) % $verses + 1) || '-'
    || ((j * 3) % $verses + 3) || ', 7]'
FROM s, v;

INSERT INTO photos (id, title, description, url, event_id, is_active)
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)
SELECT i,
  CASE WHEN i % 9 <> 0 THEN 'Photo ' || i || ' : ' || (SELECT w FROM words WHERE k = i % 16) END,
  CASE WHEN i % 7 <> 0 THEN (SELECT p FROM phrases WHERE k = i % 16) END,
  'https://media.prophettolmar.org/photos/fr/photo-' || i || '.jpg', i % 12, (i % 23 <> 0)
FROM n;

INSERT INTO videos (id, title, description, url, event_id, is_active)
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)
SELECT i, 'Vidéo ' || i, (SELECT p FROM phrases WHERE k = i % 16),
  CASE WHEN i % 4 = 0 THEN 'https://www.youtube.com/playlist?list=PLtolmarBench' || i
       ELSE 'https://www.youtube.com/watch?v=TlBench' || printf('%04d', i) END,
  NULL, (i % 23 <> 0)
FROM n;

INSERT INTO biographies (id, title, description, is_active) VALUES
  (1, 'Zevozad Tolmar Aurent', '<h1>Zevozad Tolmar Aurent</h1><h2>Biographie</h2><p>Texte de banc d''essai.</p>', 1);

INSERT INTO langue_last_updateds (langue, updated_at) VALUES ('fr-fr', '2026-11-02T08:30:00Z');
SQL
  echo "COMMIT;"
  echo "ANALYZE;"
} | "$sqlite" -bail "$tmp" >/dev/null

"$sqlite" "$tmp" "PRAGMA quick_check;" | grep -qx ok
chmod 0644 -- "$tmp"
mv -f -- "$tmp" "$out"
trap - EXIT

end=$(date +%s%N)
counts=$("$sqlite" "$out" "SELECT (SELECT count(*) FROM sermons) || ' sermons, ' ||
  (SELECT count(*) FROM verses) || ' verses, ' || (SELECT count(*) FROM concordances) || ' concordances';")
ms=$(((end - start) / 1000000))
printf '%s: %s, %s bytes, %d.%03d s\n' "$out" "$counts" "$(stat -c %s "$out")" $((ms / 1000)) $((ms % 1000))
