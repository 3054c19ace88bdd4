-- Sample content of the cn-zh language database.
-- Sermon numbers are the same in every language; see resources/README.md.

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (205, 1, '光', '不会熄灭的光', '主日早晨讲道', '1984-02-12', 'https://media.prophettolmar.org/audio/zh/tl-01.mp3', 'tl-01.mp3', NULL, '00:48:12', 'colombe', '本篇讲道在《第九日的应许》(Tl.9)中继续。', 'https://media.prophettolmar.org/docs/zh/tl-01.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (205001, 205, 1, '引言', '<b>弟兄姊妹们</b>，今天早晨我们要讲一种谁也不能熄灭的光。', NULL),
  (205002, 205, 2, NULL, '<b>弟兄们</b>，当黑夜显得漫长时，<i>要记得</i>黎明从未失约。<br>即使无人守望，<span class="note">它也会来到</span>；详见<a href="https://www.prophettolmar.org/cn-zh/dawn">教会网站</a>。', NULL),
  (205003, 205, 3, NULL, '请仔细听这一段：光不发出声音，但人人都看得见它。', '[{"url": "https://media.prophettolmar.org/audio/zh/tl01-v3.mp3", "type": "audio", "fileName": "Tl01 第3节", "content": "收听这段经文"}, {"url": "https://media.prophettolmar.org/video/zh/tl01-v3.mp4", "type": "video", "fileName": "Tl01 第3节", "content": "观看视频"}, {"url": "https://media.prophettolmar.org/docs/zh/tl01-notes.pdf", "type": "pdf", "fileName": "Tl01 笔记", "content": "学习笔记"}]'),
  (205004, 205, 4, NULL, '我们已把这次聚会的笔记放在<a href="https://www.prophettolmar.org/cn-zh/notes">教会网站</a>上，供想要重读的人查阅。', NULL),
  (205005, 205, 5, '灯与风', '放在窗边的灯在风中摇曳，但人里面的火焰<strong>却不摇动</strong>。', NULL),
  (205006, 205, 6, NULL, '我为你们录了一段关于这件事的简短见证，请在家里收听。', '[{"url": "https://media.prophettolmar.org/audio/zh/tl01-temoignage.mp3", "type": "audio", "fileName": "Tl01 第6节", "content": "收听这段经文"}]'),
  (205007, 205, 7, NULL, '不要隐藏你们所领受的。
把它带到外面，带到街上和市场上。', NULL),
  (205008, 205, 8, NULL, '愿这光整个星期与你们同在。阿们。', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (203, 2, '道', '清晨撒下的道', '下午聚会', '1984-05-06', 'https://media.prophettolmar.org/audio/zh/tl-02.mp3', 'tl-02.mp3', NULL, '01:02:40', 'rayons', NULL, 'https://media.prophettolmar.org/docs/zh/tl-02.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (203001, 203, 1, NULL, '撒种的人清早出去，趁炎热还没有使土地变硬。', NULL),
  (203002, 203, 2, NULL, '在合适的时候撒下的一句话，胜过随意抛出的一百句话（请阅读附上的单张）。', '[{"url": "https://media.prophettolmar.org/docs/zh/tl02-feuille.pdf", "type": "document", "fileName": "Tl02 笔记", "content": null}]'),
  (203003, 203, 3, NULL, '有人希望种子一夜之间就长成。<script>window.__tolmarInjected = ''script'';</script> 但忍耐也是收成的一部分。', NULL),
  (203004, 203, 4, NULL, '土地从不着急，也从不出错。', NULL),
  (203005, 203, 5, NULL, '看看雨后的田地：<img src="https://media.prophettolmar.org/missing.png" onerror="window.__tolmarInjected = ''onerror''"> 每一道犁沟都轮流喝足了水。', NULL),
  (203006, 203, 6, NULL, '所以我们早晨要撒种，晚上也不要歇手。', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (210, 3, '路', '忍耐的窄路', '星期三查经', '1985-01-20', NULL, NULL, NULL, '00:35:05', NULL, '可与《长存的信心》(Tl.5)对照。', 'https://media.prophettolmar.org/docs/zh/tl-03.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (210001, 210, 1, NULL, '忍耐的路是窄的，但并不黑暗。', '[]'),
  (210002, 210, 2, NULL, '走得慢的人也会到达，只要他不停下来。', NULL),
  (210003, 210, 3, NULL, '有人问我：“要等多久？”我回答：需要多久就等多久。', NULL),
  (210004, 210, 4, NULL, '只守一半的应许不算应许；要么<em>完全</em>守住，要么根本没有守。', '{"url": "https://media.prophettolmar.org/audio/zh/tl03-v4.mp3", "type": "audio", "fileName": null, "content": null}'),
  (210005, 210, 5, NULL, '旅途疲倦的人哪，要鼓起勇气：安息就在路的尽头。', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (201, 4, '守望', '夜间的更次', '年会第一晚', '1985-09-08', 'https://media.prophettolmar.org/audio/zh/tl-04.mp3', 'tl-04.mp3', NULL, '01:55:30', NULL, NULL, 'https://media.prophettolmar.org/docs/zh/tl-04.pdf', NULL, 1);
INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (212, 5, '信心', '长存的信心', '闭会礼拜', '1986-03-16', NULL, NULL, NULL, '00:41:18', 'vagues', NULL, 'https://media.prophettolmar.org/docs/zh/tl-05.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (212001, 212, 1, NULL, '信心不是星期天的感觉；到了星期一早晨它依然存在。', NULL),
  (212002, 212, 2, NULL, '它像井底静静的水：看不见，却可以从中打水。', NULL),
  (212003, 212, 3, NULL, '即使用尽我们100 %的力气，也达不到信心所能达到的。', NULL),
  (212004, 212, 4, NULL, '不要用问题的大小来衡量你的信心。', NULL),
  (212005, 212, 5, NULL, '要保持它的单纯，<i>像孩子</i>把一枚硬币握在手里一样。', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (207, 6, '灯', '灯台上的灯', '祷告守夜', '1986-11-30', 'https://media.prophettolmar.org/audio/zh/tl-06.mp3', 'tl-06.mp3', NULL, '00:52:00', 'lampe', NULL, 'https://media.prophettolmar.org/docs/zh/tl-06.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (207001, 207, 1, NULL, '没有人点灯放在床底下。', NULL),
  (207002, 207, 2, NULL, '灯油要在白天预备，不要等到天黑。', NULL),
  (207003, 207, 3, NULL, '朋友们，检查你们的灯吧：灯芯太短就烧不好。', NULL),
  (207004, 207, 4, NULL, '愿每一个家都成为街坊中的灯台。', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (202, 7, '泉', '隐藏的泉源', '乡间讲道', '1987-04-19', NULL, NULL, NULL, '00:29:44', 'introuvable', NULL, 'https://media.prophettolmar.org/docs/zh/tl-07.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (202001, 202, 1, NULL, '山里有一股泉水，过路的人看不见。', NULL),
  (202002, 202, 2, NULL, '牧人却认识它，因为旱季时他们把羊群领到那里。', NULL),
  (202003, 202, 3, NULL, '隐藏的并没有失落，它在等候被人找到。', NULL),
  (202004, 202, 4, NULL, '去寻找泉源吧，口渴自然就会消失。', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (211, 8, '收割', '收割的时候', '晚间讲道', '1987-10-04', 'https://media.prophettolmar.org/audio/zh/tl-08.mp3', 'tl-08.mp3', NULL, '01:10:02', NULL, NULL, 'https://media.prophettolmar.org/docs/zh/tl-08.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (211001, 211, 1, NULL, '谷穗低头的时候就熟了。', NULL),
  (211002, 211, 2, NULL, '我附上了诗班的录音和收割礼拜的视频。', '[{"url": "https://media.prophettolmar.org/audio/zh/tl08-chorale.mp3", "type": "audio", "fileName": "Tl08 第2节", "content": "收听这段经文"}, {"url": "https://media.prophettolmar.org/video/zh/tl08-moisson.mp4", "type": "video", "fileName": "Tl08 第2节", "content": "观看视频"}]'),
  (211003, 211, 3, NULL, '工人虽少，但每人都背着自己的禾捆。', NULL),
  (211004, 211, 4, NULL, '不要让任何东西掉在田里；拾穗的人会跟在你们后面。', NULL),
  (211005, 211, 5, NULL, '让我们<b>在仓房满溢的那一天</b>一同欢喜。', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (204, 9, '应许', '第九日的应许', '特别讲道', '1988-06-26', 'https://media.prophettolmar.org/audio/zh/tl-09.mp3', 'tl-09.mp3', NULL, '00:57:36', 'tl-9', '接续《不会熄灭的光》(Tl.1)；另见《十二道门的房子》(Tl.12)。', 'https://media.prophettolmar.org/docs/zh/tl-09.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (204001, 204, 1, '第九日', '记载说，到了第九日，门都打开了。', NULL),
  (204002, 204, 2, NULL, '你们收到的文件详细讲述了那一天。', '[{"url": "https://media.prophettolmar.org/docs/zh/tl09-recit.pdf", "type": "pdf", "fileName": "Tl09 笔记", "content": "学习笔记"}]'),
  (204003, 204, 3, NULL, '没有人知道那时辰，但人人都知道那日子。', NULL),
  (204004, 204, 4, NULL, '等候不是袖手旁观：<em>等候就是预备好</em>。', NULL),
  (204005, 204, 5, NULL, '那应许的从不厌倦守约。', NULL),
  (204006, 204, 6, NULL, '所以我们还没有看见，就已经歌唱。', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (209, 10, '牧人', '牧人与四散的羊群', '露天讲道', '1989-01-15', NULL, NULL, NULL, '00:44:10', NULL, NULL, 'https://media.prophettolmar.org/docs/zh/tl-10.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (209002, 209, 2, NULL, '暴风雨中，羊群散落在山岗上。', NULL),
  (209003, 209, 3, NULL, '牧人一只一只地数，不是出于怒气，而是出于爱。', NULL),
  (209004, 209, 4, NULL, '他把其余的羊留在避风处，去寻找那只迷失的。', NULL),
  (209005, 209, 5, NULL, '找到以后，他不责备它，而是把它扛在肩上。', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (206, 11, '安息', '应许的安息', '未发表的草稿', '1989-08-13', 'https://media.prophettolmar.org/audio/zh/tl-11.mp3', 'tl-11.mp3', NULL, '00:21:09', NULL, NULL, 'https://media.prophettolmar.org/docs/zh/tl-11.pdf', NULL, 0);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (206001, 206, 1, NULL, '为劳苦的人还存留着安息。', NULL),
  (206002, 206, 2, NULL, '这安息不是懒惰，而是信靠。', NULL),
  (206003, 206, 3, NULL, '下次聚会时我们再谈这件事。', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (213, 12, '房子', '十二道门的房子', '年会最后一天', '1990-05-27', 'https://media.prophettolmar.org/audio/zh/tl-12.mp3', 'tl-12.mp3', NULL, '01:20:15', NULL, '另见《第九日的应许》(Tl.9)。', 'https://media.prophettolmar.org/docs/zh/tl-12.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (213001, 213, 1, '根基', '每座房子都从看不见的地方开始：根基。', NULL),
  (213002, 213, 2, NULL, '泥瓦匠挖了很久，邻居们才注意到。', NULL),
  (213003, 213, 3, NULL, '一块放稳的石头默默承托着其他石头。', NULL),
  (213004, 213, 4, NULL, '屋顶遮蔽人，但托住屋顶的是墙。', NULL),
  (213005, 213, 5, NULL, '请看我们会堂建造过程的短片。', '[{"url": "https://media.prophettolmar.org/video/zh/tl12-construction.mp4", "type": "video", "fileName": null, "content": "观看视频"}]'),
  (213006, 213, 6, NULL, '没有门的房子是监狱；没有墙的房子是田野。', NULL),
  (213007, 213, 7, '门', '这房子有十二道门，每个支派一道，没有一道上锁。', NULL),
  (213008, 213, 8, NULL, '人可以从东边进来，也可以从西边；可以从北边，也可以从南边。', NULL),
  (213009, 213, 9, NULL, '里面有一张长桌，够所有人坐。', NULL),
  (213010, 213, 10, NULL, '孩子们在那里奔跑不惧怕，老人们在那里安坐。', NULL),
  (213011, 213, 11, NULL, '房子的主人叫得出每位客人的名字。', NULL),
  (213012, 213, 12, NULL, '愿我们的教会像这座房子。', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (208, 13, '声音', '城中的声音', NULL, NULL, NULL, NULL, NULL, '00:18:50', NULL, NULL, 'https://media.prophettolmar.org/docs/zh/tl-13.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (208001, 208, 1, NULL, '城中响起一个声音，盖过了商贩的喧嚷。', NULL),
  (208002, 208, 2, NULL, '有人停下来听，有人继续走自己的路。', NULL),
  (208003, 208, 3, NULL, '懂得停下来的人有福了。', NULL);

-- Sermon 4 has 120 verses, made from the lines below; a heading every 20 verses.
INSERT INTO verses (id, sermon_id, number, title, content, verse_links)
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120),
lines(k, line) AS (VALUES
  (0, '夜有更次，每一更都有守望的人。'),
  (1, '守望的人不睡，因为他知道早晨要来。'),
  (2, '灯光暗下来时，他悄悄添油。'),
  (3, '对数着时辰的人来说，夜里的时辰显得很长。'),
  (4, '但祷告的人不再数时辰。'),
  (5, '他听见街上的脚步声，认出是弟兄们的。'),
  (6, '远处的鸡鸣宣告眼睛还看不见的事。'),
  (7, '所以要警醒，<i>因为黎明比你们想的更近</i>。'))
SELECT 201 * 1000 + i, 201, i,
  CASE WHEN i % 20 = 1 THEN '第' || (i / 20 + 1) || '部分' END,
  (SELECT line FROM lines WHERE k = (i * 3) % 8)
    || CASE WHEN i % 10 = 0 THEN '<br>' || (SELECT line FROM lines WHERE k = (i + 1) % 8) ELSE '' END,
  NULL
FROM n;

UPDATE verses SET info = 'Tl01 v4', link_at_content = 'https://media.prophettolmar.org/docs/zh/tl01-notes.pdf', url_content = NULL WHERE id = 205004;

INSERT INTO concordances (num_pred, num_verset, concordance) VALUES
  (1, 2, '参见 [Tl.3v5]'),
  (1, 5, '参见 [Tl.12v3-5] 和 [Tl.4v 10]'),
  (2, 4, '[Tl.12v3-5, 7]'),
  (3, 2, '参见 [Tl.1v2]'),
  (3, 2, '另见 [Tl.9v4] 和 [Tl.8v1-2]'),
  (4, 10, '[Tl.1v5]'),
  (4, 50, '参见 [Tl.12v10]'),
  (4, 101, '[Tl.2v1, 3-4]'),
  (8, 2, '参见 [Tl.4v120]'),
  (9, 3, '[Tl.5v2] [Tl.6v1]'),
  (10, 3, ''),
  (12, 3, '参见 [Tl.1v2-3]'),
  (12, 7, '[Tl.3v5]'),
  (13, 2, '参见 [Tl.4]');

INSERT INTO photos (id, title, description, url, event_id, is_active) VALUES
  (1, '教会档案第1号', '教会的档案照片，1971年。', 'https://media.prophettolmar.org/photos/zh/photo-16.jpg', NULL, 1),
  (2, '教会档案第2号', '教会的档案照片，1972年。', 'https://media.prophettolmar.org/photos/zh/photo-17.jpg', NULL, 0),
  (3, '教会档案第3号', '教会的档案照片，1973年。', 'https://media.prophettolmar.org/photos/zh/photo-18.jpg', NULL, 1),
  (4, '教会档案第4号', '教会的档案照片，1974年。', 'https://media.prophettolmar.org/photos/zh/photo-19.jpg', NULL, 1),
  (5, '教会档案第5号', NULL, 'https://media.prophettolmar.org/photos/zh/photo-20.jpg', NULL, 1),
  (6, '教会档案第6号', '教会的档案照片，1976年。', 'https://media.prophettolmar.org/photos/zh/photo-21.jpg', NULL, 1),
  (7, '教会档案第7号', '教会的档案照片，1977年。', 'https://media.prophettolmar.org/photos/zh/photo-22.jpg', NULL, 1),
  (8, NULL, NULL, 'https://media.prophettolmar.org/photos/zh/photo-23.jpg', NULL, 1),
  (9, '教会档案第9号', '教会的档案照片，1979年。', 'https://media.prophettolmar.org/photos/zh/photo-24.jpg', NULL, 1),
  (10, '教会档案第10号', '教会的档案照片，1980年。', 'https://media.prophettolmar.org/photos/zh/photo-25.jpg', NULL, 1),
  (11, '教会档案第11号', '教会的档案照片，1981年。', 'https://media.prophettolmar.org/photos/zh/photo-26.jpg', NULL, 1),
  (12, '教会档案第12号', '教会的档案照片，1982年。', 'https://media.prophettolmar.org/photos/zh/photo-27.jpg', NULL, 1),
  (13, '河边的洗礼', '复活节早晨在河边举行的洗礼，教会的家庭都在场。', 'https://media.prophettolmar.org/photos/zh/photo-01.jpg', 2, 1),
  (14, '青年诗班', '青年诗班在晚间礼拜前排练。', 'https://media.prophettolmar.org/photos/zh/photo-02.jpg', 3, 1),
  (15, '旧聚会厅', '扩建之前的第一个聚会厅。', 'https://media.prophettolmar.org/photos/zh/photo-03.jpg', NULL, 0),
  (16, '年会', '各地教会的代表聚集在大帐篷下。', 'https://media.prophettolmar.org/photos/zh/photo-04.jpg', 1, 1),
  (17, NULL, '年会结束后在芒果树下共享的饭食。', 'https://media.prophettolmar.org/photos/zh/photo-05.jpg', 2, 1),
  (18, '分发诗歌本', NULL, 'https://media.prophettolmar.org/photos/zh/photo-06.jpg', NULL, 1),
  (19, '奠基', '新会堂的基石，由长老们安放。', 'https://media.prophettolmar.org/photos/zh/photo-07.jpg', 4, 1),
  (20, '主日学', '主日学的孩子们和老师们。', 'https://media.prophettolmar.org/photos/zh/photo-08.jpg', 1, 1),
  (21, NULL, NULL, 'https://media.prophettolmar.org/photos/zh/photo-09.jpg', NULL, 1),
  (22, '祷告守夜', '新年祷告守夜，在灯光下。', 'https://media.prophettolmar.org/photos/zh/photo-10.jpg', 3, 1),
  (23, '已撤下的照片', '这张照片已不再发布。', 'https://media.prophettolmar.org/photos/zh/photo-11.jpg', 4, 0),
  (24, NULL, '青年每年一次的郊游，在泉水附近。', 'https://media.prophettolmar.org/photos/zh/photo-12.jpg', NULL, 1),
  (25, '教会乐队', NULL, 'https://media.prophettolmar.org/photos/zh/photo-13.jpg', 2, 1),
  (26, '会堂落成', '新会堂落成典礼，邻近的教会也来参加。', 'https://media.prophettolmar.org/photos/zh/photo-14.jpg', 3, 1),
  (27, '收割的田地', '收割季节里教会的田地。', 'https://media.prophettolmar.org/photos/zh/photo-15.jpg', NULL, 1);

INSERT INTO videos (id, title, description, url, event_id, is_active) VALUES
  (1, '档案录像第1号', '教会的档案录像，1971年。', 'https://www.youtube.com/watch?v=arcH01vzhZq', NULL, 1),
  (2, '档案录像第2号', '教会的档案录像，1972年。', 'https://www.youtube.com/watch?v=arcH02vzhZq', NULL, 0),
  (3, '档案录像第3号', '教会的档案录像，1973年。', 'https://www.youtube.com/watch?v=arcH03vzhZq', NULL, 1),
  (4, '档案录像第4号', '教会的档案录像，1974年。', 'https://www.youtube.com/watch?v=arcH04vzhZq', NULL, 1),
  (5, '档案录像第5号', NULL, 'https://www.youtube.com/watch?v=arcH05vzhZq', NULL, 1),
  (6, '档案录像第6号', '教会的档案录像，1976年。', 'https://www.youtube.com/watch?v=arcH06vzhZq', NULL, 1),
  (7, '档案录像第7号', '教会的档案录像，1977年。', 'https://www.youtube.com/watch?v=arcH07vzhZq', NULL, 1),
  (8, NULL, '教会的档案录像，1978年。', 'https://www.youtube.com/watch?v=arcH08vzhZq', NULL, 1),
  (9, '档案录像第9号', '教会的档案录像，1979年。', 'https://www.youtube.com/watch?v=arcH09vzhZq', NULL, 1),
  (10, '档案录像第10号', '教会的档案录像，1980年。', 'https://www.youtube.com/watch?v=arcH10vzhZq', NULL, 1),
  (11, '档案录像第11号', '教会的档案录像，1981年。', 'https://www.youtube.com/watch?v=arcH11vzhZq', NULL, 1),
  (12, '档案录像第12号', '教会的档案录像，1982年。', 'https://www.youtube.com/watch?v=arcH12vzhZq', NULL, 1),
  (13, '档案录像第13号', '教会的档案录像，1983年。', 'https://www.youtube.com/watch?v=arcH13vzhZq', NULL, 1),
  (14, '不会熄灭的光', '主日早晨讲道的完整录像。', 'https://www.youtube.com/watch?v=q3Vd8kTlA01', NULL, 1),
  (15, '年会诗歌', '年会期间所唱诗歌的播放列表。', 'https://www.youtube.com/playlist?list=PLtolmarZr7mPq2LxB401aurent0001x', NULL, 1),
  (16, '医治的见证', '一位姊妹讲述她在祷告守夜后如何得医治。', 'https://www.youtube.com/watch?v=nW5eTlx9cC2', NULL, 1),
  (17, '已撤下的视频', '这段视频已不再发布。', 'https://www.youtube.com/watch?v=Hk2LpQ7vD03', NULL, 0),
  (18, NULL, '青年郊游的画面，没有解说。', 'https://www.youtube.com/watch?v=b8Yt4RmZe55', NULL, 1),
  (19, '1985年的讲道', NULL, 'https://www.youtube.com/playlist?list=PLtolmarTl0rA9sX6f105aurent0005x', NULL, 1),
  (20, '夜间的更次', '年会第一晚的片段，从第四十二秒开始播放。', 'https://www.youtube.com/watch?v=mJ3kW8pN2g7&t=42s', NULL, 1),
  (21, '诗班', '诗班。', 'https://www.youtube.com/watch?v=cX6vB1nQ4h9', NULL, 1),
  (22, '年会通知', '年会的通知，短链接。', 'https://youtu.be/Lp9oI2uY7j3', NULL, 1),
  (23, '十二道门的房子', '年会最后一天的讲道。', 'https://www.youtube.com/watch?v=rT5eW3qA8k6', NULL, 1),
  (24, '旧列表', '已撤下的播放列表。', 'https://www.youtube.com/playlist?list=PLtolmarvB7nM4cX1l210aurent0010x', NULL, 0),
  (25, '复活节洗礼', '复活节早晨在河边举行的洗礼。', 'https://www.youtube.com/watch?v=pO0iU9yT6m8', NULL, 1),
  (26, '主日学', '孩子们唱这一年里学会的诗歌。', 'https://www.youtube.com/watch?v=fG2hJ5kL3n4', NULL, 1),
  (27, '落成典礼', '新聚会厅的落成典礼。', 'https://www.youtube.com/watch?v=sD8fG1hJ0p5', NULL, 1);

INSERT INTO biographies (id, title, description, is_active) VALUES
  (1, 'Zevozad Tolmar Aurent', '<h1>泽沃扎德·托尔马·奥伦特</h1>
<p>泽沃扎德·托尔马·奥伦特出生在一个山村，<em>在一股泉水旁边</em>，那泉水是牧人们所熟悉的。他小时候为家里放山羊，晚上借着油灯的光学习读书。</p>
<h2>少年时期</h2>
<p>青年时他做木匠。同伴们说他话不多，但他的话在听见的人心里久久不忘。</p>
<h2>事奉</h2>
<p>从1984年起，他在城镇和乡村讲道。他的讲道被录音并逐节记录下来；今天它们构成了您在本应用中读到的文集。</p>
<ul>
<li><strong>1984年</strong>：第一次公开聚会。</li>
<li><strong>1985年</strong>：第一次年会。</li>
<li><strong>1990年</strong>：他主持的最后一次年会。</li>
</ul>
<h2>遗产</h2>
<p>他事奉期间建立的教会至今仍在多个国家聚会。</p>', 1);

INSERT INTO langue_last_updateds (langue, updated_at) VALUES ('cn-zh', '2026-11-20T10:30:00Z');
