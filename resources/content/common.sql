-- Sample content of the common database: hymns and albums, the assembly
-- directory, the content languages and the release dates of every copy.
-- Ids and "order" values deliberately disagree, so that lists sorted by the
-- wrong column show it.

-- Albums. Album 5 is inactive and has the lowest order: it must never lead the list.
INSERT INTO albums (id, title, description, "order", is_active) VALUES
  (1, 'Chants de la convention', 'Les chants de la convention annuelle, chantés par toutes les assemblées.', 2, 1),
  (2, 'Cantiques de louange', 'Cantiques du culte du dimanche.', 1, 1),
  (3, 'Hymns of the morning', 'Morning hymns of the English-speaking assemblies.', 3, 1),
  (4, 'Chœurs courts', 'Plus de cent refrains courts pour les réunions de jeunes.', 4, 1),
  (5, 'Album retiré', 'Ancien enregistrement qui n''est plus publié.', 0, 0),
  (6, '赞美诗', '中文聚会的赞美诗。', 5, 1);

-- Album 2, "Cantiques de louange": ids and orders do not follow each other.
INSERT INTO sings (id, album_id, "order", title, content, audio, is_active) VALUES
  (201, 2, 3, 'Lève-toi, lumière du matin',
   'Lève-toi, lumière du matin,
Chasse l''ombre de nos chemins.
<b>Refrain :</b> Nous marcherons, nous marcherons,
Tant que brillera ton nom.', 'https://media.prophettolmar.org/audio/hymns/louange-03.mp3', 1),
  (202, 2, 1, 'Au bord de la source',
   'Au bord de la source je viens m''asseoir,
J''y dépose ma peine et mon espoir.
<i>L''eau est claire, l''eau est pure,</i>
Elle abreuve toute créature.', 'https://media.prophettolmar.org/audio/hymns/louange-01.mp3', 1),
  (203, 2, 2, 'Mon âme, chante',
   'Mon âme, chante au lever du jour,
Chante la fidélité et l''amour.
Chante encore quand tombe le soir,
Chante toujours, ne cesse pas de croire.', NULL, 1),
  (204, 2, 5, 'Gloire au berger',
   'Gloire au berger qui cherche sa brebis,
Qui la ramène au bercail, à l''abri.
<b>Gloire, gloire</b>, gloire à son nom !', 'https://media.prophettolmar.org/audio/hymns/louange-05.mp3', 1),
  (205, 2, 4, 'Paix sur la maison',
   'Paix sur la maison aux douze portes,
Paix sur ceux qu''elle réconforte.
Paix à l''aube, paix au couchant,
Paix aux vieillards, paix aux enfants.', 'https://media.prophettolmar.org/audio/hymns/louange-04.mp3', 1),
  (206, 2, 6, 'Le semeur est sorti',
   'Le semeur est sorti de grand matin,
Il a semé la parole en chemin.
Un grain tombe, un grain lève,
Et la moisson n''est plus un rêve.', 'https://media.prophettolmar.org/audio/hymns/louange-06.mp3', 1),
  (207, 2, 7, 'Cantique sans paroles (instrumental)', NULL,
   'https://media.prophettolmar.org/audio/hymns/louange-07.mp3', 1),
  (208, 2, 8, 'Louange du soir - reprise',
   'Le soir descend sur la colline,
La lampe brille à la fenêtre.
Ô toi qui veilles, ô toi qui guides,
Reste avec nous jusqu''à l''aurore.', 'https://media.prophettolmar.org/audio/hymns/louange-08.mp3', 1),
  (209, 2, 9, 'Tu es fidèle',
   'Tu es fidèle, hier comme aujourd''hui,
Tu es fidèle au cœur de la nuit.
Ta promesse est une lampe allumée,
<b>Jamais</b> elle ne sera éteinte.', NULL, 1),
  (210, 2, 10, 'Nous avons vu la lumière',
   'Nous avons vu la lumière se lever,
Sur les collines et sur la vallée.
Que chaque bouche le raconte,
Que chaque cœur le chante.', 'https://media.prophettolmar.org/audio/hymns/louange-10.mp3', 1),
  (211, 2, 11, 'Le grain qui penche',
   'Le grain qui penche est le grain mûr,
Le cœur humble est un cœur sûr.
Courbe la tête, ô mon âme,
Et reçois la douce flamme.', 'https://media.prophettolmar.org/audio/hymns/louange-11.mp3', 1),
  (212, 2, 12, 'Chœur_final',
   'Amen, amen, amen !
Que la paix soit avec vous.
Amen, amen, amen !', '', 1);

-- Album 1, "Chants de la convention": one hymn with neither words nor audio,
-- and one inactive hymn.
INSERT INTO sings (id, album_id, "order", title, content, audio, is_active) VALUES
  (101, 1, 1, 'Venez de l''est et de l''ouest',
   'Venez de l''est et de l''ouest,
Venez du nord et venez du sud.
La table est longue, le pain est frais,
<b>Il y a place pour tous.</b>', 'https://media.prophettolmar.org/audio/hymns/convention-01.mp3', 1),
  (102, 1, 2, 'Sous la grande tente',
   'Sous la grande tente nous sommes réunis,
Frères des villes, frères des pays.
Un seul chant monte vers le ciel,
Un seul amour, un seul appel.', 'https://media.prophettolmar.org/audio/hymns/convention-02.mp3', 1),
  (103, 1, 3, 'Les délégués arrivent',
   'Les délégués arrivent par tous les chemins,
Ils portent des nouvelles et des refrains.
<i>Bienvenue, bienvenue</i>,
Frères attendus !', 'https://media.prophettolmar.org/audio/hymns/convention-03.mp3', 1),
  (104, 1, 4, 'Le neuvième jour',
   'Le neuvième jour les portes s''ouvriront,
Et les captifs s''en iront.
Tenez-vous prêts, veillez et priez,
Le jour vient, il est tout près.', NULL, 1),
  (105, 1, 5, 'Chant sans texte ni enregistrement', NULL, NULL, 1),
  (106, 1, 6, 'Veillée sous les étoiles',
   'Veillée sous les étoiles,
Les lampes sont allumées.
Personne ne dort encore,
Le chant monte jusqu''à l''aurore.', 'https://media.prophettolmar.org/audio/hymns/convention-06.mp3', 1),
  (107, 1, 7, 'Retiré du recueil',
   'Ce chant a été retiré du recueil.', 'https://media.prophettolmar.org/audio/hymns/convention-07.mp3', 0),
  (108, 1, 8, 'Le repas fraternel',
   'Sous les manguiers la nappe est mise,
Chacun apporte ce qu''il a.
Bénis le pain, bénis le sel,
Bénis les mains qui servent là.', 'https://media.prophettolmar.org/audio/hymns/convention-08.mp3', 1),
  (109, 1, 9, 'Le dernier jour',
   'Le dernier jour de la convention,
Nous repartons vers nos maisons.
Mais le chant reste dans nos cœurs,
Jusqu''à l''an prochain, Seigneur.', 'https://media.prophettolmar.org/audio/hymns/convention-09.mp3', 1),
  (110, 1, 10, 'Douze portes',
   'Une, deux, trois portes à l''orient,
Trois au couchant, trois au midi,
Trois au nord, <b>douze en tout</b>,
Aucune n''est fermée pour nous.', NULL, 1),
  (111, 1, 11, 'Envoi',
   'Allez, portez la lumière,
Dans la rue et au marché.
Allez, ne la cachez pas,
Elle est faite pour briller.', 'https://media.prophettolmar.org/audio/hymns/convention-11.mp3', 1);

-- Album 3, "Hymns of the morning".
INSERT INTO sings (id, album_id, "order", title, content, audio, is_active) VALUES
  (301, 3, 1, 'Morning has opened the door',
   'Morning has opened the door,
Light is spread on the floor.
<i>Rise and sing</i>, rise and sing,
Praise to the faithful King.', 'https://media.prophettolmar.org/audio/hymns/morning-01.mp3', 1),
  (302, 3, 2, 'The spring in the hill',
   'There is a spring in the hill,
Hidden, quiet and still.
Shepherds know where it flows,
Everyone thirsty goes.', 'https://media.prophettolmar.org/audio/hymns/morning-02.mp3', 1),
  (303, 3, 3, 'Keep the lamp burning',
   'Keep the lamp burning bright,
All through the watch of the night.
Oil in the vessel, wick trimmed low,
<b>Ready</b> whenever we go.', 'https://media.prophettolmar.org/audio/hymns/morning-03.mp3', 1),
  (304, 3, 4, 'Faith that remains',
   'Not a feeling for a day,
Faith remains and will not stray.
Monday morning, Sunday night,
Faith still holds the lamp alight.', NULL, 1),
  (305, 3, 5, 'The sower went out',
   'The sower went out in the dew,
Scattering the word that is true.
Some on the path, some on the stone,
Some in good ground, and there it has grown.', 'https://media.prophettolmar.org/audio/hymns/morning-05.mp3', 1),
  (306, 3, 6, 'House of twelve doors',
   'House of twelve doors, open wide,
Welcome to all who come inside.
North and south and east and west,
Here the weary find their rest.', 'https://media.prophettolmar.org/audio/hymns/morning-06.mp3', 1),
  (307, 3, 7, 'Shepherd of the hills',
   'Shepherd of the hills, you went to find
The one lamb left behind.
On your shoulders, safe and warm,
Carried home out of the storm.', 'https://media.prophettolmar.org/audio/hymns/morning-07.mp3', 1),
  (308, 3, 8, 'Harvest song',
   'The grain bows its head,
The barns will be fed.
<i>Gather it in</i>, gather it in,
The harvest has come again.', 'https://media.prophettolmar.org/audio/hymns/morning-08.mp3', 1),
  (309, 3, 9, 'A voice in the city',
   'A voice in the city is calling,
Above the noise of the street.
Happy are those who stop and listen,
Happy the tired, happy the weak.', 'https://media.prophettolmar.org/audio/hymns/morning-09.mp3', 1),
  (310, 3, 10, 'Evening blessing',
   'Now the day is ending,
Peace on every home.
Keep us, lead us, hold us,
Till the morning comes.', NULL, 1);

-- Album 4, "Chœurs courts": 105 short choruses, more than one page of 100.
INSERT INTO sings (id, album_id, "order", title, content, audio, is_active)
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 105),
lines(k, line) AS (VALUES
  (0, 'Alléluia, la lumière est levée !'),
  (1, 'Marchons ensemble, le chemin est ouvert.'),
  (2, 'La source coule, venez boire.'),
  (3, 'Veillez et priez, l''aube est proche.'),
  (4, 'Paix, paix, paix sur la maison.'))
SELECT 1000 + i, 4, i, 'Chœur n° ' || i,
  (SELECT line FROM lines WHERE k = i % 5) || char(10) || (SELECT line FROM lines WHERE k = (i + 2) % 5),
  CASE WHEN i % 3 = 0 THEN NULL ELSE 'https://media.prophettolmar.org/audio/hymns/choeur-' || i || '.mp3' END,
  1
FROM n;

-- Album 5 (inactive).
INSERT INTO sings (id, album_id, "order", title, content, audio, is_active) VALUES
  (501, 5, 1, 'Ancien chant', 'Ancien chant
de l''enregistrement retiré.', 'https://media.prophettolmar.org/audio/hymns/ancien-01.mp3', 1),
  (502, 5, 2, 'Ancien refrain', 'Ancien refrain.', NULL, 1);

-- Album 6, Chinese hymns: lyrics beyond the standard PDF fonts.
INSERT INTO sings (id, album_id, "order", title, content, audio, is_active) VALUES
  (601, 6, 1, '早晨的光',
   '早晨的光已经照亮，
驱散我们路上的黑暗。
<b>副歌：</b>我们要前行，<i>我们要前行</i>，
直到祢的名照耀四方。', 'https://media.prophettolmar.org/audio/hymns/zanmei-01.mp3', 1),
  (602, 6, 2, '山中的泉源',
   '山中有一道泉源，
安静而隐藏。
口渴的人都来喝。', NULL, 1);

-- Countries. Canada has no city; Belgique is inactive.
INSERT INTO countries (id, name, sigle, "order", is_active) VALUES
  (1, 'France', 'FR', 3, 1),
  (2, 'République démocratique du Congo', 'CD', 1, 1),
  (3, 'Côte d''Ivoire', 'CI', 2, 1),
  (4, 'Cameroun', 'CM', 4, 1),
  (5, 'Canada', 'CA', 5, 1),
  (6, 'Belgique', 'BE', 6, 0);

-- Cities. Kisangani is inactive.
INSERT INTO cities (id, libelle, country_id, "order", is_active) VALUES
  (1, 'Lubumbashi', 2, 2, 1),
  (2, 'Kinshasa', 2, 1, 1),
  (3, 'Kisangani', 2, 3, 0),
  (4, 'Abidjan', 3, 1, 1),
  (5, 'Bouaké', 3, 2, 1),
  (6, 'Lyon', 1, 2, 1),
  (7, 'Paris', 1, 1, 1),
  (8, 'Douala', 4, 1, 1),
  (9, 'Bruxelles', 6, 1, 1);

INSERT INTO brothers (id, full_name, phone) VALUES
  (1, 'Frère Amani Kasongo', '+243 800 000 101'),
  (2, 'Frère Jonas Mbuyi', '+243 800 000 102'),
  (3, 'Frère Élie Tshibangu', '+243 800 000 103'),
  (4, 'Frère Samuel Ilunga', '+243 800 000 104'),
  (5, 'Frère Koffi Yao', '+225 00 00 00 105'),
  (6, 'Frère Didier Kouassi', '+225 00 00 00 106'),
  (7, 'Frère Paul Aka', '+225 00 00 00 107'),
  (8, 'Frère Étienne Moreau', '+33 1 00 00 01 08'),
  (9, 'Frère Nathan Lefèvre', '+33 4 00 00 01 09'),
  (10, 'Frère Joseph Ngono', '+237 6 00 00 01 10'),
  (11, 'Frère Marc Kabila', '+243 800 000 111'),
  (12, 'Frère Daniel Dupont', '+32 2 000 01 12');

-- Assemblies. In Kinshasa: "Assemblée de Lemba" has no head, "Assemblée de
-- Ngaliema" is inactive, and the head of "Assemblée de Kintambo" names a
-- brother who does not exist.
INSERT INTO assemblies (id, name, address, city_id, is_active) VALUES
  (1, 'Assemblée de la Gombe', '12, avenue des Palmiers, Gombe', 2, 1),
  (2, 'Assemblée de Lemba', '4, rue de la Source, Lemba', 2, 1),
  (3, 'Assemblée de Ngaliema', '88, avenue du Fleuve, Ngaliema', 2, 0),
  (4, 'Assemblée de Kintambo', '7, place du Marché, Kintambo', 2, 1),
  (5, 'Assemblée de la Kenya', '21, avenue Lumière, commune Kenya', 1, 1),
  (6, 'Assemblée du Centre-ville', '3, boulevard de la Mission', 1, 1),
  (7, 'Assemblée de Cocody', 'Rue des Jardins, Cocody', 4, 1),
  (8, 'Assemblée de Yopougon', 'Carrefour de l''Église, Yopougon', 4, 1),
  (9, 'Assemblée du Plateau', '10, avenue de la Paix, Plateau', 4, 1),
  (10, 'Assemblée de Bouaké', 'Quartier Commerce, Bouaké', 5, 1),
  (11, 'Assemblée de Paris-Est', '15, rue des Lilas, 75020 Paris', 7, 1),
  (12, 'Assemblée de Paris-Sud', '2, allée des Tilleuls, 75014 Paris', 7, 1),
  (13, 'Assemblée de Lyon', '9, quai du Rhône, 69007 Lyon', 6, 1),
  (14, 'Assemblée de Douala', 'Rue de la Joie, Akwa, Douala', 8, 1),
  (15, 'Assemblée de Kisangani', 'Avenue de la Tshopo', 3, 1),
  (16, 'Assemblée de Bruxelles', '30, rue Haute, 1000 Bruxelles', 9, 1);

INSERT INTO heads (id, assembly_id, brother_id) VALUES
  (1, 1, 1),
  (2, 3, 2),
  (3, 4, 99),
  (4, 5, 3),
  (5, 6, 4),
  (6, 7, 5),
  (7, 8, 6),
  (8, 9, 7),
  (9, 10, 7),
  (10, 11, 8),
  (11, 12, 8),
  (12, 13, 9),
  (13, 14, 10),
  (14, 15, 11),
  (15, 16, 12);

-- Content languages. NULL web_translation keeps a language out of the menu;
-- "ht-ht" is inactive although it has a catalogue. Ids and orders differ.
INSERT INTO langues (id, initial, libelle, web_translation, "order", is_active) VALUES
  (1, 'fr-fr', 'Français', 'fr', 2, 1),
  (2, 'en-en', 'English', 'en', 1, 1),
  (3, 'es-es', 'Español', 'es', 3, 1),
  (4, 'pt-pt', 'Português', 'pt', 4, 1),
  (5, 'cn-zh', '中文', 'zh', 5, 1),
  (6, 'in-hi', 'हिन्दी', 'hi', 6, 1),
  (7, 'sa-ar', 'العربية', 'ar', 7, 1),
  (8, 'ir-fa', 'فارسی', 'fa', 8, 1),
  (9, 'de-de', 'Deutsch', 'de', 9, 1),
  (10, 'it-it', 'Italiano', 'it', 10, 1),
  (11, 'nl-nl', 'Nederlands', 'nl', 11, 1),
  (12, 'pl-pl', 'Polski', 'pl', 12, 1),
  (13, 'ru-ru', 'Русский', 'ru', 13, 1),
  (14, 'ro-ro', 'Română', 'ro', 14, 1),
  (15, 'tr-tr', 'Türkçe', 'tr', 15, 1),
  (16, 'jp-ja', '日本語', 'ja', 16, 1),
  (17, 'id-id', 'Bahasa Indonesia', 'id', 17, 1),
  (18, 'no-no', 'Norsk', 'no', 18, 1),
  (19, 'in-ta', 'தமிழ்', 'ta', 19, 1),
  (20, 'cd-ln', 'Lingála', NULL, 20, 1),
  (21, 'tz-sw', 'Kiswahili', NULL, 21, 1),
  (22, 'ng-yo', 'Yorùbá', NULL, 22, 1),
  (23, 'cd-lua', 'Tshiluba', NULL, 23, 1),
  (24, 'ht-ht', 'Kreyòl ayisyen', 'fr', 24, 0),
  (25, 'cn-hant', '繁體中文', 'zh', 25, 1);

-- Release dates of the copies. The four installed languages and the two
-- served ones match the row inside each language database.
INSERT INTO langue_last_updateds (langue, updated_at) VALUES
  ('common', '2026-11-02T10:00:00Z'),
  ('fr-fr', '2026-11-02T08:30:00Z'),
  ('en-en', '2026-11-02T08:45:00Z'),
  ('es-es', '2026-11-02T09:00:00Z'),
  ('pt-pt', '2026-11-02T09:15:00Z'),
  ('cn-zh', '2026-11-20T10:30:00Z'),
  ('in-hi', '2026-10-01T12:00:00Z'),
  ('sa-ar', '2026-10-01T12:00:00Z'),
  ('ir-fa', '2026-10-01T12:00:00Z'),
  ('de-de', '2026-11-20T10:00:00Z'),
  ('it-it', '2026-09-15T08:00:00Z'),
  ('nl-nl', '2026-09-15T08:00:00Z'),
  ('pl-pl', '2026-09-15T08:00:00Z'),
  ('ru-ru', '2026-09-15T08:00:00Z'),
  ('ro-ro', '2026-09-15T08:00:00Z'),
  ('tr-tr', '2026-09-15T08:00:00Z'),
  ('jp-ja', '2026-09-15T08:00:00Z'),
  ('id-id', '2026-09-15T08:00:00Z'),
  ('no-no', '2026-09-15T08:00:00Z'),
  ('in-ta', '2026-09-15T08:00:00Z'),
  ('cd-ln', '2026-08-01T08:00:00Z'),
  ('tz-sw', '2026-08-01T08:00:00Z'),
  ('ng-yo', '2026-08-01T08:00:00Z'),
  ('cd-lua', '2026-08-01T08:00:00Z'),
  ('ht-ht', '2026-08-01T08:00:00Z'),
  ('cn-hant', '2026-08-01T08:00:00Z');
