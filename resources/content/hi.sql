-- Sample content of the in-hi language database: a small one, served by the content service,
-- for documents in Devanagari. Sermon 1 and sermon 9 as in every language (resources/README.md).

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (205, 1, 'प्रकाश', 'वह प्रकाश जो बुझता नहीं', 'रविवार सुबह का प्रवचन', '1984-02-12', NULL, NULL, NULL, '00:48:12', 'colombe', 'यह प्रवचन «नौवें दिन की प्रतिज्ञा» (Tl.9) में आगे बढ़ता है।', NULL, NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (205001, 205, 1, 'परिचय', '<b>भाइयों और बहनों</b>, आज सुबह हम उस प्रकाश के बारे में बात करेंगे जिसे कोई बुझा नहीं सकता।', NULL),
  (205002, 205, 2, NULL, '<b>याद रखिए</b>: जब रात लंबी लगती है, <i>भोर</i> ने कभी देर नहीं की।<br>इस सभा के नोट्स <a href="https://www.prophettolmar.org/in-hi/notes">सभा की वेबसाइट</a> पर हैं, और <span class="note">एक छोटी गवाही</span> आप घर पर सुनेंगे।', NULL),
  (205003, 205, 3, 'दीपक और हवा', 'खिड़की के पास रखा दीपक हवा में काँपता है, पर मनुष्य के भीतर की ज्योति <strong>नहीं काँपती</strong>।', NULL),
  (205004, 205, 4, NULL, 'जो आपने पाया है उसे छिपाइए मत।
उसे बाहर ले जाइए, गली और बाज़ार में।', NULL),
  (205005, 205, 5, NULL, 'यह प्रकाश पूरे सप्ताह आपके साथ रहे। आमीन।', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (204, 9, 'प्रतिज्ञा', 'नौवें दिन की प्रतिज्ञा', 'विशेष प्रवचन', '1988-06-26', NULL, NULL, NULL, '00:57:36', 'tl-9', 'प्रवचन «वह प्रकाश जो बुझता नहीं» (Tl.1) का अगला भाग।', NULL, NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (204001, 204, 1, 'नौवाँ दिन', 'नौवें दिन, कहानी कहती है, द्वार खोल दिए गए।', NULL),
  (204002, 204, 2, NULL, 'कोई घड़ी नहीं जानता था, पर सब दिन जानते थे।', NULL),
  (204003, 204, 3, NULL, 'प्रतीक्षा करना हाथ पर हाथ धरे बैठना नहीं है: <em>प्रतीक्षा करना तैयार रहना है</em>।', NULL);

INSERT INTO concordances (num_pred, num_verset, concordance) VALUES
  (1, 2, 'देखिए [Tl.9v3]'),
  (1, 3, 'देखिए [Tl.12v3-5] और [Tl.4v 10]'),
  (9, 2, '[Tl.1v2, 4-5]');

INSERT INTO langue_last_updateds (langue, updated_at) VALUES ('in-hi', '2026-10-01T12:00:00Z');
