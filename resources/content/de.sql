-- Sample content of the de-de language database.
-- Sermon numbers are the same in every language; see resources/README.md.

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (205, 1, 'Licht', 'Das Licht, das nicht erlischt', 'Predigt am Sonntagmorgen', '1984-02-12', 'https://media.prophettolmar.org/audio/de/tl-01.mp3', 'tl-01.mp3', NULL, '00:48:12', 'colombe', 'Diese Predigt wird in „Die Verheißung des neunten Tages“ (Tl.9) fortgesetzt.', 'https://media.prophettolmar.org/docs/de/tl-01.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (205001, 205, 1, 'Einleitung', '<b>Brüder und Schwestern</b>, heute Morgen sprechen wir von einem Licht, das niemand löschen kann.', NULL),
  (205002, 205, 2, NULL, 'Wenn die Nacht lang scheint, <i>denkt daran</i>, dass die Morgenröte noch nie ausgeblieben ist.<br>Sie kommt, auch wenn niemand wacht.', NULL),
  (205003, 205, 3, NULL, 'Hört gut auf diesen Abschnitt: Das Licht macht keinen Lärm, und doch sieht es jeder.', '[{"url": "https://media.prophettolmar.org/audio/de/tl01-v3.mp3", "type": "audio", "fileName": "Tl01 Vers 3", "content": "den Abschnitt anhören"}, {"url": "https://media.prophettolmar.org/video/de/tl01-v3.mp4", "type": "video", "fileName": "Tl01 Vers 3", "content": "das Video ansehen"}, {"url": "https://media.prophettolmar.org/docs/de/tl01-notes.pdf", "type": "pdf", "fileName": "Tl01 Notizen", "content": "Studiennotizen"}]'),
  (205004, 205, 4, NULL, 'Die Notizen dieser Versammlung stehen auf <a href="https://www.prophettolmar.org/de-de/notes">der Seite der Gemeinde</a> für alle, die sie nachlesen wollen.', NULL),
  (205005, 205, 5, 'Die Lampe und der Wind', 'Eine Lampe am Fenster zittert im Wind, aber die Flamme im Inneren des Menschen <strong>zittert nicht</strong>.', NULL),
  (205006, 205, 6, NULL, 'Ich habe euch ein kurzes Zeugnis dazu aufgenommen; hört es zu Hause an.', '[{"url": "https://media.prophettolmar.org/audio/de/tl01-temoignage.mp3", "type": "audio", "fileName": "Tl01 Vers 6", "content": "den Abschnitt anhören"}]'),
  (205007, 205, 7, NULL, 'Versteckt nicht, was ihr empfangen habt.
Tragt es hinaus, auf die Straße und auf den Markt.', NULL),
  (205008, 205, 8, NULL, 'Möge dieses Licht euch die ganze Woche begleiten. Amen.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (203, 2, 'Wort', 'Das am Morgen gesäte Wort', 'Nachmittagsversammlung', '1984-05-06', 'https://media.prophettolmar.org/audio/de/tl-02.mp3', 'tl-02.mp3', NULL, '01:02:40', 'rayons', NULL, 'https://media.prophettolmar.org/docs/de/tl-02.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (203001, 203, 1, NULL, 'Der Sämann geht früh hinaus, bevor die Hitze den Boden hart macht.', NULL),
  (203002, 203, 2, NULL, 'Ein Wort, zur rechten Zeit gesät, ist mehr wert als hundert Worte aufs Geratewohl (lest das beigefügte Blatt).', '[{"url": "https://media.prophettolmar.org/docs/de/tl02-feuille.pdf", "type": "document", "fileName": "Tl02 Notizen", "content": null}]'),
  (203003, 203, 3, NULL, 'Manche wünschen sich einen Samen, der in einer Nacht wächst. <script>window.__tolmarInjected = ''script'';</script> Aber die Geduld gehört zur Ernte.', NULL),
  (203004, 203, 4, NULL, 'Die Erde hat es nicht eilig, und sie irrt sich auch nicht.', NULL),
  (203005, 203, 5, NULL, 'Seht das Feld nach dem Regen: <img src="https://media.prophettolmar.org/missing.png" onerror="window.__tolmarInjected = ''onerror''"> jede Furche hat der Reihe nach getrunken.', NULL),
  (203006, 203, 6, NULL, 'Lasst uns also am Morgen säen und am Abend die Hand nicht zurückhalten.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (210, 3, 'Weg', 'Der schmale Weg der Geduld', 'Bibelstunde am Mittwoch', '1985-01-20', NULL, NULL, NULL, '00:35:05', NULL, 'Vergleiche „Der Glaube, der bleibt“ (Tl.5).', 'https://media.prophettolmar.org/docs/de/tl-03.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (210001, 210, 1, NULL, 'Der Weg der Geduld ist schmal, aber er ist nicht dunkel.', '[]'),
  (210002, 210, 2, NULL, 'Wer langsam geht, kommt auch an, solange er nicht stehen bleibt.', NULL),
  (210003, 210, 3, NULL, 'Man fragte mich: „Wie lange müssen wir warten?“ Ich antworte: so lange, wie es dauert.', NULL),
  (210004, 210, 4, NULL, 'Ein halb gehaltenes Versprechen ist keines; es wird <em>ganz</em> gehalten oder gar nicht.', '{"url": "https://media.prophettolmar.org/audio/de/tl03-v4.mp3", "type": "audio", "fileName": null, "content": null}'),
  (210005, 210, 5, NULL, 'Fasst Mut, ihr Reisemüden: Die Ruhe liegt am Ende des Weges.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (201, 4, 'Nachtwache', 'Die Wachen der Nacht', 'Jahreskonferenz, erster Abend', '1985-09-08', 'https://media.prophettolmar.org/audio/de/tl-04.mp3', 'tl-04.mp3', NULL, '01:55:30', NULL, NULL, 'https://media.prophettolmar.org/docs/de/tl-04.pdf', NULL, 1);
INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (212, 5, 'Glaube', 'Der Glaube, der bleibt', 'Abschlussgottesdienst', '1986-03-16', NULL, NULL, NULL, '00:41:18', 'vagues', NULL, 'https://media.prophettolmar.org/docs/de/tl-05.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (212001, 212, 1, NULL, 'Der Glaube ist kein Sonntagsgefühl; er bleibt auch am Montagmorgen.', NULL),
  (212002, 212, 2, NULL, 'Er gleicht dem Wasser, das am Grund des Brunnens ruht: Man sieht es nicht, aber man schöpft daraus.', NULL),
  (212003, 212, 3, NULL, 'Selbst mit 100 % unserer Kraft erreichen wir nicht, was der Glaube erreicht.', NULL),
  (212004, 212, 4, NULL, 'Messt euren Glauben nicht an der Größe eurer Sorgen.', NULL),
  (212005, 212, 5, NULL, 'Bewahrt ihn einfach, <i>wie ein Kind</i> eine Münze in der Hand bewahrt.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (207, 6, 'Lampe', 'Die Lampe auf dem Leuchter', 'Gebetswache', '1986-11-30', 'https://media.prophettolmar.org/audio/de/tl-06.mp3', 'tl-06.mp3', NULL, '00:52:00', 'lampe', NULL, 'https://media.prophettolmar.org/docs/de/tl-06.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (207001, 207, 1, NULL, 'Niemand zündet eine Lampe an, um sie unter das Bett zu stellen.', NULL),
  (207002, 207, 2, NULL, 'Das Öl bereitet man am Tag vor, nicht erst, wenn die Nacht gekommen ist.', NULL),
  (207003, 207, 3, NULL, 'Prüft eure Lampen, Freunde: Ein kurzer Docht brennt schlecht.', NULL),
  (207004, 207, 4, NULL, 'Jedes Haus sei ein Leuchter in seiner Straße.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (202, 7, 'Quelle', 'Die verborgene Quelle', 'Predigt auf dem Land', '1987-04-19', NULL, NULL, NULL, '00:29:44', 'introuvable', NULL, 'https://media.prophettolmar.org/docs/de/tl-07.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (202001, 202, 1, NULL, 'Im Hügel gibt es eine Quelle, die die Vorübergehenden nicht sehen.', NULL),
  (202002, 202, 2, NULL, 'Die Hirten kennen sie, denn sie führen ihre Herden in der Trockenzeit dorthin.', NULL),
  (202003, 202, 3, NULL, 'Was verborgen ist, ist nicht verloren; es wartet darauf, gefunden zu werden.', NULL),
  (202004, 202, 4, NULL, 'Sucht die Quelle, und der Durst vergeht von selbst.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (211, 8, 'Ernte', 'Die Zeit der Ernte', 'Abendpredigt', '1987-10-04', 'https://media.prophettolmar.org/audio/de/tl-08.mp3', 'tl-08.mp3', NULL, '01:10:02', NULL, NULL, 'https://media.prophettolmar.org/docs/de/tl-08.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (211001, 211, 1, NULL, 'Das Korn ist reif, wenn es den Kopf neigt.', NULL),
  (211002, 211, 2, NULL, 'Ich habe die Aufnahme des Chors und das Video des Erntegottesdienstes beigefügt.', '[{"url": "https://media.prophettolmar.org/audio/de/tl08-chorale.mp3", "type": "audio", "fileName": "Tl08 Vers 2", "content": "den Abschnitt anhören"}, {"url": "https://media.prophettolmar.org/video/de/tl08-moisson.mp4", "type": "video", "fileName": "Tl08 Vers 2", "content": "das Video ansehen"}]'),
  (211003, 211, 3, NULL, 'Der Arbeiter sind wenige, aber jeder trägt seine Garbe.', NULL),
  (211004, 211, 4, NULL, 'Lasst nichts auf dem Feld liegen; die Ährenleser kommen nach euch.', NULL),
  (211005, 211, 5, NULL, 'Freuen wir uns gemeinsam <b>an dem Tag, an dem die Scheunen voll sind</b>.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (204, 9, 'Verheißung', 'Die Verheißung des neunten Tages', 'Besondere Predigt', '1988-06-26', 'https://media.prophettolmar.org/audio/de/tl-09.mp3', 'tl-09.mp3', NULL, '00:57:36', 'tl-9', 'Fortsetzung von „Das Licht, das nicht erlischt“ (Tl.1); siehe auch „Das Haus mit den zwölf Toren“ (Tl.12).', 'https://media.prophettolmar.org/docs/de/tl-09.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (204001, 204, 1, 'Der neunte Tag', 'Am neunten Tag, so erzählt der Bericht, wurden die Tore geöffnet.', NULL),
  (204002, 204, 2, NULL, 'Das Dokument, das ihr erhalten habt, erzählt diesen Tag ausführlich.', '[{"url": "https://media.prophettolmar.org/docs/de/tl09-recit.pdf", "type": "pdf", "fileName": "Tl09 Notizen", "content": "Studiennotizen"}]'),
  (204003, 204, 3, NULL, 'Niemand kannte die Stunde, aber alle kannten den Tag.', NULL),
  (204004, 204, 4, NULL, 'Warten heißt nicht, die Hände in den Schoß zu legen: <em>Warten heißt bereit sein</em>.', NULL),
  (204005, 204, 5, NULL, 'Der verheißen hat, wird nicht müde, sein Wort zu halten.', NULL),
  (204006, 204, 6, NULL, 'Darum singen wir schon jetzt, noch bevor wir gesehen haben.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (209, 10, 'Hirte', 'Der Hirte und die zerstreute Herde', 'Predigt unter freiem Himmel', '1989-01-15', NULL, NULL, NULL, '00:44:10', NULL, NULL, 'https://media.prophettolmar.org/docs/de/tl-10.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (209002, 209, 2, NULL, 'Die Schafe hatten sich während des Sturms über die Hügel zerstreut.', NULL),
  (209003, 209, 3, NULL, 'Der Hirte zählt sie nicht aus Zorn eines nach dem anderen, sondern aus Liebe.', NULL),
  (209004, 209, 4, NULL, 'Er lässt die anderen im Schutz und geht das fehlende suchen.', NULL),
  (209005, 209, 5, NULL, 'Wenn er es findet, schilt er es nicht; er trägt es auf seinen Schultern.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (206, 11, 'Ruhe', 'Die verheißene Ruhe', 'Unveröffentlichter Entwurf', '1989-08-13', 'https://media.prophettolmar.org/audio/de/tl-11.mp3', 'tl-11.mp3', NULL, '00:21:09', NULL, NULL, 'https://media.prophettolmar.org/docs/de/tl-11.pdf', NULL, 0);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (206001, 206, 1, NULL, 'Es bleibt eine Ruhe für die, die gearbeitet haben.', NULL),
  (206002, 206, 2, NULL, 'Diese Ruhe ist keine Faulheit, sondern Vertrauen.', NULL),
  (206003, 206, 3, NULL, 'Wir sprechen in der nächsten Versammlung weiter darüber.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (213, 12, 'Haus', 'Das Haus mit den zwölf Toren', 'Jahreskonferenz, letzter Tag', '1990-05-27', 'https://media.prophettolmar.org/audio/de/tl-12.mp3', 'tl-12.mp3', NULL, '01:20:15', NULL, 'Siehe auch „Die Verheißung des neunten Tages“ (Tl.9).', 'https://media.prophettolmar.org/docs/de/tl-12.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (213001, 213, 1, 'Das Fundament', 'Jedes Haus beginnt mit dem, was man nicht sieht: dem Fundament.', NULL),
  (213002, 213, 2, NULL, 'Der Maurer gräbt lange, bevor die Nachbarn etwas bemerken.', NULL),
  (213003, 213, 3, NULL, 'Ein gut gesetzter Stein trägt die anderen, ohne zu klagen.', NULL),
  (213004, 213, 4, NULL, 'Das Dach schützt, aber die Mauern tragen das Dach.', NULL),
  (213005, 213, 5, NULL, 'Seht das kurze Video vom Bau unseres Saales.', '[{"url": "https://media.prophettolmar.org/video/de/tl12-construction.mp4", "type": "video", "fileName": null, "content": "das Video ansehen"}]'),
  (213006, 213, 6, NULL, 'Ein Haus ohne Tür ist ein Gefängnis; ein Haus ohne Mauern ist ein Feld.', NULL),
  (213007, 213, 7, 'Die Tore', 'Dieses Haus hat zwölf Tore, eines für jeden Stamm, und keines ist verschlossen.', NULL),
  (213008, 213, 8, NULL, 'Man tritt von Osten wie von Westen ein, von Norden wie von Süden.', NULL),
  (213009, 213, 9, NULL, 'Drinnen steht ein Tisch, lang genug für alle.', NULL),
  (213010, 213, 10, NULL, 'Die Kinder laufen dort ohne Furcht, und die Alten sitzen dort in Frieden.', NULL),
  (213011, 213, 11, NULL, 'Der Hausherr kennt jeden Gast beim Namen.', NULL),
  (213012, 213, 12, NULL, 'Mögen unsere Gemeinden diesem Haus gleichen.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (208, 13, 'Stimme', 'Eine Stimme in der Stadt', NULL, NULL, NULL, NULL, NULL, '00:18:50', NULL, NULL, 'https://media.prophettolmar.org/docs/de/tl-13.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (208001, 208, 1, NULL, 'Mitten in der Stadt erhob sich eine Stimme, über den Lärm der Händler hinweg.', NULL),
  (208002, 208, 2, NULL, 'Die einen blieben stehen, um zuzuhören, die anderen gingen weiter.', NULL),
  (208003, 208, 3, NULL, 'Glücklich, wer stehen bleiben kann.', NULL);

-- Sermon 4 has 120 verses, made from the lines below; a heading every 20 verses.
INSERT INTO verses (id, sermon_id, number, title, content, verse_links)
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120),
lines(k, line) AS (VALUES
  (0, 'Die Nacht hat ihre Wachen, und jede hat ihren Wächter.'),
  (1, 'Der Wächter schläft nicht, denn er weiß, dass der Morgen kommt.'),
  (2, 'Wenn die Lampe schwächer wird, gießt er leise Öl nach.'),
  (3, 'Die Stunden der Nacht scheinen dem lang, der sie zählt.'),
  (4, 'Wer aber betet, zählt die Stunden nicht mehr.'),
  (5, 'Er hört Schritte auf der Straße und erkennt die seiner Brüder.'),
  (6, 'In der Ferne kündigt der Hahn an, was das Auge noch nicht sieht.'),
  (7, 'So wacht nun, <i>denn die Morgenröte ist näher, als ihr denkt</i>.'))
SELECT 201 * 1000 + i, 201, i,
  CASE WHEN i % 20 = 1 THEN 'Teil ' || (i / 20 + 1) END,
  (SELECT line FROM lines WHERE k = (i * 3) % 8)
    || CASE WHEN i % 10 = 0 THEN '<br>' || (SELECT line FROM lines WHERE k = (i + 1) % 8) ELSE '' END,
  NULL
FROM n;

UPDATE verses SET info = 'Tl01 v4', link_at_content = 'https://media.prophettolmar.org/docs/de/tl01-notes.pdf', url_content = NULL WHERE id = 205004;

INSERT INTO concordances (num_pred, num_verset, concordance) VALUES
  (1, 2, 'Siehe [Tl.3v5]'),
  (1, 5, 'Siehe [Tl.12v3-5] und [Tl.4v 10]'),
  (2, 4, '[Tl.12v3-5, 7]'),
  (3, 2, 'Siehe [Tl.1v2]'),
  (3, 2, 'Siehe auch [Tl.9v4] und [Tl.8v1-2]'),
  (4, 10, '[Tl.1v5]'),
  (4, 50, 'Siehe [Tl.12v10]'),
  (4, 101, '[Tl.2v1, 3-4]'),
  (8, 2, 'Siehe [Tl.4v120]'),
  (9, 3, '[Tl.5v2] [Tl.6v1]'),
  (10, 3, ''),
  (12, 3, 'Siehe [Tl.1v2-3]'),
  (12, 7, '[Tl.3v5]'),
  (13, 2, 'Siehe [Tl.4]');

INSERT INTO photos (id, title, description, url, event_id, is_active) VALUES
  (1, 'Archiv der Gemeinde Nr. 1', 'Archivfoto der Gemeinde, Jahr 1971.', 'https://media.prophettolmar.org/photos/de/photo-16.jpg', NULL, 1),
  (2, 'Archiv der Gemeinde Nr. 2', 'Archivfoto der Gemeinde, Jahr 1972.', 'https://media.prophettolmar.org/photos/de/photo-17.jpg', NULL, 0),
  (3, 'Archiv der Gemeinde Nr. 3', 'Archivfoto der Gemeinde, Jahr 1973.', 'https://media.prophettolmar.org/photos/de/photo-18.jpg', NULL, 1),
  (4, 'Archiv der Gemeinde Nr. 4', 'Archivfoto der Gemeinde, Jahr 1974.', 'https://media.prophettolmar.org/photos/de/photo-19.jpg', NULL, 1),
  (5, 'Archiv der Gemeinde Nr. 5', NULL, 'https://media.prophettolmar.org/photos/de/photo-20.jpg', NULL, 1),
  (6, 'Archiv der Gemeinde Nr. 6', 'Archivfoto der Gemeinde, Jahr 1976.', 'https://media.prophettolmar.org/photos/de/photo-21.jpg', NULL, 1),
  (7, 'Archiv der Gemeinde Nr. 7', 'Archivfoto der Gemeinde, Jahr 1977.', 'https://media.prophettolmar.org/photos/de/photo-22.jpg', NULL, 1),
  (8, NULL, NULL, 'https://media.prophettolmar.org/photos/de/photo-23.jpg', NULL, 1),
  (9, 'Archiv der Gemeinde Nr. 9', 'Archivfoto der Gemeinde, Jahr 1979.', 'https://media.prophettolmar.org/photos/de/photo-24.jpg', NULL, 1),
  (10, 'Archiv der Gemeinde Nr. 10', 'Archivfoto der Gemeinde, Jahr 1980.', 'https://media.prophettolmar.org/photos/de/photo-25.jpg', NULL, 1),
  (11, 'Archiv der Gemeinde Nr. 11', 'Archivfoto der Gemeinde, Jahr 1981.', 'https://media.prophettolmar.org/photos/de/photo-26.jpg', NULL, 1),
  (12, 'Archiv der Gemeinde Nr. 12', 'Archivfoto der Gemeinde, Jahr 1982.', 'https://media.prophettolmar.org/photos/de/photo-27.jpg', NULL, 1),
  (13, 'Taufe am Fluss', 'Taufen am Ostermorgen am Flussufer, mit den Familien der Gemeinde.', 'https://media.prophettolmar.org/photos/de/photo-01.jpg', 2, 1),
  (14, 'Der Jugendchor', 'Der Jugendchor probt vor dem Abendgottesdienst.', 'https://media.prophettolmar.org/photos/de/photo-02.jpg', 3, 1),
  (15, 'Der alte Versammlungssaal', 'Der erste Versammlungssaal vor dem Umbau.', 'https://media.prophettolmar.org/photos/de/photo-03.jpg', NULL, 0),
  (16, 'Jahreskonferenz', 'Die Abgesandten aller Gemeinden unter dem großen Zelt.', 'https://media.prophettolmar.org/photos/de/photo-04.jpg', 1, 1),
  (17, NULL, 'Das gemeinsame Essen nach der Konferenz unter den Mangobäumen.', 'https://media.prophettolmar.org/photos/de/photo-05.jpg', 2, 1),
  (18, 'Ausgabe der Gesangbücher', NULL, 'https://media.prophettolmar.org/photos/de/photo-06.jpg', NULL, 1),
  (19, 'Grundsteinlegung', 'Der Grundstein des neuen Saales, gelegt von den Ältesten.', 'https://media.prophettolmar.org/photos/de/photo-07.jpg', 4, 1),
  (20, 'Sonntagsschule', 'Die Kinder der Sonntagsschule mit ihren Lehrerinnen.', 'https://media.prophettolmar.org/photos/de/photo-08.jpg', 1, 1),
  (21, NULL, NULL, 'https://media.prophettolmar.org/photos/de/photo-09.jpg', NULL, 1),
  (22, 'Gebetswache', 'Die Gebetswache zu Neujahr im Schein der Lampen.', 'https://media.prophettolmar.org/photos/de/photo-10.jpg', 3, 1),
  (23, 'Zurückgezogenes Foto', 'Dieses Foto wird nicht mehr veröffentlicht.', 'https://media.prophettolmar.org/photos/de/photo-11.jpg', 4, 0),
  (24, NULL, 'Der jährliche Ausflug der Jugend aufs Land, nahe der Quelle.', 'https://media.prophettolmar.org/photos/de/photo-12.jpg', NULL, 1),
  (25, 'Das Gemeindeorchester', NULL, 'https://media.prophettolmar.org/photos/de/photo-13.jpg', 2, 1),
  (26, 'Einweihung des Saales', 'Einweihung des neuen Saales mit den Nachbargemeinden.', 'https://media.prophettolmar.org/photos/de/photo-14.jpg', 3, 1),
  (27, 'Das Erntefeld', 'Das Feld der Gemeinde zur Erntezeit.', 'https://media.prophettolmar.org/photos/de/photo-15.jpg', NULL, 1);

INSERT INTO videos (id, title, description, url, event_id, is_active) VALUES
  (1, 'Archivaufnahme Nr. 1', 'Archivaufnahme der Gemeinde, Jahr 1971.', 'https://www.youtube.com/watch?v=arcH01vdeZq', NULL, 1),
  (2, 'Archivaufnahme Nr. 2', 'Archivaufnahme der Gemeinde, Jahr 1972.', 'https://www.youtube.com/watch?v=arcH02vdeZq', NULL, 0),
  (3, 'Archivaufnahme Nr. 3', 'Archivaufnahme der Gemeinde, Jahr 1973.', 'https://www.youtube.com/watch?v=arcH03vdeZq', NULL, 1),
  (4, 'Archivaufnahme Nr. 4', 'Archivaufnahme der Gemeinde, Jahr 1974.', 'https://www.youtube.com/watch?v=arcH04vdeZq', NULL, 1),
  (5, 'Archivaufnahme Nr. 5', NULL, 'https://www.youtube.com/watch?v=arcH05vdeZq', NULL, 1),
  (6, 'Archivaufnahme Nr. 6', 'Archivaufnahme der Gemeinde, Jahr 1976.', 'https://www.youtube.com/watch?v=arcH06vdeZq', NULL, 1),
  (7, 'Archivaufnahme Nr. 7', 'Archivaufnahme der Gemeinde, Jahr 1977.', 'https://www.youtube.com/watch?v=arcH07vdeZq', NULL, 1),
  (8, NULL, 'Archivaufnahme der Gemeinde, Jahr 1978.', 'https://www.youtube.com/watch?v=arcH08vdeZq', NULL, 1),
  (9, 'Archivaufnahme Nr. 9', 'Archivaufnahme der Gemeinde, Jahr 1979.', 'https://www.youtube.com/watch?v=arcH09vdeZq', NULL, 1),
  (10, 'Archivaufnahme Nr. 10', 'Archivaufnahme der Gemeinde, Jahr 1980.', 'https://www.youtube.com/watch?v=arcH10vdeZq', NULL, 1),
  (11, 'Archivaufnahme Nr. 11', 'Archivaufnahme der Gemeinde, Jahr 1981.', 'https://www.youtube.com/watch?v=arcH11vdeZq', NULL, 1),
  (12, 'Archivaufnahme Nr. 12', 'Archivaufnahme der Gemeinde, Jahr 1982.', 'https://www.youtube.com/watch?v=arcH12vdeZq', NULL, 1),
  (13, 'Archivaufnahme Nr. 13', 'Archivaufnahme der Gemeinde, Jahr 1983.', 'https://www.youtube.com/watch?v=arcH13vdeZq', NULL, 1),
  (14, 'Das Licht, das nicht erlischt', 'Vollständige Aufnahme der Predigt am Sonntagmorgen.', 'https://www.youtube.com/watch?v=q3Vd8kTlA01', NULL, 1),
  (15, 'Lieder der Konferenz', 'Wiedergabeliste der Lieder der Jahreskonferenz.', 'https://www.youtube.com/playlist?list=PLtolmarZr7mPq2LxB401aurent0001x', NULL, 1),
  (16, 'Zeugnis einer Heilung', 'Eine Schwester erzählt, wie sie nach der Gebetswache geheilt wurde.', 'https://www.youtube.com/watch?v=nW5eTlx9cC2', NULL, 1),
  (17, 'Zurückgezogenes Video', 'Dieses Video wird nicht mehr veröffentlicht.', 'https://www.youtube.com/watch?v=Hk2LpQ7vD03', NULL, 0),
  (18, NULL, 'Bilder vom Jugendausflug, ohne Kommentar.', 'https://www.youtube.com/watch?v=b8Yt4RmZe55', NULL, 1),
  (19, 'Predigten von 1985', NULL, 'https://www.youtube.com/playlist?list=PLtolmarTl0rA9sX6f105aurent0005x', NULL, 1),
  (20, 'Die Wachen der Nacht', 'Ausschnitt vom ersten Konferenzabend, ab der zweiundvierzigsten Sekunde.', 'https://www.youtube.com/watch?v=mJ3kW8pN2g7&t=42s', NULL, 1),
  (21, 'Chor', 'Chor.', 'https://www.youtube.com/watch?v=cX6vB1nQ4h9', NULL, 1),
  (22, 'Ankündigung der Konferenz', 'Ankündigung der Jahreskonferenz, Kurzlink.', 'https://youtu.be/Lp9oI2uY7j3', NULL, 1),
  (23, 'Das Haus mit den zwölf Toren', 'Predigt vom letzten Tag der Jahreskonferenz.', 'https://www.youtube.com/watch?v=rT5eW3qA8k6', NULL, 1),
  (24, 'Alte Liste', 'Zurückgezogene Wiedergabeliste.', 'https://www.youtube.com/playlist?list=PLtolmarvB7nM4cX1l210aurent0010x', NULL, 0),
  (25, 'Ostertaufen', 'Die Taufen am Ostermorgen am Flussufer.', 'https://www.youtube.com/watch?v=pO0iU9yT6m8', NULL, 1),
  (26, 'Sonntagsschule', 'Die Kinder singen die Lieder, die sie im Jahr gelernt haben.', 'https://www.youtube.com/watch?v=fG2hJ5kL3n4', NULL, 1),
  (27, 'Einweihung', 'Einweihung des neuen Versammlungssaales.', 'https://www.youtube.com/watch?v=sD8fG1hJ0p5', NULL, 1);

INSERT INTO biographies (id, title, description, is_active) VALUES
  (1, 'Zevozad Tolmar Aurent', '<h1>Zevozad Tolmar Aurent</h1>
<p>Zevozad Tolmar Aurent wurde in einem Hügeldorf geboren, <em>neben einer Quelle</em>, die die Hirten gut kannten. Als Kind hütete er die Ziegen seiner Familie und lernte abends im Schein einer Öllampe lesen.</p>
<h2>Jugendjahre</h2>
<p>Als junger Mann arbeitete er als Zimmermann. Seine Gefährten erzählen, dass er wenig sprach, seine Worte aber lange im Gedächtnis der Zuhörer blieben.</p>
<h2>Der Dienst</h2>
<p>Ab 1984 predigte er in Städten und Dörfern. Seine Predigten wurden aufgenommen und Vers für Vers niedergeschrieben; heute bilden sie die Sammlung, die Sie in dieser Anwendung lesen.</p>
<ul>
<li><strong>1984</strong>: erste öffentliche Versammlungen.</li>
<li><strong>1985</strong>: erste Jahreskonferenz.</li>
<li><strong>1990</strong>: letzte Konferenz unter seiner Leitung.</li>
</ul>
<h2>Das Erbe</h2>
<p>Die in seinem Dienst gegründeten Gemeinden versammeln sich bis heute in mehreren Ländern.</p>', 1);

INSERT INTO langue_last_updateds (langue, updated_at) VALUES ('de-de', '2026-11-20T10:00:00Z');
