-- Sample content of the fr-fr language database.
-- Sermon numbers are the same in every language; see resources/README.md.

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (205, 1, 'Lumière', 'La lumière qui ne s''éteint pas', 'Prédication du dimanche matin', '1984-02-12', 'https://media.prophettolmar.org/audio/fr/tl-01.mp3', 'tl-01.mp3', NULL, '00:48:12', 'colombe', 'Cette prédication se poursuit dans « La promesse du neuvième jour » (Tl.9).', 'https://media.prophettolmar.org/docs/fr/tl-01.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (205001, 205, 1, 'Introduction', '<b>Frères et sœurs</b>, ce matin nous parlerons d''une lumière que nul ne peut éteindre.', NULL),
  (205002, 205, 2, NULL, 'Quand la nuit semble longue, <i>souvenez-vous</i> que l''aube n''a jamais manqué son rendez-vous.<br>Elle vient, même lorsque personne ne veille.', NULL),
  (205003, 205, 3, NULL, 'Écoutez bien ce passage : la lumière ne fait pas de bruit, et pourtant tout le monde la voit.', '[{"url": "https://media.prophettolmar.org/audio/fr/tl01-v3.mp3", "type": "audio", "fileName": "Tl01 verset 3", "content": "écouter le passage"}, {"url": "https://media.prophettolmar.org/video/fr/tl01-v3.mp4", "type": "video", "fileName": "Tl01 verset 3", "content": "regarder la vidéo"}, {"url": "https://media.prophettolmar.org/docs/fr/tl01-notes.pdf", "type": "pdf", "fileName": "Tl01 notes", "content": "notes d''étude"}]'),
  (205004, 205, 4, NULL, 'Nous avons mis les notes de cette réunion sur <a href="https://www.prophettolmar.org/fr-fr/notes">le site de l''<b>assemblée</b></a> pour ceux qui veulent relire.', NULL),
  (205005, 205, 5, 'La lampe et le vent', 'Une lampe posée près de la fenêtre tremble au vent, mais la flamme qui est au-dedans de l''homme <strong>ne tremble pas</strong>.', NULL),
  (205006, 205, 6, NULL, 'Je vous ai enregistré un court témoignage à ce sujet ; écoutez-le à la maison.', '[{"url": "https://media.prophettolmar.org/audio/fr/tl01-temoignage.mp3", "type": "audio", "fileName": "Tl01 verset 6", "content": "écouter le passage"}]'),
  (205007, 205, 7, NULL, 'Ne cachez pas ce que vous avez reçu.
Portez-le dehors, dans la rue et au marché.', NULL),
  (205008, 205, 8, NULL, 'Que cette lumière vous accompagne toute la semaine. Amen.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (203, 2, 'Parole', 'La parole semée au matin', 'Réunion de l''après-midi', '1984-05-06', 'https://media.prophettolmar.org/audio/fr/tl-02.mp3', 'tl-02.mp3', NULL, '01:02:40', 'rayons', NULL, 'https://media.prophettolmar.org/docs/fr/tl-02.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (203001, 203, 1, NULL, 'Le semeur sort tôt, avant que la chaleur ne durcisse la terre.', NULL),
  (203002, 203, 2, NULL, 'Une parole semée au bon moment vaut mieux que cent paroles jetées au hasard (lisez la feuille jointe).', '[{"url": "https://media.prophettolmar.org/docs/fr/tl02-feuille.pdf", "type": "document", "fileName": "Tl02 notes", "content": null}]'),
  (203003, 203, 3, NULL, 'Certains voudraient une semence qui pousse en une nuit. <script>window.__tolmarInjected = ''script'';</script> Mais la patience fait partie de la récolte.', NULL),
  (203004, 203, 4, NULL, 'La terre ne se hâte pas, et elle ne se trompe pas non plus.', NULL),
  (203005, 203, 5, NULL, 'Regardez le champ après la pluie : <img src="https://media.prophettolmar.org/missing.png" onerror="window.__tolmarInjected = ''onerror''"> chaque sillon a bu à son tour.', NULL),
  (203006, 203, 6, NULL, 'Semons donc le matin, et ne retenons pas notre main le soir.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (210, 3, 'Chemin', 'Le chemin étroit de la patience', 'Étude biblique du mercredi', '1985-01-20', NULL, NULL, NULL, '00:35:05', NULL, 'À rapprocher de « La foi qui demeure » (Tl.5).', 'https://media.prophettolmar.org/docs/fr/tl-03.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (210001, 210, 1, NULL, 'Le chemin de la patience est étroit, mais il n''est pas obscur.', '[]'),
  (210002, 210, 2, NULL, 'Celui qui marche lentement arrive aussi, pourvu qu''il ne s''arrête pas.', NULL),
  (210003, 210, 3, NULL, 'On m''a demandé : « Combien de temps faut-il attendre ? » Je réponds : le temps qu''il faut.', NULL),
  (210004, 210, 4, NULL, 'Une promesse tenue à moitié n''est pas une promesse ; elle est tenue <em>entièrement</em> ou pas du tout.', '{"url": "https://media.prophettolmar.org/audio/fr/tl03-v4.mp3", "type": "audio", "fileName": null, "content": null}'),
  (210005, 210, 5, NULL, 'Reprenez courage, vous qui êtes fatigués du voyage : le repos est au bout du chemin.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (201, 4, 'Veille', 'Les veilles de la nuit', 'Convention annuelle, première soirée', '1985-09-08', 'https://media.prophettolmar.org/audio/fr/tl-04.mp3', 'tl-04.mp3', NULL, '01:55:30', NULL, NULL, 'https://media.prophettolmar.org/docs/fr/tl-04.pdf', NULL, 1);
INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (212, 5, 'Foi', 'La foi qui demeure', 'Culte de clôture', '1986-03-16', NULL, NULL, NULL, '00:41:18', 'vagues', NULL, 'https://media.prophettolmar.org/docs/fr/tl-05.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (212001, 212, 1, NULL, 'La foi n''est pas un sentiment du dimanche ; elle demeure le lundi matin.', NULL),
  (212002, 212, 2, NULL, 'Elle ressemble à l''eau qui dort au fond du puits : on ne la voit pas, mais on y puise.', NULL),
  (212003, 212, 3, NULL, 'Même à 100 % de nos forces, nous n''atteignons pas ce que la foi atteint.', NULL),
  (212004, 212, 4, NULL, 'Ne mesurez pas votre foi à la taille de vos problèmes.', NULL),
  (212005, 212, 5, NULL, 'Gardez-la simple, <i>comme un enfant</i> garde une pièce dans sa main.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (207, 6, 'Lampe', 'La lampe sur le chandelier', 'Veillée de prière', '1986-11-30', 'https://media.prophettolmar.org/audio/fr/tl-06.mp3', 'tl-06.mp3', NULL, '00:52:00', 'lampe', NULL, 'https://media.prophettolmar.org/docs/fr/tl-06.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (207001, 207, 1, NULL, 'On n''allume pas une lampe pour la mettre sous le lit.', NULL),
  (207002, 207, 2, NULL, 'L''huile se prépare pendant le jour, non quand la nuit est tombée.', NULL),
  (207003, 207, 3, NULL, 'Vérifiez vos lampes, mes amis : la mèche courte brûle mal.', NULL),
  (207004, 207, 4, NULL, 'Que chaque maison soit un chandelier dans son quartier.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (202, 7, 'Source', 'La source cachée', 'Prédication à la campagne', '1987-04-19', NULL, NULL, NULL, '00:29:44', 'introuvable', NULL, 'https://media.prophettolmar.org/docs/fr/tl-07.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (202001, 202, 1, NULL, 'Il y a dans la colline une source que les passants ne voient pas.', NULL),
  (202002, 202, 2, NULL, 'Les bergers la connaissent, car ils y mènent leurs bêtes au temps de la sécheresse.', NULL),
  (202003, 202, 3, NULL, 'Ce qui est caché n''est pas perdu ; il attend d''être trouvé.', NULL),
  (202004, 202, 4, NULL, 'Cherchez la source, et la soif s''en ira d''elle-même.', NULL),
  (202005, 202, 5, NULL, 'À l''École de la source, on apprend à puiser avant d''avoir soif.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (211, 8, 'Moisson', 'Le temps de la moisson', 'Prédication du soir', '1987-10-04', 'https://media.prophettolmar.org/audio/fr/tl-08.mp3', 'tl-08.mp3', NULL, '01:10:02', NULL, NULL, 'https://media.prophettolmar.org/docs/fr/tl-08.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (211001, 211, 1, NULL, 'Le grain est mûr quand il penche la tête.', NULL),
  (211002, 211, 2, NULL, 'J''ai joint l''enregistrement de la chorale et la vidéo du culte de moisson.', '[{"url": "https://media.prophettolmar.org/audio/fr/tl08-chorale.mp3", "type": "audio", "fileName": "Tl08 verset 2", "content": "écouter le passage"}, {"url": "https://media.prophettolmar.org/video/fr/tl08-moisson.mp4", "type": "video", "fileName": "Tl08 verset 2", "content": "regarder la vidéo"}]'),
  (211003, 211, 3, NULL, 'Les ouvriers sont peu nombreux, mais chacun porte sa gerbe.', NULL),
  (211004, 211, 4, NULL, 'Ne laissez rien tomber dans le champ ; les glaneurs viendront après vous.', NULL),
  (211005, 211, 5, NULL, 'Réjouissons-nous ensemble <b>le jour où les greniers seront pleins</b>.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (204, 9, 'Promesse', 'La promesse du neuvième jour', 'Prédication spéciale', '1988-06-26', 'https://media.prophettolmar.org/audio/fr/tl-09.mp3', 'tl-09.mp3', NULL, '00:57:36', 'tl-9', 'Suite de « La lumière qui ne s''éteint pas » (Tl.1) ; voir aussi « La maison aux douze portes » (Tl.12).', 'https://media.prophettolmar.org/docs/fr/tl-09.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (204001, 204, 1, 'Le neuvième jour', 'Le neuvième jour, dit le récit, les portes furent ouvertes.', NULL),
  (204002, 204, 2, NULL, 'Le document que vous avez reçu raconte cette journée en détail.', '[{"url": "https://media.prophettolmar.org/docs/fr/tl09-recit.pdf", "type": "pdf", "fileName": "Tl09 notes", "content": "notes d''étude"}]'),
  (204003, 204, 3, NULL, 'Personne ne savait l''heure, mais tous savaient le jour.', NULL),
  (204004, 204, 4, NULL, 'Attendre n''est pas rester les bras croisés : <em>attendre, c''est se tenir prêt</em>.', NULL),
  (204005, 204, 5, NULL, 'Celui qui a promis ne se lasse pas de tenir parole.', NULL),
  (204006, 204, 6, NULL, 'Voilà pourquoi nous chantons déjà, avant même d''avoir vu.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (209, 10, 'Berger', 'Le berger et le troupeau dispersé', 'Prédication en plein air', '1989-01-15', NULL, NULL, NULL, '00:44:10', NULL, NULL, 'https://media.prophettolmar.org/docs/fr/tl-10.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (209002, 209, 2, NULL, 'Les brebis s''étaient dispersées sur les collines pendant l''orage.', NULL),
  (209003, 209, 3, NULL, 'Le berger ne les compte pas une à une par colère, mais par amour.', NULL),
  (209004, 209, 4, NULL, 'Il laisse les autres à l''abri et part chercher celle qui manque.', NULL),
  (209005, 209, 5, NULL, 'Quand il la trouve, il ne la gronde pas ; il la porte sur ses épaules.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (206, 11, 'Repos', 'Le repos promis', 'Brouillon non publié', '1989-08-13', 'https://media.prophettolmar.org/audio/fr/tl-11.mp3', 'tl-11.mp3', NULL, '00:21:09', NULL, NULL, 'https://media.prophettolmar.org/docs/fr/tl-11.pdf', NULL, 0);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (206001, 206, 1, NULL, 'Il reste un repos pour ceux qui ont travaillé.', NULL),
  (206002, 206, 2, NULL, 'Ce repos n''est pas paresse, mais confiance.', NULL),
  (206003, 206, 3, NULL, 'Nous en reparlerons à la prochaine réunion.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (213, 12, 'Maison', 'La maison aux douze portes', 'Convention annuelle, dernier jour', '1990-05-27', 'https://media.prophettolmar.org/audio/fr/tl-12.mp3', 'tl-12.mp3', NULL, '01:20:15', NULL, 'Voir aussi « La promesse du neuvième jour » (Tl.9).', 'https://media.prophettolmar.org/docs/fr/tl-12.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (213001, 213, 1, 'Les fondations', 'Toute maison commence par ce qu''on ne voit pas : les fondations.', NULL),
  (213002, 213, 2, NULL, 'Le maçon creuse longtemps avant que les voisins ne remarquent quoi que ce soit.', NULL),
  (213003, 213, 3, NULL, 'Une pierre bien posée porte les autres sans se plaindre.', NULL),
  (213004, 213, 4, NULL, 'Le toit protège, mais ce sont les murs qui tiennent le toit.', NULL),
  (213005, 213, 5, NULL, 'Regardez la courte vidéo de la construction de notre salle.', '[{"url": "https://media.prophettolmar.org/video/fr/tl12-construction.mp4", "type": "video", "fileName": null, "content": "regarder la vidéo"}]'),
  (213006, 213, 6, NULL, 'Une maison sans porte est une prison ; une maison sans mur est un champ.', NULL),
  (213007, 213, 7, 'Les portes', 'Cette maison a douze portes, une pour chaque tribu, et aucune n''est fermée à clé.', NULL),
  (213008, 213, 8, NULL, 'On y entre par l''est comme par l''ouest, par le nord comme par le sud.', NULL),
  (213009, 213, 9, NULL, 'À l''intérieur, il y a une table assez longue pour tous.', NULL),
  (213010, 213, 10, NULL, 'Les enfants y courent sans crainte, et les vieillards s''y assoient en paix.', NULL),
  (213011, 213, 11, NULL, 'Le maître de maison connaît chaque invité par son nom.', NULL),
  (213012, 213, 12, NULL, 'Que nos assemblées ressemblent à cette maison.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (208, 13, 'Voix', 'Une voix dans la ville', NULL, NULL, NULL, NULL, NULL, '00:18:50', NULL, NULL, 'https://media.prophettolmar.org/docs/fr/tl-13.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (208001, 208, 1, NULL, 'Une voix s''est élevée au milieu de la ville, au-dessus du bruit des marchands.', NULL),
  (208002, 208, 2, NULL, 'Les uns se sont arrêtés pour écouter, les autres ont continué leur chemin.', NULL),
  (208003, 208, 3, NULL, 'Heureux celui qui sait s''arrêter.', NULL);

-- Sermon 4 has 120 verses, made from the lines below; a heading every 20 verses.
INSERT INTO verses (id, sermon_id, number, title, content, verse_links)
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120),
lines(k, line) AS (VALUES
  (0, 'La nuit a ses veilles, et chacune a son gardien.'),
  (1, 'Le gardien ne dort pas, car il sait que le matin vient.'),
  (2, 'Quand la lampe baisse, il ajoute de l''huile sans bruit.'),
  (3, 'Les heures de la nuit paraissent longues à celui qui compte.'),
  (4, 'Mais celui qui prie ne compte plus les heures.'),
  (5, 'Il entend les pas dans la rue et reconnaît ceux de ses frères.'),
  (6, 'Au loin, le coq annonce ce que l''œil ne voit pas encore.'),
  (7, 'Veillez donc, <i>car l''aube est plus proche que vous ne pensez</i>.'))
SELECT 201 * 1000 + i, 201, i,
  CASE WHEN i % 20 = 1 THEN 'Partie ' || (i / 20 + 1) END,
  (SELECT line FROM lines WHERE k = (i * 3) % 8)
    || CASE WHEN i % 10 = 0 THEN '<br>' || (SELECT line FROM lines WHERE k = (i + 1) % 8) ELSE '' END,
  NULL
FROM n;

UPDATE verses SET info = 'Tl01 v4', link_at_content = 'https://media.prophettolmar.org/docs/fr/tl01-notes.pdf', url_content = NULL WHERE id = 205004;

INSERT INTO concordances (num_pred, num_verset, concordance) VALUES
  (1, 2, 'Voir [Tl.3v5]'),
  (1, 5, 'Voir [Tl.12v3-5] et [Tl.4v 10]'),
  (2, 4, '[Tl.12v3-5, 7]'),
  (3, 2, 'Voir [Tl.1v2]'),
  (3, 2, 'Voir aussi [Tl.9v4] et [Tl.8v1-2]'),
  (4, 10, '[Tl.1v5]'),
  (4, 50, 'Voir [Tl.12v10]'),
  (4, 101, '[Tl.2v1, 3-4]'),
  (8, 2, 'Voir [Tl.4v120]'),
  (9, 3, '[Tl.5v2] [Tl.6v1]'),
  (10, 3, ''),
  (12, 3, 'Voir [Tl.1v2-3]'),
  (12, 7, '[Tl.3v5]'),
  (13, 2, 'Voir [Tl.4]');

INSERT INTO photos (id, title, description, url, event_id, is_active) VALUES
  (1, 'Archives de l''assemblée n° 1', 'Photo d''archive de l''assemblée, année 1971.', 'https://media.prophettolmar.org/photos/fr/photo-16.jpg', NULL, 1),
  (2, 'Archives de l''assemblée n° 2', 'Photo d''archive de l''assemblée, année 1972.', 'https://media.prophettolmar.org/photos/fr/photo-17.jpg', NULL, 0),
  (3, 'Archives de l''assemblée n° 3', 'Photo d''archive de l''assemblée, année 1973.', 'https://media.prophettolmar.org/photos/fr/photo-18.jpg', NULL, 1),
  (4, 'Archives de l''assemblée n° 4', 'Photo d''archive de l''assemblée, année 1974.', 'https://media.prophettolmar.org/photos/fr/photo-19.jpg', NULL, 1),
  (5, 'Archives de l''assemblée n° 5', NULL, 'https://media.prophettolmar.org/photos/fr/photo-20.jpg', NULL, 1),
  (6, 'Archives de l''assemblée n° 6', 'Photo d''archive de l''assemblée, année 1976.', 'https://media.prophettolmar.org/photos/fr/photo-21.jpg', NULL, 1),
  (7, 'Archives de l''assemblée n° 7', 'Photo d''archive de l''assemblée, année 1977.', 'https://media.prophettolmar.org/photos/fr/photo-22.jpg', NULL, 1),
  (8, NULL, NULL, 'https://media.prophettolmar.org/photos/fr/photo-23.jpg', NULL, 1),
  (9, 'Archives de l''assemblée n° 9', 'Photo d''archive de l''assemblée, année 1979.', 'https://media.prophettolmar.org/photos/fr/photo-24.jpg', NULL, 1),
  (10, 'Archives de l''assemblée n° 10', 'Photo d''archive de l''assemblée, année 1980.', 'https://media.prophettolmar.org/photos/fr/photo-25.jpg', NULL, 1),
  (11, 'Archives de l''assemblée n° 11', 'Photo d''archive de l''assemblée, année 1981.', 'https://media.prophettolmar.org/photos/fr/photo-26.jpg', NULL, 1),
  (12, 'Archives de l''assemblée n° 12', 'Photo d''archive de l''assemblée, année 1982.', 'https://media.prophettolmar.org/photos/fr/photo-27.jpg', NULL, 1),
  (13, 'Baptême au bord du fleuve', 'Baptêmes du matin de Pâques, au bord du fleuve, avec les familles de l''assemblée.', 'https://media.prophettolmar.org/photos/fr/photo-01.jpg', 2, 1),
  (14, 'La chorale des jeunes', 'La chorale des jeunes répète avant le culte du soir.', 'https://media.prophettolmar.org/photos/fr/photo-02.jpg', 3, 1),
  (15, 'Ancienne salle de réunion', 'La première salle de réunion, avant les travaux d''agrandissement.', 'https://media.prophettolmar.org/photos/fr/photo-03.jpg', NULL, 0),
  (16, 'Convention annuelle', 'Les délégués de toutes les assemblées réunis sous la grande tente.', 'https://media.prophettolmar.org/photos/fr/photo-04.jpg', 1, 1),
  (17, NULL, 'Le repas partagé après la convention, sous les manguiers.', 'https://media.prophettolmar.org/photos/fr/photo-05.jpg', 2, 1),
  (18, 'Distribution des cantiques', NULL, 'https://media.prophettolmar.org/photos/fr/photo-06.jpg', NULL, 1),
  (19, 'Pose de la première pierre', 'La première pierre de la nouvelle salle, posée par les anciens.', 'https://media.prophettolmar.org/photos/fr/photo-07.jpg', 4, 1),
  (20, 'École du dimanche', 'Les enfants de l''école du dimanche avec leurs monitrices.', 'https://media.prophettolmar.org/photos/fr/photo-08.jpg', 1, 1),
  (21, NULL, NULL, 'https://media.prophettolmar.org/photos/fr/photo-09.jpg', NULL, 1),
  (22, 'Veillée de prière', 'La veillée de prière du Nouvel An, à la lumière des lampes.', 'https://media.prophettolmar.org/photos/fr/photo-10.jpg', 3, 1),
  (23, 'Photo retirée', 'Cette photo n''est plus publiée.', 'https://media.prophettolmar.org/photos/fr/photo-11.jpg', 4, 0),
  (24, NULL, 'La sortie annuelle des jeunes à la campagne, près de la source.', 'https://media.prophettolmar.org/photos/fr/photo-12.jpg', NULL, 1),
  (25, 'Orchestre de l''assemblée', NULL, 'https://media.prophettolmar.org/photos/fr/photo-13.jpg', 2, 1),
  (26, 'Inauguration de la salle', 'Inauguration de la nouvelle salle, en présence des assemblées voisines.', 'https://media.prophettolmar.org/photos/fr/photo-14.jpg', 3, 1),
  (27, 'Le champ de la moisson', 'Le champ de l''assemblée au temps de la moisson.', 'https://media.prophettolmar.org/photos/fr/photo-15.jpg', NULL, 1);

INSERT INTO videos (id, title, description, url, event_id, is_active) VALUES
  (1, 'Enregistrement d''archive n° 1', 'Enregistrement d''archive de l''assemblée, année 1971.', 'https://www.youtube.com/watch?v=arcH01vfrZq', NULL, 1),
  (2, 'Enregistrement d''archive n° 2', 'Enregistrement d''archive de l''assemblée, année 1972.', 'https://www.youtube.com/watch?v=arcH02vfrZq', NULL, 0),
  (3, 'Enregistrement d''archive n° 3', 'Enregistrement d''archive de l''assemblée, année 1973.', 'https://www.youtube.com/watch?v=arcH03vfrZq', NULL, 1),
  (4, 'Enregistrement d''archive n° 4', 'Enregistrement d''archive de l''assemblée, année 1974.', 'https://www.youtube.com/watch?v=arcH04vfrZq', NULL, 1),
  (5, 'Enregistrement d''archive n° 5', NULL, 'https://www.youtube.com/watch?v=arcH05vfrZq', NULL, 1),
  (6, 'Enregistrement d''archive n° 6', 'Enregistrement d''archive de l''assemblée, année 1976.', 'https://www.youtube.com/watch?v=arcH06vfrZq', NULL, 1),
  (7, 'Enregistrement d''archive n° 7', 'Enregistrement d''archive de l''assemblée, année 1977.', 'https://www.youtube.com/watch?v=arcH07vfrZq', NULL, 1),
  (8, NULL, 'Enregistrement d''archive de l''assemblée, année 1978.', 'https://www.youtube.com/watch?v=arcH08vfrZq', NULL, 1),
  (9, 'Enregistrement d''archive n° 9', 'Enregistrement d''archive de l''assemblée, année 1979.', 'https://www.youtube.com/watch?v=arcH09vfrZq', NULL, 1),
  (10, 'Enregistrement d''archive n° 10', 'Enregistrement d''archive de l''assemblée, année 1980.', 'https://www.youtube.com/watch?v=arcH10vfrZq', NULL, 1),
  (11, 'Enregistrement d''archive n° 11', 'Enregistrement d''archive de l''assemblée, année 1981.', 'https://www.youtube.com/watch?v=arcH11vfrZq', NULL, 1),
  (12, 'Enregistrement d''archive n° 12', 'Enregistrement d''archive de l''assemblée, année 1982.', 'https://www.youtube.com/watch?v=arcH12vfrZq', NULL, 1),
  (13, 'Enregistrement d''archive n° 13', 'Enregistrement d''archive de l''assemblée, année 1983.', 'https://www.youtube.com/watch?v=arcH13vfrZq', NULL, 1),
  (14, 'La lumière qui ne s''éteint pas', 'Enregistrement complet de la prédication du dimanche matin.', 'https://www.youtube.com/watch?v=q3Vd8kTlA01', NULL, 1),
  (15, 'Cantiques de la convention', 'Liste de lecture des cantiques chantés pendant la convention annuelle.', 'https://www.youtube.com/playlist?list=PLtolmarZr7mPq2LxB401aurent0001x', NULL, 1),
  (16, 'Témoignage d''une guérison', 'Une sœur raconte comment elle a été guérie après la veillée de prière.', 'https://www.youtube.com/watch?v=nW5eTlx9cC2', NULL, 1),
  (17, 'Vidéo retirée', 'Cette vidéo n''est plus publiée.', 'https://www.youtube.com/watch?v=Hk2LpQ7vD03', NULL, 0),
  (18, NULL, 'Images de la sortie des jeunes, sans commentaire.', 'https://www.youtube.com/watch?v=b8Yt4RmZe55', NULL, 1),
  (19, 'Prédications de 1985', NULL, 'https://www.youtube.com/playlist?list=PLtolmarTl0rA9sX6f105aurent0005x', NULL, 1),
  (20, 'Les veilles de la nuit', 'Extrait de la première soirée de la convention, à partir de la quarante-deuxième seconde.', 'https://www.youtube.com/watch?v=mJ3kW8pN2g7&t=42s', NULL, 1),
  (21, 'Chorale', 'Chorale.', 'https://www.youtube.com/watch?v=cX6vB1nQ4h9', NULL, 1),
  (22, 'Annonce de la convention', 'Annonce de la convention annuelle, lien court.', 'https://youtu.be/Lp9oI2uY7j3', NULL, 1),
  (23, 'La maison aux douze portes', 'Prédication du dernier jour de la convention annuelle.', 'https://www.youtube.com/watch?v=rT5eW3qA8k6', NULL, 1),
  (24, 'Ancienne liste', 'Liste de lecture retirée de la publication.', 'https://www.youtube.com/playlist?list=PLtolmarvB7nM4cX1l210aurent0010x', NULL, 0),
  (25, 'Baptêmes de Pâques', 'Les baptêmes du matin de Pâques au bord du fleuve.', 'https://www.youtube.com/watch?v=pO0iU9yT6m8', NULL, 1),
  (26, 'École du dimanche', 'Les enfants chantent les cantiques appris pendant l''année.', 'https://www.youtube.com/watch?v=fG2hJ5kL3n4', NULL, 1),
  (27, 'Inauguration', 'Inauguration de la nouvelle salle de réunion.', 'https://www.youtube.com/watch?v=sD8fG1hJ0p5', NULL, 1);

INSERT INTO biographies (id, title, description, is_active) VALUES
  (1, 'Zevozad Tolmar Aurent', '<h1>Zevozad Tolmar Aurent</h1>
<p>Zevozad Tolmar Aurent est né dans un village de collines, <em>au bord d''une source</em> que les bergers connaissaient bien. Enfant, il gardait les chèvres de sa famille et apprenait à lire le soir, à la lumière d''une lampe à huile.</p>
<h2>Les années de jeunesse</h2>
<p>Jeune homme, il travailla comme charpentier. Ses compagnons racontent qu''il parlait peu, mais que ses paroles restaient longtemps dans la mémoire de ceux qui l''écoutaient.</p>
<h2>Le ministère</h2>
<p>À partir de 1984, il prêcha dans les villes et les campagnes. Ses prédications furent enregistrées et transcrites verset par verset ; elles forment aujourd''hui la collection que vous lisez dans cette application.</p>
<ul>
<li><strong>1984</strong> : premières réunions publiques.</li>
<li><strong>1985</strong> : première convention annuelle.</li>
<li><strong>1990</strong> : dernière convention qu''il présida.</li>
</ul>
<h2>L''héritage</h2>
<p>Les assemblées fondées pendant son ministère se réunissent encore aujourd''hui dans plusieurs pays.</p>', 1);

INSERT INTO langue_last_updateds (langue, updated_at) VALUES ('fr-fr', '2026-11-02T08:30:00Z');
