-- Sample content of the sa-ar language database: a small one, served by the content service,
-- for documents in Arabic script, written right to left. Sermon 1 and sermon 9 as in every
-- language (resources/README.md).

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (205, 1, 'النور', 'النور الذي لا ينطفئ', 'عظة صباح الأحد', '1984-02-12', NULL, NULL, NULL, '00:48:12', 'colombe', 'تتواصل هذه العظة في «وعد اليوم التاسع» (Tl.9).', NULL, NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (205001, 205, 1, 'مقدمة', '<b>أيها الإخوة والأخوات</b>، سنتحدث هذا الصباح عن نور لا يستطيع أحد أن يطفئه.', NULL),
  (205002, 205, 2, NULL, '<b>تذكروا</b>: حين يبدو الليل طويلا، <i>فإن الفجر</i> لم يتأخر أبدا عن موعده.<br>وضعنا ملاحظات هذا الاجتماع على <a href="https://www.prophettolmar.org/sa-ar/notes">موقع الجماعة</a>، و<span class="note">شهادة قصيرة</span> تسمعونها في البيت.', NULL),
  (205003, 205, 3, 'المصباح والريح', 'المصباح الموضوع قرب النافذة يرتجف في الريح، لكن اللهب الذي في داخل الإنسان <strong>لا يرتجف</strong>.', NULL),
  (205004, 205, 4, NULL, 'لا تخفوا ما نلتموه.
احملوه إلى الخارج، إلى الشارع والسوق.', NULL),
  (205005, 205, 5, NULL, 'ليرافقكم هذا النور طوال الأسبوع. آمين.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (204, 9, 'الوعد', 'وعد اليوم التاسع', 'عظة خاصة', '1988-06-26', NULL, NULL, NULL, '00:57:36', 'tl-9', 'تتمة عظة «النور الذي لا ينطفئ» (Tl.1).', NULL, NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (204001, 204, 1, 'اليوم التاسع', 'في اليوم التاسع، كما تقول القصة، فتحت الأبواب.', NULL),
  (204002, 204, 2, NULL, 'لم يكن أحد يعرف الساعة، لكن الجميع كانوا يعرفون اليوم.', NULL),
  (204003, 204, 3, NULL, 'الانتظار ليس جلوسا مكتوف الأيدي: <em>الانتظار هو أن تكون مستعدا</em>.', NULL),
  (204004, 204, 4, NULL, 'قَالَ: «أَنْتُمْ نُورُ الْعَالَمِ، فَلَا يُخْفَى السِّرَاجُ تَحْتَ الْمِكْيَالِ».', NULL),
  (204005, 204, 5, NULL, 'طُوبَى لِلَّذِينَ يَسْهَرُونَ فِي اللَّيْلِ، فَإِنَّ الْفَجْرَ آتٍ.', NULL);

INSERT INTO concordances (num_pred, num_verset, concordance) VALUES
  (1, 2, 'انظر [Tl.9v3]'),
  (1, 3, 'انظر [Tl.12v3-5] و [Tl.4v 10]'),
  (9, 2, '[Tl.1v2, 4-5]');

INSERT INTO langue_last_updateds (langue, updated_at) VALUES ('sa-ar', '2026-10-01T12:00:00Z');
