-- Sample content of the ru-ru language database: a small one, served by the content service,
-- for documents in Cyrillic. Sermon 1 and sermon 9 as in every language (resources/README.md).

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (205, 1, 'Свет', 'Свет, который не гаснет', 'Воскресная утренняя проповедь', '1984-02-12', NULL, NULL, NULL, '00:48:12', 'colombe', 'Эта проповедь продолжается в «Обетовании девятого дня» (Tl.9).', NULL, NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (205001, 205, 1, 'Вступление', '<b>Братья и сёстры</b>, сегодня утром мы будем говорить о свете, который никто не может погасить.', NULL),
  (205002, 205, 2, NULL, '<b>Помните</b>: когда ночь кажется долгой, <i>рассвет</i> никогда не опаздывал.<br>Заметки этого собрания лежат на <a href="https://www.prophettolmar.org/ru-ru/notes">сайте собрания</a>, а <span class="note">краткое свидетельство</span> вы послушаете дома.', NULL),
  (205003, 205, 3, 'Лампа и ветер', 'Лампа у окна дрожит на ветру, но пламя внутри человека <strong>не дрожит</strong>.', NULL),
  (205004, 205, 4, NULL, 'Не прячьте того, что получили.
Несите это на улицу и на рынок.', NULL),
  (205005, 205, 5, NULL, 'Пусть этот свет сопровождает вас всю неделю. Аминь.', NULL),
  (205006, 205, 6, NULL, 'Свет пришёл в мир, и тьма не объяла его.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (204, 9, 'Обетование', 'Обетование девятого дня', 'Особая проповедь', '1988-06-26', NULL, NULL, NULL, '00:57:36', 'tl-9', 'Продолжение проповеди «Свет, который не гаснет» (Tl.1).', NULL, NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (204001, 204, 1, 'Девятый день', 'В девятый день, говорит рассказ, двери были открыты.', NULL),
  (204002, 204, 2, NULL, 'Никто не знал часа, но все знали день.', NULL),
  (204003, 204, 3, NULL, 'Ждать — не значит сидеть сложа руки: <em>ждать — значит быть готовым</em>.', NULL);

INSERT INTO concordances (num_pred, num_verset, concordance) VALUES
  (1, 2, 'Смотрите [Tl.9v3]'),
  (1, 3, 'Смотрите [Tl.12v3-5] и [Tl.4v 10]'),
  (9, 2, '[Tl.1v2, 4-5]');

INSERT INTO langue_last_updateds (langue, updated_at) VALUES ('ru-ru', '2026-09-15T08:00:00Z');
