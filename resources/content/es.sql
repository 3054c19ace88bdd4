-- Sample content of the es-es language database.
-- Sermon numbers are the same in every language; see resources/README.md.

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (205, 1, 'Luz', 'La luz que no se apaga', 'Predicación del domingo por la mañana', '1984-02-12', 'https://media.prophettolmar.org/audio/es/tl-01.mp3', 'tl-01.mp3', NULL, '00:48:12', 'colombe', 'Esta predicación continúa en «La promesa del noveno día» (Tl.9).', 'https://media.prophettolmar.org/docs/es/tl-01.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (205001, 205, 1, 'Introducción', '<b>Hermanos y hermanas</b>, esta mañana hablaremos de una luz que nadie puede apagar.', NULL),
  (205002, 205, 2, NULL, 'Cuando la noche parece larga, <i>recordad</i> que el alba nunca ha faltado a su cita.<br>Llega, aunque nadie esté velando.', NULL),
  (205003, 205, 3, NULL, 'Escuchad bien este pasaje: la luz no hace ruido, y sin embargo todos la ven.', '[{"url": "https://media.prophettolmar.org/audio/es/tl01-v3.mp3", "type": "audio", "fileName": "Tl01 versículo 3", "content": "escuchar el pasaje"}, {"url": "https://media.prophettolmar.org/video/es/tl01-v3.mp4", "type": "video", "fileName": "Tl01 versículo 3", "content": "ver el vídeo"}, {"url": "https://media.prophettolmar.org/docs/es/tl01-notes.pdf", "type": "pdf", "fileName": "Tl01 notas", "content": "notas de estudio"}]'),
  (205004, 205, 4, NULL, 'Hemos puesto las notas de esta reunión en <a href="https://www.prophettolmar.org/es-es/notes">el sitio de la asamblea</a> para quienes quieran releerlas.', NULL),
  (205005, 205, 5, 'La lámpara y el viento', 'Una lámpara junto a la ventana tiembla con el viento, pero la llama que está dentro del hombre <strong>no tiembla</strong>.', NULL),
  (205006, 205, 6, NULL, 'Os he grabado un breve testimonio sobre esto; escuchadlo en casa.', '[{"url": "https://media.prophettolmar.org/audio/es/tl01-temoignage.mp3", "type": "audio", "fileName": "Tl01 versículo 6", "content": "escuchar el pasaje"}]'),
  (205007, 205, 7, NULL, 'No escondáis lo que habéis recibido.
Llevadlo fuera, a la calle y al mercado.', NULL),
  (205008, 205, 8, NULL, 'Que esta luz os acompañe toda la semana. Amén.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (203, 2, 'Palabra', 'La palabra sembrada por la mañana', 'Reunión de la tarde', '1984-05-06', 'https://media.prophettolmar.org/audio/es/tl-02.mp3', 'tl-02.mp3', NULL, '01:02:40', 'rayons', NULL, 'https://media.prophettolmar.org/docs/es/tl-02.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (203001, 203, 1, NULL, 'El sembrador sale temprano, antes de que el calor endurezca la tierra.', NULL),
  (203002, 203, 2, NULL, 'Una palabra sembrada a tiempo vale más que cien palabras echadas al azar (leed la hoja adjunta).', '[{"url": "https://media.prophettolmar.org/docs/es/tl02-feuille.pdf", "type": "document", "fileName": "Tl02 notas", "content": null}]'),
  (203003, 203, 3, NULL, 'Algunos quisieran una semilla que crezca en una noche. <script>window.__tolmarInjected = ''script'';</script> Pero la paciencia forma parte de la cosecha.', NULL),
  (203004, 203, 4, NULL, 'La tierra no se apresura, y tampoco se equivoca.', NULL),
  (203005, 203, 5, NULL, 'Mirad el campo después de la lluvia: <img src="https://media.prophettolmar.org/missing.png" onerror="window.__tolmarInjected = ''onerror''"> cada surco ha bebido a su turno.', NULL),
  (203006, 203, 6, NULL, 'Sembremos, pues, por la mañana, y no retengamos la mano por la tarde.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (210, 3, 'Camino', 'El camino estrecho de la paciencia', 'Estudio bíblico del miércoles', '1985-01-20', NULL, NULL, NULL, '00:35:05', NULL, 'Compárese con «La fe que permanece» (Tl.5).', 'https://media.prophettolmar.org/docs/es/tl-03.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (210001, 210, 1, NULL, 'El camino de la paciencia es estrecho, pero no es oscuro.', '[]'),
  (210002, 210, 2, NULL, 'Quien camina despacio también llega, con tal de que no se detenga.', NULL),
  (210003, 210, 3, NULL, 'Me preguntaron: «¿Cuánto tiempo hay que esperar?» Respondo: el tiempo que haga falta.', NULL),
  (210004, 210, 4, NULL, 'Una promesa cumplida a medias no es una promesa; se cumple <em>entera</em> o no se cumple.', '{"url": "https://media.prophettolmar.org/audio/es/tl03-v4.mp3", "type": "audio", "fileName": null, "content": null}'),
  (210005, 210, 5, NULL, 'Cobrad ánimo, los que estáis cansados del viaje: el descanso está al final del camino.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (201, 4, 'Vigilia', 'Las vigilias de la noche', 'Convención anual, primera noche', '1985-09-08', 'https://media.prophettolmar.org/audio/es/tl-04.mp3', 'tl-04.mp3', NULL, '01:55:30', NULL, NULL, 'https://media.prophettolmar.org/docs/es/tl-04.pdf', NULL, 1);
INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (212, 5, 'Fe', 'La fe que permanece', 'Culto de clausura', '1986-03-16', NULL, NULL, NULL, '00:41:18', 'vagues', NULL, 'https://media.prophettolmar.org/docs/es/tl-05.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (212001, 212, 1, NULL, 'La fe no es un sentimiento del domingo; permanece el lunes por la mañana.', NULL),
  (212002, 212, 2, NULL, 'Se parece al agua que duerme en el fondo del pozo: no se ve, pero de ella se saca.', NULL),
  (212003, 212, 3, NULL, 'Aun al 100 % de nuestras fuerzas no alcanzamos lo que alcanza la fe.', NULL),
  (212004, 212, 4, NULL, 'No midáis vuestra fe por el tamaño de vuestros problemas.', NULL),
  (212005, 212, 5, NULL, 'Guardadla sencilla, <i>como un niño</i> guarda una moneda en la mano.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (207, 6, 'Lámpara', 'La lámpara sobre el candelero', 'Vigilia de oración', '1986-11-30', 'https://media.prophettolmar.org/audio/es/tl-06.mp3', 'tl-06.mp3', NULL, '00:52:00', 'lampe', NULL, 'https://media.prophettolmar.org/docs/es/tl-06.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (207001, 207, 1, NULL, 'Nadie enciende una lámpara para ponerla debajo de la cama.', NULL),
  (207002, 207, 2, NULL, 'El aceite se prepara de día, no cuando ya ha caído la noche.', NULL),
  (207003, 207, 3, NULL, 'Revisad vuestras lámparas, amigos: la mecha corta arde mal.', NULL),
  (207004, 207, 4, NULL, 'Que cada casa sea un candelero en su barrio.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (202, 7, 'Fuente', 'La fuente escondida', 'Predicación en el campo', '1987-04-19', NULL, NULL, NULL, '00:29:44', 'introuvable', NULL, 'https://media.prophettolmar.org/docs/es/tl-07.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (202001, 202, 1, NULL, 'En la colina hay una fuente que los caminantes no ven.', NULL),
  (202002, 202, 2, NULL, 'Los pastores la conocen, porque llevan allí sus rebaños en tiempo de sequía.', NULL),
  (202003, 202, 3, NULL, 'Lo que está escondido no está perdido; espera ser hallado.', NULL),
  (202004, 202, 4, NULL, 'Buscad la fuente, y la sed se irá por sí sola.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (211, 8, 'Cosecha', 'El tiempo de la cosecha', 'Predicación de la noche', '1987-10-04', 'https://media.prophettolmar.org/audio/es/tl-08.mp3', 'tl-08.mp3', NULL, '01:10:02', NULL, NULL, 'https://media.prophettolmar.org/docs/es/tl-08.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (211001, 211, 1, NULL, 'El grano está maduro cuando inclina la cabeza.', NULL),
  (211002, 211, 2, NULL, 'He adjuntado la grabación del coro y el vídeo del culto de la cosecha.', '[{"url": "https://media.prophettolmar.org/audio/es/tl08-chorale.mp3", "type": "audio", "fileName": "Tl08 versículo 2", "content": "escuchar el pasaje"}, {"url": "https://media.prophettolmar.org/video/es/tl08-moisson.mp4", "type": "video", "fileName": "Tl08 versículo 2", "content": "ver el vídeo"}]'),
  (211003, 211, 3, NULL, 'Los obreros son pocos, pero cada uno lleva su gavilla.', NULL),
  (211004, 211, 4, NULL, 'No dejéis caer nada en el campo; los espigadores vendrán detrás de vosotros.', NULL),
  (211005, 211, 5, NULL, 'Alegrémonos juntos <b>el día en que los graneros estén llenos</b>.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (204, 9, 'Promesa', 'La promesa del noveno día', 'Predicación especial', '1988-06-26', 'https://media.prophettolmar.org/audio/es/tl-09.mp3', 'tl-09.mp3', NULL, '00:57:36', 'tl-9', 'Continuación de «La luz que no se apaga» (Tl.1); ver también «La casa de las doce puertas» (Tl.12).', 'https://media.prophettolmar.org/docs/es/tl-09.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (204001, 204, 1, 'El noveno día', 'El noveno día, dice el relato, se abrieron las puertas.', NULL),
  (204002, 204, 2, NULL, 'El documento que habéis recibido cuenta ese día con detalle.', '[{"url": "https://media.prophettolmar.org/docs/es/tl09-recit.pdf", "type": "pdf", "fileName": "Tl09 notas", "content": "notas de estudio"}]'),
  (204003, 204, 3, NULL, 'Nadie sabía la hora, pero todos sabían el día.', NULL),
  (204004, 204, 4, NULL, 'Esperar no es quedarse de brazos cruzados: <em>esperar es estar preparado</em>.', NULL),
  (204005, 204, 5, NULL, 'El que prometió no se cansa de cumplir su palabra.', NULL),
  (204006, 204, 6, NULL, 'Por eso cantamos ya, antes incluso de haber visto.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (209, 10, 'Pastor', 'El pastor y el rebaño disperso', 'Predicación al aire libre', '1989-01-15', NULL, NULL, NULL, '00:44:10', NULL, NULL, 'https://media.prophettolmar.org/docs/es/tl-10.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (209002, 209, 2, NULL, 'Las ovejas se habían dispersado por las colinas durante la tormenta.', NULL),
  (209003, 209, 3, NULL, 'El pastor no las cuenta una a una por enojo, sino por amor.', NULL),
  (209004, 209, 4, NULL, 'Deja a las demás al abrigo y sale a buscar la que falta.', NULL),
  (209005, 209, 5, NULL, 'Cuando la encuentra no la reprende; la lleva sobre los hombros.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (206, 11, 'Reposo', 'El reposo prometido', 'Borrador no publicado', '1989-08-13', 'https://media.prophettolmar.org/audio/es/tl-11.mp3', 'tl-11.mp3', NULL, '00:21:09', NULL, NULL, 'https://media.prophettolmar.org/docs/es/tl-11.pdf', NULL, 0);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (206001, 206, 1, NULL, 'Queda un reposo para los que han trabajado.', NULL),
  (206002, 206, 2, NULL, 'Ese reposo no es pereza, sino confianza.', NULL),
  (206003, 206, 3, NULL, 'Volveremos a hablar de ello en la próxima reunión.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (213, 12, 'Casa', 'La casa de las doce puertas', 'Convención anual, último día', '1990-05-27', 'https://media.prophettolmar.org/audio/es/tl-12.mp3', 'tl-12.mp3', NULL, '01:20:15', NULL, 'Ver también «La promesa del noveno día» (Tl.9).', 'https://media.prophettolmar.org/docs/es/tl-12.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (213001, 213, 1, 'Los cimientos', 'Toda casa empieza por lo que no se ve: los cimientos.', NULL),
  (213002, 213, 2, NULL, 'El albañil cava mucho tiempo antes de que los vecinos noten algo.', NULL),
  (213003, 213, 3, NULL, 'Una piedra bien puesta sostiene a las demás sin quejarse.', NULL),
  (213004, 213, 4, NULL, 'El tejado protege, pero son los muros los que sostienen el tejado.', NULL),
  (213005, 213, 5, NULL, 'Mirad el breve vídeo de la construcción de nuestra sala.', '[{"url": "https://media.prophettolmar.org/video/es/tl12-construction.mp4", "type": "video", "fileName": null, "content": "ver el vídeo"}]'),
  (213006, 213, 6, NULL, 'Una casa sin puerta es una cárcel; una casa sin muros es un campo.', NULL),
  (213007, 213, 7, 'Las puertas', 'Esta casa tiene doce puertas, una para cada tribu, y ninguna está cerrada con llave.', NULL),
  (213008, 213, 8, NULL, 'Se entra por el este como por el oeste, por el norte como por el sur.', NULL),
  (213009, 213, 9, NULL, 'Dentro hay una mesa bastante larga para todos.', NULL),
  (213010, 213, 10, NULL, 'Los niños corren allí sin miedo, y los ancianos se sientan en paz.', NULL),
  (213011, 213, 11, NULL, 'El dueño de la casa conoce a cada invitado por su nombre.', NULL),
  (213012, 213, 12, NULL, 'Que nuestras asambleas se parezcan a esa casa.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (208, 13, 'Voz', 'Una voz en la ciudad', NULL, NULL, NULL, NULL, NULL, '00:18:50', NULL, NULL, 'https://media.prophettolmar.org/docs/es/tl-13.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (208001, 208, 1, NULL, 'Una voz se alzó en medio de la ciudad, por encima del ruido de los mercaderes.', NULL),
  (208002, 208, 2, NULL, 'Unos se detuvieron a escuchar, otros siguieron su camino.', NULL),
  (208003, 208, 3, NULL, 'Dichoso el que sabe detenerse.', NULL);

-- Sermon 4 has 120 verses, made from the lines below; a heading every 20 verses.
INSERT INTO verses (id, sermon_id, number, title, content, verse_links)
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120),
lines(k, line) AS (VALUES
  (0, 'La noche tiene sus vigilias, y cada una tiene su guarda.'),
  (1, 'El guarda no duerme, porque sabe que la mañana viene.'),
  (2, 'Cuando la lámpara baja, añade aceite sin hacer ruido.'),
  (3, 'Las horas de la noche parecen largas al que las cuenta.'),
  (4, 'Pero el que ora ya no cuenta las horas.'),
  (5, 'Oye pasos en la calle y reconoce los de sus hermanos.'),
  (6, 'A lo lejos el gallo anuncia lo que el ojo aún no ve.'),
  (7, 'Velad, pues, <i>porque el alba está más cerca de lo que pensáis</i>.'))
SELECT 201 * 1000 + i, 201, i,
  CASE WHEN i % 20 = 1 THEN 'Parte ' || (i / 20 + 1) END,
  (SELECT line FROM lines WHERE k = (i * 3) % 8)
    || CASE WHEN i % 10 = 0 THEN '<br>' || (SELECT line FROM lines WHERE k = (i + 1) % 8) ELSE '' END,
  NULL
FROM n;

UPDATE verses SET info = 'Tl01 v4', link_at_content = 'https://media.prophettolmar.org/docs/es/tl01-notes.pdf', url_content = NULL WHERE id = 205004;

INSERT INTO concordances (num_pred, num_verset, concordance) VALUES
  (1, 2, 'Ver [Tl.3v5]'),
  (1, 5, 'Ver [Tl.12v3-5] y [Tl.4v 10]'),
  (2, 4, '[Tl.12v3-5, 7]'),
  (3, 2, 'Ver [Tl.1v2]'),
  (3, 2, 'Ver también [Tl.9v4] y [Tl.8v1-2]'),
  (4, 10, '[Tl.1v5]'),
  (4, 50, 'Ver [Tl.12v10]'),
  (4, 101, '[Tl.2v1, 3-4]'),
  (8, 2, 'Ver [Tl.4v120]'),
  (9, 3, '[Tl.5v2] [Tl.6v1]'),
  (10, 3, ''),
  (12, 3, 'Ver [Tl.1v2-3]'),
  (12, 7, '[Tl.3v5]'),
  (13, 2, 'Ver [Tl.4]');

INSERT INTO photos (id, title, description, url, event_id, is_active) VALUES
  (1, 'Archivo de la asamblea n.º 1', 'Foto de archivo de la asamblea, año 1971.', 'https://media.prophettolmar.org/photos/es/photo-16.jpg', NULL, 1),
  (2, 'Archivo de la asamblea n.º 2', 'Foto de archivo de la asamblea, año 1972.', 'https://media.prophettolmar.org/photos/es/photo-17.jpg', NULL, 0),
  (3, 'Archivo de la asamblea n.º 3', 'Foto de archivo de la asamblea, año 1973.', 'https://media.prophettolmar.org/photos/es/photo-18.jpg', NULL, 1),
  (4, 'Archivo de la asamblea n.º 4', 'Foto de archivo de la asamblea, año 1974.', 'https://media.prophettolmar.org/photos/es/photo-19.jpg', NULL, 1),
  (5, 'Archivo de la asamblea n.º 5', NULL, 'https://media.prophettolmar.org/photos/es/photo-20.jpg', NULL, 1),
  (6, 'Archivo de la asamblea n.º 6', 'Foto de archivo de la asamblea, año 1976.', 'https://media.prophettolmar.org/photos/es/photo-21.jpg', NULL, 1),
  (7, 'Archivo de la asamblea n.º 7', 'Foto de archivo de la asamblea, año 1977.', 'https://media.prophettolmar.org/photos/es/photo-22.jpg', NULL, 1),
  (8, NULL, NULL, 'https://media.prophettolmar.org/photos/es/photo-23.jpg', NULL, 1),
  (9, 'Archivo de la asamblea n.º 9', 'Foto de archivo de la asamblea, año 1979.', 'https://media.prophettolmar.org/photos/es/photo-24.jpg', NULL, 1),
  (10, 'Archivo de la asamblea n.º 10', 'Foto de archivo de la asamblea, año 1980.', 'https://media.prophettolmar.org/photos/es/photo-25.jpg', NULL, 1),
  (11, 'Archivo de la asamblea n.º 11', 'Foto de archivo de la asamblea, año 1981.', 'https://media.prophettolmar.org/photos/es/photo-26.jpg', NULL, 1),
  (12, 'Archivo de la asamblea n.º 12', 'Foto de archivo de la asamblea, año 1982.', 'https://media.prophettolmar.org/photos/es/photo-27.jpg', NULL, 1),
  (13, 'Bautismo a orillas del río', 'Bautismos de la mañana de Pascua a orillas del río, con las familias de la asamblea.', 'https://media.prophettolmar.org/photos/es/photo-01.jpg', 2, 1),
  (14, 'El coro de jóvenes', 'El coro de jóvenes ensaya antes del culto de la noche.', 'https://media.prophettolmar.org/photos/es/photo-02.jpg', 3, 1),
  (15, 'La antigua sala de reuniones', 'La primera sala de reuniones, antes de la ampliación.', 'https://media.prophettolmar.org/photos/es/photo-03.jpg', NULL, 0),
  (16, 'Convención anual', 'Los delegados de todas las asambleas reunidos bajo la gran carpa.', 'https://media.prophettolmar.org/photos/es/photo-04.jpg', 1, 1),
  (17, NULL, 'La comida compartida después de la convención, bajo los mangos.', 'https://media.prophettolmar.org/photos/es/photo-05.jpg', 2, 1),
  (18, 'Reparto de himnarios', NULL, 'https://media.prophettolmar.org/photos/es/photo-06.jpg', NULL, 1),
  (19, 'La primera piedra', 'La primera piedra de la nueva sala, puesta por los ancianos.', 'https://media.prophettolmar.org/photos/es/photo-07.jpg', 4, 1),
  (20, 'Escuela dominical', 'Los niños de la escuela dominical con sus maestras.', 'https://media.prophettolmar.org/photos/es/photo-08.jpg', 1, 1),
  (21, NULL, NULL, 'https://media.prophettolmar.org/photos/es/photo-09.jpg', NULL, 1),
  (22, 'Vigilia de oración', 'La vigilia de oración de Año Nuevo, a la luz de las lámparas.', 'https://media.prophettolmar.org/photos/es/photo-10.jpg', 3, 1),
  (23, 'Foto retirada', 'Esta foto ya no se publica.', 'https://media.prophettolmar.org/photos/es/photo-11.jpg', 4, 0),
  (24, NULL, 'La excursión anual de los jóvenes al campo, cerca de la fuente.', 'https://media.prophettolmar.org/photos/es/photo-12.jpg', NULL, 1),
  (25, 'La orquesta de la asamblea', NULL, 'https://media.prophettolmar.org/photos/es/photo-13.jpg', 2, 1),
  (26, 'Inauguración de la sala', 'Inauguración de la nueva sala, con las asambleas vecinas.', 'https://media.prophettolmar.org/photos/es/photo-14.jpg', 3, 1),
  (27, 'El campo de la cosecha', 'El campo de la asamblea en tiempo de cosecha.', 'https://media.prophettolmar.org/photos/es/photo-15.jpg', NULL, 1);

INSERT INTO videos (id, title, description, url, event_id, is_active) VALUES
  (1, 'Grabación de archivo n.º 1', 'Grabación de archivo de la asamblea, año 1971.', 'https://www.youtube.com/watch?v=arcH01vesZq', NULL, 1),
  (2, 'Grabación de archivo n.º 2', 'Grabación de archivo de la asamblea, año 1972.', 'https://www.youtube.com/watch?v=arcH02vesZq', NULL, 0),
  (3, 'Grabación de archivo n.º 3', 'Grabación de archivo de la asamblea, año 1973.', 'https://www.youtube.com/watch?v=arcH03vesZq', NULL, 1),
  (4, 'Grabación de archivo n.º 4', 'Grabación de archivo de la asamblea, año 1974.', 'https://www.youtube.com/watch?v=arcH04vesZq', NULL, 1),
  (5, 'Grabación de archivo n.º 5', NULL, 'https://www.youtube.com/watch?v=arcH05vesZq', NULL, 1),
  (6, 'Grabación de archivo n.º 6', 'Grabación de archivo de la asamblea, año 1976.', 'https://www.youtube.com/watch?v=arcH06vesZq', NULL, 1),
  (7, 'Grabación de archivo n.º 7', 'Grabación de archivo de la asamblea, año 1977.', 'https://www.youtube.com/watch?v=arcH07vesZq', NULL, 1),
  (8, NULL, 'Grabación de archivo de la asamblea, año 1978.', 'https://www.youtube.com/watch?v=arcH08vesZq', NULL, 1),
  (9, 'Grabación de archivo n.º 9', 'Grabación de archivo de la asamblea, año 1979.', 'https://www.youtube.com/watch?v=arcH09vesZq', NULL, 1),
  (10, 'Grabación de archivo n.º 10', 'Grabación de archivo de la asamblea, año 1980.', 'https://www.youtube.com/watch?v=arcH10vesZq', NULL, 1),
  (11, 'Grabación de archivo n.º 11', 'Grabación de archivo de la asamblea, año 1981.', 'https://www.youtube.com/watch?v=arcH11vesZq', NULL, 1),
  (12, 'Grabación de archivo n.º 12', 'Grabación de archivo de la asamblea, año 1982.', 'https://www.youtube.com/watch?v=arcH12vesZq', NULL, 1),
  (13, 'Grabación de archivo n.º 13', 'Grabación de archivo de la asamblea, año 1983.', 'https://www.youtube.com/watch?v=arcH13vesZq', NULL, 1),
  (14, 'La luz que no se apaga', 'Grabación completa de la predicación del domingo por la mañana.', 'https://www.youtube.com/watch?v=q3Vd8kTlA01', NULL, 1),
  (15, 'Himnos de la convención', 'Lista de reproducción de los himnos cantados en la convención anual.', 'https://www.youtube.com/playlist?list=PLtolmarZr7mPq2LxB401aurent0001x', NULL, 1),
  (16, 'Testimonio de una sanidad', 'Una hermana cuenta cómo fue sanada después de la vigilia de oración.', 'https://www.youtube.com/watch?v=nW5eTlx9cC2', NULL, 1),
  (17, 'Vídeo retirado', 'Este vídeo ya no se publica.', 'https://www.youtube.com/watch?v=Hk2LpQ7vD03', NULL, 0),
  (18, NULL, 'Imágenes de la excursión de los jóvenes, sin comentario.', 'https://www.youtube.com/watch?v=b8Yt4RmZe55', NULL, 1),
  (19, 'Predicaciones de 1985', NULL, 'https://www.youtube.com/playlist?list=PLtolmarTl0rA9sX6f105aurent0005x', NULL, 1),
  (20, 'Las vigilias de la noche', 'Extracto de la primera noche de la convención, desde el segundo cuarenta y dos.', 'https://www.youtube.com/watch?v=mJ3kW8pN2g7&t=42s', NULL, 1),
  (21, 'Coro', 'Coro.', 'https://www.youtube.com/watch?v=cX6vB1nQ4h9', NULL, 1),
  (22, 'Anuncio de la convención', 'Anuncio de la convención anual, enlace corto.', 'https://youtu.be/Lp9oI2uY7j3', NULL, 1),
  (23, 'La casa de las doce puertas', 'Predicación del último día de la convención anual.', 'https://www.youtube.com/watch?v=rT5eW3qA8k6', NULL, 1),
  (24, 'Lista antigua', 'Lista de reproducción retirada de la publicación.', 'https://www.youtube.com/playlist?list=PLtolmarvB7nM4cX1l210aurent0010x', NULL, 0),
  (25, 'Bautismos de Pascua', 'Los bautismos de la mañana de Pascua a orillas del río.', 'https://www.youtube.com/watch?v=pO0iU9yT6m8', NULL, 1),
  (26, 'Escuela dominical', 'Los niños cantan los himnos aprendidos durante el año.', 'https://www.youtube.com/watch?v=fG2hJ5kL3n4', NULL, 1),
  (27, 'Inauguración', 'Inauguración de la nueva sala de reuniones.', 'https://www.youtube.com/watch?v=sD8fG1hJ0p5', NULL, 1);

INSERT INTO biographies (id, title, description, is_active) VALUES
  (1, 'Zevozad Tolmar Aurent', '<h1>Zevozad Tolmar Aurent</h1>
<p>Zevozad Tolmar Aurent nació en una aldea de colinas, <em>junto a una fuente</em> que los pastores conocían bien. De niño cuidaba las cabras de su familia y aprendía a leer por la noche, a la luz de una lámpara de aceite.</p>
<h2>Los años de juventud</h2>
<p>De joven trabajó como carpintero. Sus compañeros cuentan que hablaba poco, pero que sus palabras quedaban mucho tiempo en la memoria de quienes lo escuchaban.</p>
<h2>El ministerio</h2>
<p>A partir de 1984 predicó en ciudades y pueblos. Sus predicaciones se grabaron y se transcribieron versículo por versículo; hoy forman la colección que usted lee en esta aplicación.</p>
<ul>
<li><strong>1984</strong>: primeras reuniones públicas.</li>
<li><strong>1985</strong>: primera convención anual.</li>
<li><strong>1990</strong>: última convención que presidió.</li>
</ul>
<h2>El legado</h2>
<p>Las asambleas fundadas durante su ministerio siguen reuniéndose hoy en varios países.</p>', 1);

INSERT INTO langue_last_updateds (langue, updated_at) VALUES ('es-es', '2026-11-02T09:00:00Z');
