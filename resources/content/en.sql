-- Sample content of the en-en language database.
-- Sermon numbers are the same in every language; see resources/README.md.

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (205, 1, 'Light', 'The light that does not go out', 'Sunday morning sermon', '1984-02-12', 'https://media.prophettolmar.org/audio/en/tl-01.mp3', 'tl-01.mp3', NULL, '00:48:12', 'colombe', 'This sermon continues in "The promise of the ninth day" (Tl.9).', 'https://media.prophettolmar.org/docs/en/tl-01.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (205001, 205, 1, 'Introduction', '<b>Brothers and sisters</b>, this morning we will speak of a light that no one can put out.', NULL),
  (205002, 205, 2, NULL, 'When the night seems long, <i>remember</i> that the dawn has never missed its appointment.<br>It comes, even when nobody is watching.', NULL),
  (205003, 205, 3, NULL, 'Listen closely to this passage: light makes no noise, and yet everyone sees it.', '[{"url": "https://media.prophettolmar.org/audio/en/tl01-v3.mp3", "type": "audio", "fileName": "Tl01 verse 3", "content": "listen to the passage"}, {"url": "https://media.prophettolmar.org/video/en/tl01-v3.mp4", "type": "video", "fileName": "Tl01 verse 3", "content": "watch the video"}, {"url": "https://media.prophettolmar.org/docs/en/tl01-notes.pdf", "type": "pdf", "fileName": "Tl01 notes", "content": "study notes"}]'),
  (205004, 205, 4, NULL, 'We have put the notes of this meeting on <a href="https://www.prophettolmar.org/en-en/notes">the assembly''s web site</a> for those who want to read them again.', NULL),
  (205005, 205, 5, 'The lamp and the wind', 'A lamp set by the window trembles in the wind, but the flame that is inside a man <strong>does not tremble</strong>.', NULL),
  (205006, 205, 6, NULL, 'I recorded a short testimony about this for you; listen to it at home.', '[{"url": "https://media.prophettolmar.org/audio/en/tl01-temoignage.mp3", "type": "audio", "fileName": "Tl01 verse 6", "content": "listen to the passage"}]'),
  (205007, 205, 7, NULL, 'Do not hide what you have received.
Carry it outside, into the street and to the market.', NULL),
  (205008, 205, 8, NULL, 'May this light go with you all through the week. Amen.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (203, 2, 'Word', 'The word sown in the morning', 'Afternoon meeting', '1984-05-06', 'https://media.prophettolmar.org/audio/en/tl-02.mp3', 'tl-02.mp3', NULL, '01:02:40', 'rayons', NULL, 'https://media.prophettolmar.org/docs/en/tl-02.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (203001, 203, 1, NULL, 'The sower goes out early, before the heat hardens the ground.', NULL),
  (203002, 203, 2, NULL, 'One word sown at the right time is worth more than a hundred words thrown about (read the sheet attached).', '[{"url": "https://media.prophettolmar.org/docs/en/tl02-feuille.pdf", "type": "document", "fileName": "Tl02 notes", "content": null}]'),
  (203003, 203, 3, NULL, 'Some would like a seed that grows in one night. <script>window.__tolmarInjected = ''script'';</script> But patience is part of the harvest.', NULL),
  (203004, 203, 4, NULL, 'The earth is never in a hurry, and it is never mistaken either.', NULL),
  (203005, 203, 5, NULL, 'Look at the field after the rain: <img src="https://media.prophettolmar.org/missing.png" onerror="window.__tolmarInjected = ''onerror''"> every furrow has drunk in its turn.', NULL),
  (203006, 203, 6, NULL, 'So let us sow in the morning, and not hold back our hand in the evening.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (210, 3, 'Path', 'The narrow path of patience', 'Wednesday Bible study', '1985-01-20', NULL, NULL, NULL, '00:35:05', NULL, 'Compare with "The faith that remains" (Tl.5).', 'https://media.prophettolmar.org/docs/en/tl-03.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (210001, 210, 1, NULL, 'The path of patience is narrow, but it is not dark.', '[]'),
  (210002, 210, 2, NULL, 'Whoever walks slowly also arrives, as long as he does not stop.', NULL),
  (210003, 210, 3, NULL, 'Someone asked me: "How long must we wait?" I answer: as long as it takes.', NULL),
  (210004, 210, 4, NULL, 'A promise half kept is no promise; it is kept <em>entirely</em> or not at all.', '{"url": "https://media.prophettolmar.org/audio/en/tl03-v4.mp3", "type": "audio", "fileName": null, "content": null}'),
  (210005, 210, 5, NULL, 'Take courage, you who are tired of the journey: rest is at the end of the path.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (201, 4, 'Watch', 'The watches of the night', 'Annual convention, first evening', '1985-09-08', 'https://media.prophettolmar.org/audio/en/tl-04.mp3', 'tl-04.mp3', NULL, '01:55:30', NULL, NULL, 'https://media.prophettolmar.org/docs/en/tl-04.pdf', NULL, 1);
INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (212, 5, 'Faith', 'The faith that remains', 'Closing service', '1986-03-16', NULL, NULL, NULL, '00:41:18', 'vagues', NULL, 'https://media.prophettolmar.org/docs/en/tl-05.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (212001, 212, 1, NULL, 'Faith is not a Sunday feeling; it remains on Monday morning.', NULL),
  (212002, 212, 2, NULL, 'It is like the water asleep at the bottom of the well: you cannot see it, but you draw from it.', NULL),
  (212003, 212, 3, NULL, 'Even at 100 % of our strength we do not reach what faith reaches.', NULL),
  (212004, 212, 4, NULL, 'Do not measure your faith by the size of your problems.', NULL),
  (212005, 212, 5, NULL, 'Keep it simple, <i>as a child</i> keeps a coin in his hand.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (207, 6, 'Lamp', 'The lamp on the lampstand', 'Prayer vigil', '1986-11-30', 'https://media.prophettolmar.org/audio/en/tl-06.mp3', 'tl-06.mp3', NULL, '00:52:00', 'lampe', NULL, 'https://media.prophettolmar.org/docs/en/tl-06.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (207001, 207, 1, NULL, 'Nobody lights a lamp to put it under the bed.', NULL),
  (207002, 207, 2, NULL, 'Oil is made ready during the day, not once night has fallen.', NULL),
  (207003, 207, 3, NULL, 'Check your lamps, my friends: a short wick burns badly.', NULL),
  (207004, 207, 4, NULL, 'Let every house be a lampstand in its street.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (202, 7, 'Spring', 'The hidden spring', 'Sermon in the countryside', '1987-04-19', NULL, NULL, NULL, '00:29:44', 'introuvable', NULL, 'https://media.prophettolmar.org/docs/en/tl-07.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (202001, 202, 1, NULL, 'There is a spring in the hill that passers-by do not see.', NULL),
  (202002, 202, 2, NULL, 'The shepherds know it, for they lead their flocks there in the dry season.', NULL),
  (202003, 202, 3, NULL, 'What is hidden is not lost; it is waiting to be found.', NULL),
  (202004, 202, 4, NULL, 'Seek the spring, and thirst will go away by itself.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (211, 8, 'Harvest', 'The time of harvest', 'Evening sermon', '1987-10-04', 'https://media.prophettolmar.org/audio/en/tl-08.mp3', 'tl-08.mp3', NULL, '01:10:02', NULL, NULL, 'https://media.prophettolmar.org/docs/en/tl-08.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (211001, 211, 1, NULL, 'The grain is ripe when it bows its head.', NULL),
  (211002, 211, 2, NULL, 'I have attached the choir''s recording and the video of the harvest service.', '[{"url": "https://media.prophettolmar.org/audio/en/tl08-chorale.mp3", "type": "audio", "fileName": "Tl08 verse 2", "content": "listen to the passage"}, {"url": "https://media.prophettolmar.org/video/en/tl08-moisson.mp4", "type": "video", "fileName": "Tl08 verse 2", "content": "watch the video"}]'),
  (211003, 211, 3, NULL, 'The workers are few, but each one carries his sheaf.', NULL),
  (211004, 211, 4, NULL, 'Let nothing fall in the field; the gleaners will come after you.', NULL),
  (211005, 211, 5, NULL, 'Let us rejoice together <b>on the day the barns are full</b>.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (204, 9, 'Promise', 'The promise of the ninth day', 'Special sermon', '1988-06-26', 'https://media.prophettolmar.org/audio/en/tl-09.mp3', 'tl-09.mp3', NULL, '00:57:36', 'tl-9', 'Continues "The light that does not go out" (Tl.1); see also "The house with twelve doors" (Tl.12).', 'https://media.prophettolmar.org/docs/en/tl-09.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (204001, 204, 1, 'The ninth day', 'On the ninth day, the story says, the doors were opened.', NULL),
  (204002, 204, 2, NULL, 'The document you received tells of that day in detail.', '[{"url": "https://media.prophettolmar.org/docs/en/tl09-recit.pdf", "type": "pdf", "fileName": "Tl09 notes", "content": "study notes"}]'),
  (204003, 204, 3, NULL, 'Nobody knew the hour, but everybody knew the day.', NULL),
  (204004, 204, 4, NULL, 'Waiting is not sitting with folded arms: <em>waiting is standing ready</em>.', NULL),
  (204005, 204, 5, NULL, 'He who promised never tires of keeping his word.', NULL),
  (204006, 204, 6, NULL, 'That is why we are singing already, before we have even seen.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (209, 10, 'Shepherd', 'The shepherd and the scattered flock', 'Open-air sermon', '1989-01-15', NULL, NULL, NULL, '00:44:10', NULL, NULL, 'https://media.prophettolmar.org/docs/en/tl-10.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (209002, 209, 2, NULL, 'The sheep had scattered over the hills during the storm.', NULL),
  (209003, 209, 3, NULL, 'The shepherd does not count them one by one in anger, but in love.', NULL),
  (209004, 209, 4, NULL, 'He leaves the others in shelter and goes to look for the one that is missing.', NULL),
  (209005, 209, 5, NULL, 'When he finds it he does not scold it; he carries it on his shoulders.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (206, 11, 'Rest', 'The promised rest', 'Unpublished draft', '1989-08-13', 'https://media.prophettolmar.org/audio/en/tl-11.mp3', 'tl-11.mp3', NULL, '00:21:09', NULL, NULL, 'https://media.prophettolmar.org/docs/en/tl-11.pdf', NULL, 0);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (206001, 206, 1, NULL, 'A rest remains for those who have worked.', NULL),
  (206002, 206, 2, NULL, 'This rest is not laziness, but trust.', NULL),
  (206003, 206, 3, NULL, 'We will speak of it again at the next meeting.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (213, 12, 'House', 'The house with twelve doors', 'Annual convention, last day', '1990-05-27', 'https://media.prophettolmar.org/audio/en/tl-12.mp3', 'tl-12.mp3', NULL, '01:20:15', NULL, 'See also "The promise of the ninth day" (Tl.9).', 'https://media.prophettolmar.org/docs/en/tl-12.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (213001, 213, 1, 'The foundations', 'Every house begins with what nobody sees: the foundations.', NULL),
  (213002, 213, 2, NULL, 'The mason digs for a long time before the neighbours notice anything.', NULL),
  (213003, 213, 3, NULL, 'A stone well laid carries the others without complaining.', NULL),
  (213004, 213, 4, NULL, 'The roof protects, but it is the walls that hold up the roof.', NULL),
  (213005, 213, 5, NULL, 'Watch the short video of the building of our hall.', '[{"url": "https://media.prophettolmar.org/video/en/tl12-construction.mp4", "type": "video", "fileName": null, "content": "watch the video"}]'),
  (213006, 213, 6, NULL, 'A house without a door is a prison; a house without walls is a field.', NULL),
  (213007, 213, 7, 'The doors', 'This house has twelve doors, one for each tribe, and none of them is locked.', NULL),
  (213008, 213, 8, NULL, 'You come in from the east as from the west, from the north as from the south.', NULL),
  (213009, 213, 9, NULL, 'Inside there is a table long enough for everyone.', NULL),
  (213010, 213, 10, NULL, 'Children run there without fear, and the old sit there in peace.', NULL),
  (213011, 213, 11, NULL, 'The master of the house knows every guest by name.', NULL),
  (213012, 213, 12, NULL, 'May our assemblies be like that house.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (208, 13, 'Voice', 'A voice in the city', NULL, NULL, NULL, NULL, NULL, '00:18:50', NULL, NULL, 'https://media.prophettolmar.org/docs/en/tl-13.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (208001, 208, 1, NULL, 'A voice rose in the middle of the city, above the noise of the traders.', NULL),
  (208002, 208, 2, NULL, 'Some stopped to listen, others went on their way.', NULL),
  (208003, 208, 3, NULL, 'Happy is the one who knows how to stop.', NULL);

-- Sermon 4 has 120 verses, made from the lines below; a heading every 20 verses.
INSERT INTO verses (id, sermon_id, number, title, content, verse_links)
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120),
lines(k, line) AS (VALUES
  (0, 'The night has its watches, and each has its keeper.'),
  (1, 'The keeper does not sleep, for he knows that morning is coming.'),
  (2, 'When the lamp burns low, he adds oil without a sound.'),
  (3, 'The hours of the night seem long to the one who counts them.'),
  (4, 'But the one who prays no longer counts the hours.'),
  (5, 'He hears footsteps in the street and knows those of his brothers.'),
  (6, 'Far away the cock announces what the eye does not see yet.'),
  (7, 'So keep watch, <i>for dawn is nearer than you think</i>.'))
SELECT 201 * 1000 + i, 201, i,
  CASE WHEN i % 20 = 1 THEN 'Part ' || (i / 20 + 1) END,
  (SELECT line FROM lines WHERE k = (i * 3) % 8)
    || CASE WHEN i % 10 = 0 THEN '<br>' || (SELECT line FROM lines WHERE k = (i + 1) % 8) ELSE '' END,
  NULL
FROM n;

UPDATE verses SET info = 'Tl01 v4', link_at_content = 'https://media.prophettolmar.org/docs/en/tl01-notes.pdf', url_content = NULL WHERE id = 205004;

INSERT INTO concordances (num_pred, num_verset, concordance) VALUES
  (1, 2, 'See [Tl.3v5]'),
  (1, 5, 'See [Tl.12v3-5] and [Tl.4v 10]'),
  (2, 4, '[Tl.12v3-5, 7]'),
  (3, 2, 'See [Tl.1v2]'),
  (3, 2, 'See also [Tl.9v4] and [Tl.8v1-2]'),
  (4, 10, '[Tl.1v5]'),
  (4, 50, 'See [Tl.12v10]'),
  (4, 101, '[Tl.2v1, 3-4]'),
  (8, 2, 'See [Tl.4v120]'),
  (9, 3, '[Tl.5v2] [Tl.6v1]'),
  (10, 3, ''),
  (12, 3, 'See [Tl.1v2-3]'),
  (12, 7, '[Tl.3v5]'),
  (13, 2, 'See [Tl.4]');

INSERT INTO photos (id, title, description, url, event_id, is_active) VALUES
  (1, 'Assembly archive no. 1', 'Archive photo of the assembly, year 1971.', 'https://media.prophettolmar.org/photos/en/photo-16.jpg', NULL, 1),
  (2, 'Assembly archive no. 2', 'Archive photo of the assembly, year 1972.', 'https://media.prophettolmar.org/photos/en/photo-17.jpg', NULL, 0),
  (3, 'Assembly archive no. 3', 'Archive photo of the assembly, year 1973.', 'https://media.prophettolmar.org/photos/en/photo-18.jpg', NULL, 1),
  (4, 'Assembly archive no. 4', 'Archive photo of the assembly, year 1974.', 'https://media.prophettolmar.org/photos/en/photo-19.jpg', NULL, 1),
  (5, 'Assembly archive no. 5', NULL, 'https://media.prophettolmar.org/photos/en/photo-20.jpg', NULL, 1),
  (6, 'Assembly archive no. 6', 'Archive photo of the assembly, year 1976.', 'https://media.prophettolmar.org/photos/en/photo-21.jpg', NULL, 1),
  (7, 'Assembly archive no. 7', 'Archive photo of the assembly, year 1977.', 'https://media.prophettolmar.org/photos/en/photo-22.jpg', NULL, 1),
  (8, NULL, NULL, 'https://media.prophettolmar.org/photos/en/photo-23.jpg', NULL, 1),
  (9, 'Assembly archive no. 9', 'Archive photo of the assembly, year 1979.', 'https://media.prophettolmar.org/photos/en/photo-24.jpg', NULL, 1),
  (10, 'Assembly archive no. 10', 'Archive photo of the assembly, year 1980.', 'https://media.prophettolmar.org/photos/en/photo-25.jpg', NULL, 1),
  (11, 'Assembly archive no. 11', 'Archive photo of the assembly, year 1981.', 'https://media.prophettolmar.org/photos/en/photo-26.jpg', NULL, 1),
  (12, 'Assembly archive no. 12', 'Archive photo of the assembly, year 1982.', 'https://media.prophettolmar.org/photos/en/photo-27.jpg', NULL, 1),
  (13, 'Baptism by the river', 'Easter morning baptisms by the river, with the families of the assembly.', 'https://media.prophettolmar.org/photos/en/photo-01.jpg', 2, 1),
  (14, 'The youth choir', 'The youth choir rehearsing before the evening service.', 'https://media.prophettolmar.org/photos/en/photo-02.jpg', 3, 1),
  (15, 'The old meeting hall', 'The first meeting hall, before it was enlarged.', 'https://media.prophettolmar.org/photos/en/photo-03.jpg', NULL, 0),
  (16, 'Annual convention', 'Delegates of every assembly gathered under the big tent.', 'https://media.prophettolmar.org/photos/en/photo-04.jpg', 1, 1),
  (17, NULL, 'The meal shared after the convention, under the mango trees.', 'https://media.prophettolmar.org/photos/en/photo-05.jpg', 2, 1),
  (18, 'Handing out hymn books', NULL, 'https://media.prophettolmar.org/photos/en/photo-06.jpg', NULL, 1),
  (19, 'Laying the first stone', 'The first stone of the new hall, laid by the elders.', 'https://media.prophettolmar.org/photos/en/photo-07.jpg', 4, 1),
  (20, 'Sunday school', 'The Sunday school children with their teachers.', 'https://media.prophettolmar.org/photos/en/photo-08.jpg', 1, 1),
  (21, NULL, NULL, 'https://media.prophettolmar.org/photos/en/photo-09.jpg', NULL, 1),
  (22, 'Prayer vigil', 'The New Year prayer vigil, by lamplight.', 'https://media.prophettolmar.org/photos/en/photo-10.jpg', 3, 1),
  (23, 'Withdrawn photo', 'This photo is no longer published.', 'https://media.prophettolmar.org/photos/en/photo-11.jpg', 4, 0),
  (24, NULL, 'The yearly youth outing in the countryside, near the spring.', 'https://media.prophettolmar.org/photos/en/photo-12.jpg', NULL, 1),
  (25, 'The assembly band', NULL, 'https://media.prophettolmar.org/photos/en/photo-13.jpg', 2, 1),
  (26, 'Opening of the hall', 'Opening of the new hall, with the neighbouring assemblies.', 'https://media.prophettolmar.org/photos/en/photo-14.jpg', 3, 1),
  (27, 'The harvest field', 'The assembly''s field at harvest time.', 'https://media.prophettolmar.org/photos/en/photo-15.jpg', NULL, 1);

INSERT INTO videos (id, title, description, url, event_id, is_active) VALUES
  (1, 'Archive recording no. 1', 'Archive recording of the assembly, year 1971.', 'https://www.youtube.com/watch?v=arcH01venZq', NULL, 1),
  (2, 'Archive recording no. 2', 'Archive recording of the assembly, year 1972.', 'https://www.youtube.com/watch?v=arcH02venZq', NULL, 0),
  (3, 'Archive recording no. 3', 'Archive recording of the assembly, year 1973.', 'https://www.youtube.com/watch?v=arcH03venZq', NULL, 1),
  (4, 'Archive recording no. 4', 'Archive recording of the assembly, year 1974.', 'https://www.youtube.com/watch?v=arcH04venZq', NULL, 1),
  (5, 'Archive recording no. 5', NULL, 'https://www.youtube.com/watch?v=arcH05venZq', NULL, 1),
  (6, 'Archive recording no. 6', 'Archive recording of the assembly, year 1976.', 'https://www.youtube.com/watch?v=arcH06venZq', NULL, 1),
  (7, 'Archive recording no. 7', 'Archive recording of the assembly, year 1977.', 'https://www.youtube.com/watch?v=arcH07venZq', NULL, 1),
  (8, NULL, 'Archive recording of the assembly, year 1978.', 'https://www.youtube.com/watch?v=arcH08venZq', NULL, 1),
  (9, 'Archive recording no. 9', 'Archive recording of the assembly, year 1979.', 'https://www.youtube.com/watch?v=arcH09venZq', NULL, 1),
  (10, 'Archive recording no. 10', 'Archive recording of the assembly, year 1980.', 'https://www.youtube.com/watch?v=arcH10venZq', NULL, 1),
  (11, 'Archive recording no. 11', 'Archive recording of the assembly, year 1981.', 'https://www.youtube.com/watch?v=arcH11venZq', NULL, 1),
  (12, 'Archive recording no. 12', 'Archive recording of the assembly, year 1982.', 'https://www.youtube.com/watch?v=arcH12venZq', NULL, 1),
  (13, 'Archive recording no. 13', 'Archive recording of the assembly, year 1983.', 'https://www.youtube.com/watch?v=arcH13venZq', NULL, 1),
  (14, 'The light that does not go out', 'Full recording of the Sunday morning sermon.', 'https://www.youtube.com/watch?v=q3Vd8kTlA01', NULL, 1),
  (15, 'Convention hymns', 'Playlist of the hymns sung during the annual convention.', 'https://www.youtube.com/playlist?list=PLtolmarZr7mPq2LxB401aurent0001x', NULL, 1),
  (16, 'A testimony of healing', 'A sister tells how she was healed after the prayer vigil.', 'https://www.youtube.com/watch?v=nW5eTlx9cC2', NULL, 1),
  (17, 'Withdrawn video', 'This video is no longer published.', 'https://www.youtube.com/watch?v=Hk2LpQ7vD03', NULL, 0),
  (18, NULL, 'Pictures of the youth outing, without commentary.', 'https://www.youtube.com/watch?v=b8Yt4RmZe55', NULL, 1),
  (19, 'Sermons of 1985', NULL, 'https://www.youtube.com/playlist?list=PLtolmarTl0rA9sX6f105aurent0005x', NULL, 1),
  (20, 'The watches of the night', 'Excerpt of the first convention evening, from the forty-second second.', 'https://www.youtube.com/watch?v=mJ3kW8pN2g7&t=42s', NULL, 1),
  (21, 'Choir', 'Choir.', 'https://www.youtube.com/watch?v=cX6vB1nQ4h9', NULL, 1),
  (22, 'Convention announcement', 'Announcement of the annual convention, short link.', 'https://youtu.be/Lp9oI2uY7j3', NULL, 1),
  (23, 'The house with twelve doors', 'Sermon of the last day of the annual convention.', 'https://www.youtube.com/watch?v=rT5eW3qA8k6', NULL, 1),
  (24, 'Old playlist', 'Playlist withdrawn from publication.', 'https://www.youtube.com/playlist?list=PLtolmarvB7nM4cX1l210aurent0010x', NULL, 0),
  (25, 'Easter baptisms', 'Easter morning baptisms by the river.', 'https://www.youtube.com/watch?v=pO0iU9yT6m8', NULL, 1),
  (26, 'Sunday school', 'The children sing the hymns they learnt during the year.', 'https://www.youtube.com/watch?v=fG2hJ5kL3n4', NULL, 1),
  (27, 'Opening', 'Opening of the new meeting hall.', 'https://www.youtube.com/watch?v=sD8fG1hJ0p5', NULL, 1);

INSERT INTO biographies (id, title, description, is_active) VALUES
  (1, 'Zevozad Tolmar Aurent', '<h1>Zevozad Tolmar Aurent</h1>
<p>Zevozad Tolmar Aurent was born in a hill village, <em>beside a spring</em> that the shepherds knew well. As a boy he kept his family''s goats and learnt to read in the evening, by the light of an oil lamp.</p>
<h2>Early years</h2>
<p>As a young man he worked as a carpenter. His companions say that he spoke little, but that his words stayed long in the memory of those who heard him.</p>
<h2>The ministry</h2>
<p>From 1984 he preached in towns and villages. His sermons were recorded and written down verse by verse; today they form the collection you read in this application.</p>
<ul>
<li><strong>1984</strong>: first public meetings.</li>
<li><strong>1985</strong>: first annual convention.</li>
<li><strong>1990</strong>: last convention he led.</li>
</ul>
<h2>Legacy</h2>
<p>The assemblies founded during his ministry still meet today in several countries.</p>
<p>His letters are kept by the assemblies.<script>window.__biographyRan = "script"</script><img src="missing-letter.png" onerror="window.__biographyRan = &quot;onerror&quot;"></p>', 1);

INSERT INTO langue_last_updateds (langue, updated_at) VALUES ('en-en', '2026-11-02T08:45:00Z');
