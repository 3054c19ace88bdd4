-- Sample content of the pt-pt language database.
-- Sermon numbers are the same in every language; see resources/README.md.

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (205, 1, 'Luz', 'A luz que não se apaga', 'Pregação de domingo de manhã', '1984-02-12', 'https://media.prophettolmar.org/audio/pt/tl-01.mp3', 'tl-01.mp3', NULL, '00:48:12', 'colombe', 'Esta pregação continua em «A promessa do nono dia» (Tl.9).', 'https://media.prophettolmar.org/docs/pt/tl-01.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (205001, 205, 1, 'Introdução', '<b>Irmãos e irmãs</b>, esta manhã vamos falar de uma luz que ninguém pode apagar.', NULL),
  (205002, 205, 2, NULL, 'Quando a noite parece longa, <i>lembrai-vos</i> de que a aurora nunca faltou ao seu encontro.<br>Ela vem, mesmo quando ninguém está de vigia.', NULL),
  (205003, 205, 3, NULL, 'Ouvi bem esta passagem: a luz não faz barulho, e no entanto todos a veem.', '[{"url": "https://media.prophettolmar.org/audio/pt/tl01-v3.mp3", "type": "audio", "fileName": "Tl01 versículo 3", "content": "ouvir a passagem"}, {"url": "https://media.prophettolmar.org/video/pt/tl01-v3.mp4", "type": "video", "fileName": "Tl01 versículo 3", "content": "ver o vídeo"}, {"url": "https://media.prophettolmar.org/docs/pt/tl01-notes.pdf", "type": "pdf", "fileName": "Tl01 notas", "content": "notas de estudo"}]'),
  (205004, 205, 4, NULL, 'Pusemos as notas desta reunião no <a href="https://www.prophettolmar.org/pt-pt/notes">sítio da assembleia</a> para quem as quiser reler.', NULL),
  (205005, 205, 5, 'A lâmpada e o vento', 'Uma lâmpada junto à janela treme com o vento, mas a chama que está dentro do homem <strong>não treme</strong>.', NULL),
  (205006, 205, 6, NULL, 'Gravei-vos um breve testemunho sobre isto; ouvi-o em casa.', '[{"url": "https://media.prophettolmar.org/audio/pt/tl01-temoignage.mp3", "type": "audio", "fileName": "Tl01 versículo 6", "content": "ouvir a passagem"}]'),
  (205007, 205, 7, NULL, 'Não escondais o que recebestes.
Levai-o para fora, para a rua e para o mercado.', NULL),
  (205008, 205, 8, NULL, 'Que esta luz vos acompanhe durante toda a semana. Ámen.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (203, 2, 'Palavra', 'A palavra semeada de manhã', 'Reunião da tarde', '1984-05-06', 'https://media.prophettolmar.org/audio/pt/tl-02.mp3', 'tl-02.mp3', NULL, '01:02:40', 'rayons', NULL, 'https://media.prophettolmar.org/docs/pt/tl-02.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (203001, 203, 1, NULL, 'O semeador sai cedo, antes que o calor endureça a terra.', NULL),
  (203002, 203, 2, NULL, 'Uma palavra semeada a tempo vale mais do que cem palavras lançadas ao acaso (lede a folha anexa).', '[{"url": "https://media.prophettolmar.org/docs/pt/tl02-feuille.pdf", "type": "document", "fileName": "Tl02 notas", "content": null}]'),
  (203003, 203, 3, NULL, 'Alguns queriam uma semente que crescesse numa noite. <script>window.__tolmarInjected = ''script'';</script> Mas a paciência faz parte da colheita.', NULL),
  (203004, 203, 4, NULL, 'A terra não se apressa, e também não se engana.', NULL),
  (203005, 203, 5, NULL, 'Olhai o campo depois da chuva: <img src="https://media.prophettolmar.org/missing.png" onerror="window.__tolmarInjected = ''onerror''"> cada sulco bebeu à sua vez.', NULL),
  (203006, 203, 6, NULL, 'Semeemos, pois, de manhã, e não retenhamos a mão à tarde.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (210, 3, 'Caminho', 'O caminho estreito da paciência', 'Estudo bíblico de quarta-feira', '1985-01-20', NULL, NULL, NULL, '00:35:05', NULL, 'Comparar com «A fé que permanece» (Tl.5).', 'https://media.prophettolmar.org/docs/pt/tl-03.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (210001, 210, 1, NULL, 'O caminho da paciência é estreito, mas não é escuro.', '[]'),
  (210002, 210, 2, NULL, 'Quem caminha devagar também chega, desde que não pare.', NULL),
  (210003, 210, 3, NULL, 'Perguntaram-me: «Quanto tempo é preciso esperar?» Respondo: o tempo que for preciso.', NULL),
  (210004, 210, 4, NULL, 'Uma promessa cumprida pela metade não é promessa; cumpre-se <em>inteira</em> ou não se cumpre.', '{"url": "https://media.prophettolmar.org/audio/pt/tl03-v4.mp3", "type": "audio", "fileName": null, "content": null}'),
  (210005, 210, 5, NULL, 'Tende coragem, vós que estais cansados da viagem: o descanso está no fim do caminho.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (201, 4, 'Vigília', 'As vigílias da noite', 'Convenção anual, primeira noite', '1985-09-08', 'https://media.prophettolmar.org/audio/pt/tl-04.mp3', 'tl-04.mp3', NULL, '01:55:30', NULL, NULL, 'https://media.prophettolmar.org/docs/pt/tl-04.pdf', NULL, 1);
INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (212, 5, 'Fé', 'A fé que permanece', 'Culto de encerramento', '1986-03-16', NULL, NULL, NULL, '00:41:18', 'vagues', NULL, 'https://media.prophettolmar.org/docs/pt/tl-05.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (212001, 212, 1, NULL, 'A fé não é um sentimento de domingo; permanece na segunda-feira de manhã.', NULL),
  (212002, 212, 2, NULL, 'É como a água que dorme no fundo do poço: não se vê, mas dela se tira.', NULL),
  (212003, 212, 3, NULL, 'Mesmo a 100 % das nossas forças não alcançamos o que a fé alcança.', NULL),
  (212004, 212, 4, NULL, 'Não meçais a vossa fé pelo tamanho dos vossos problemas.', NULL),
  (212005, 212, 5, NULL, 'Guardai-a simples, <i>como uma criança</i> guarda uma moeda na mão.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (207, 6, 'Lâmpada', 'A lâmpada no candelabro', 'Vigília de oração', '1986-11-30', 'https://media.prophettolmar.org/audio/pt/tl-06.mp3', 'tl-06.mp3', NULL, '00:52:00', 'lampe', NULL, 'https://media.prophettolmar.org/docs/pt/tl-06.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (207001, 207, 1, NULL, 'Ninguém acende uma lâmpada para a pôr debaixo da cama.', NULL),
  (207002, 207, 2, NULL, 'O azeite prepara-se de dia, não quando a noite já caiu.', NULL),
  (207003, 207, 3, NULL, 'Verificai as vossas lâmpadas, amigos: a mecha curta arde mal.', NULL),
  (207004, 207, 4, NULL, 'Que cada casa seja um candelabro no seu bairro.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (202, 7, 'Fonte', 'A fonte escondida', 'Pregação no campo', '1987-04-19', NULL, NULL, NULL, '00:29:44', 'introuvable', NULL, 'https://media.prophettolmar.org/docs/pt/tl-07.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (202001, 202, 1, NULL, 'Há na colina uma fonte que os viajantes não veem.', NULL),
  (202002, 202, 2, NULL, 'Os pastores conhecem-na, porque levam lá os rebanhos no tempo da seca.', NULL),
  (202003, 202, 3, NULL, 'O que está escondido não está perdido; espera ser encontrado.', NULL),
  (202004, 202, 4, NULL, 'Procurai a fonte, e a sede irá embora por si.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (211, 8, 'Colheita', 'O tempo da colheita', 'Pregação da noite', '1987-10-04', 'https://media.prophettolmar.org/audio/pt/tl-08.mp3', 'tl-08.mp3', NULL, '01:10:02', NULL, NULL, 'https://media.prophettolmar.org/docs/pt/tl-08.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (211001, 211, 1, NULL, 'O grão está maduro quando inclina a cabeça.', NULL),
  (211002, 211, 2, NULL, 'Juntei a gravação do coro e o vídeo do culto da colheita.', '[{"url": "https://media.prophettolmar.org/audio/pt/tl08-chorale.mp3", "type": "audio", "fileName": "Tl08 versículo 2", "content": "ouvir a passagem"}, {"url": "https://media.prophettolmar.org/video/pt/tl08-moisson.mp4", "type": "video", "fileName": "Tl08 versículo 2", "content": "ver o vídeo"}]'),
  (211003, 211, 3, NULL, 'Os trabalhadores são poucos, mas cada um leva o seu feixe.', NULL),
  (211004, 211, 4, NULL, 'Não deixeis cair nada no campo; os respigadores virão depois de vós.', NULL),
  (211005, 211, 5, NULL, 'Alegremo-nos juntos <b>no dia em que os celeiros estiverem cheios</b>.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (204, 9, 'Promessa', 'A promessa do nono dia', 'Pregação especial', '1988-06-26', 'https://media.prophettolmar.org/audio/pt/tl-09.mp3', 'tl-09.mp3', NULL, '00:57:36', 'tl-9', 'Continuação de «A luz que não se apaga» (Tl.1); ver também «A casa das doze portas» (Tl.12).', 'https://media.prophettolmar.org/docs/pt/tl-09.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (204001, 204, 1, 'O nono dia', 'No nono dia, diz o relato, as portas foram abertas.', NULL),
  (204002, 204, 2, NULL, 'O documento que recebestes conta esse dia em pormenor.', '[{"url": "https://media.prophettolmar.org/docs/pt/tl09-recit.pdf", "type": "pdf", "fileName": "Tl09 notas", "content": "notas de estudo"}]'),
  (204003, 204, 3, NULL, 'Ninguém sabia a hora, mas todos sabiam o dia.', NULL),
  (204004, 204, 4, NULL, 'Esperar não é ficar de braços cruzados: <em>esperar é estar pronto</em>.', NULL),
  (204005, 204, 5, NULL, 'Aquele que prometeu não se cansa de cumprir a palavra.', NULL),
  (204006, 204, 6, NULL, 'Por isso já cantamos, antes mesmo de termos visto.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (209, 10, 'Pastor', 'O pastor e o rebanho disperso', 'Pregação ao ar livre', '1989-01-15', NULL, NULL, NULL, '00:44:10', NULL, NULL, 'https://media.prophettolmar.org/docs/pt/tl-10.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (209002, 209, 2, NULL, 'As ovelhas tinham-se dispersado pelas colinas durante a tempestade.', NULL),
  (209003, 209, 3, NULL, 'O pastor não as conta uma a uma por zanga, mas por amor.', NULL),
  (209004, 209, 4, NULL, 'Deixa as outras abrigadas e vai procurar a que falta.', NULL),
  (209005, 209, 5, NULL, 'Quando a encontra não a repreende; leva-a aos ombros.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (206, 11, 'Repouso', 'O repouso prometido', 'Rascunho não publicado', '1989-08-13', 'https://media.prophettolmar.org/audio/pt/tl-11.mp3', 'tl-11.mp3', NULL, '00:21:09', NULL, NULL, 'https://media.prophettolmar.org/docs/pt/tl-11.pdf', NULL, 0);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (206001, 206, 1, NULL, 'Resta um repouso para os que trabalharam.', NULL),
  (206002, 206, 2, NULL, 'Esse repouso não é preguiça, mas confiança.', NULL),
  (206003, 206, 3, NULL, 'Voltaremos a falar disso na próxima reunião.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (213, 12, 'Casa', 'A casa das doze portas', 'Convenção anual, último dia', '1990-05-27', 'https://media.prophettolmar.org/audio/pt/tl-12.mp3', 'tl-12.mp3', NULL, '01:20:15', NULL, 'Ver também «A promessa do nono dia» (Tl.9).', 'https://media.prophettolmar.org/docs/pt/tl-12.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (213001, 213, 1, 'Os alicerces', 'Toda a casa começa pelo que não se vê: os alicerces.', NULL),
  (213002, 213, 2, NULL, 'O pedreiro cava muito tempo antes que os vizinhos reparem em alguma coisa.', NULL),
  (213003, 213, 3, NULL, 'Uma pedra bem assente sustenta as outras sem se queixar.', NULL),
  (213004, 213, 4, NULL, 'O telhado protege, mas são as paredes que seguram o telhado.', NULL),
  (213005, 213, 5, NULL, 'Vede o breve vídeo da construção da nossa sala.', '[{"url": "https://media.prophettolmar.org/video/pt/tl12-construction.mp4", "type": "video", "fileName": null, "content": "ver o vídeo"}]'),
  (213006, 213, 6, NULL, 'Uma casa sem porta é uma prisão; uma casa sem paredes é um campo.', NULL),
  (213007, 213, 7, 'As portas', 'Esta casa tem doze portas, uma para cada tribo, e nenhuma está fechada à chave.', NULL),
  (213008, 213, 8, NULL, 'Entra-se pelo leste como pelo oeste, pelo norte como pelo sul.', NULL),
  (213009, 213, 9, NULL, 'Lá dentro há uma mesa suficientemente comprida para todos.', NULL),
  (213010, 213, 10, NULL, 'As crianças correm ali sem medo, e os idosos sentam-se em paz.', NULL),
  (213011, 213, 11, NULL, 'O dono da casa conhece cada convidado pelo nome.', NULL),
  (213012, 213, 12, NULL, 'Que as nossas assembleias se pareçam com essa casa.', NULL);

INSERT INTO sermons (id, number, chapter, title, sub_title, publication_date, audio, audio_name, video, time, cover, similar_sermon, pdf, legende, is_active) VALUES
  (208, 13, 'Voz', 'Uma voz na cidade', NULL, NULL, NULL, NULL, NULL, '00:18:50', NULL, NULL, 'https://media.prophettolmar.org/docs/pt/tl-13.pdf', NULL, 1);
INSERT INTO verses (id, sermon_id, number, title, content, verse_links) VALUES
  (208001, 208, 1, NULL, 'Uma voz levantou-se no meio da cidade, acima do ruído dos mercadores.', NULL),
  (208002, 208, 2, NULL, 'Uns pararam para ouvir, outros seguiram o seu caminho.', NULL),
  (208003, 208, 3, NULL, 'Feliz aquele que sabe parar.', NULL);

-- Sermon 4 has 120 verses, made from the lines below; a heading every 20 verses.
INSERT INTO verses (id, sermon_id, number, title, content, verse_links)
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120),
lines(k, line) AS (VALUES
  (0, 'A noite tem as suas vigílias, e cada uma tem o seu guarda.'),
  (1, 'O guarda não dorme, porque sabe que a manhã vem.'),
  (2, 'Quando a lâmpada baixa, junta azeite sem fazer barulho.'),
  (3, 'As horas da noite parecem longas a quem as conta.'),
  (4, 'Mas quem ora já não conta as horas.'),
  (5, 'Ouve passos na rua e reconhece os dos seus irmãos.'),
  (6, 'Ao longe o galo anuncia o que o olho ainda não vê.'),
  (7, 'Vigiai, pois, <i>porque a aurora está mais perto do que pensais</i>.'))
SELECT 201 * 1000 + i, 201, i,
  CASE WHEN i % 20 = 1 THEN 'Parte ' || (i / 20 + 1) END,
  (SELECT line FROM lines WHERE k = (i * 3) % 8)
    || CASE WHEN i % 10 = 0 THEN '<br>' || (SELECT line FROM lines WHERE k = (i + 1) % 8) ELSE '' END,
  NULL
FROM n;

UPDATE verses SET info = 'Tl01 v4', link_at_content = 'https://media.prophettolmar.org/docs/pt/tl01-notes.pdf', url_content = NULL WHERE id = 205004;

INSERT INTO concordances (num_pred, num_verset, concordance) VALUES
  (1, 2, 'Ver [Tl.3v5]'),
  (1, 5, 'Ver [Tl.12v3-5] e [Tl.4v 10]'),
  (2, 4, '[Tl.12v3-5, 7]'),
  (3, 2, 'Ver [Tl.1v2]'),
  (3, 2, 'Ver também [Tl.9v4] e [Tl.8v1-2]'),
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
  (1, 'Arquivo da assembleia n.º 1', 'Foto de arquivo da assembleia, ano 1971.', 'https://media.prophettolmar.org/photos/pt/photo-16.jpg', NULL, 1),
  (2, 'Arquivo da assembleia n.º 2', 'Foto de arquivo da assembleia, ano 1972.', 'https://media.prophettolmar.org/photos/pt/photo-17.jpg', NULL, 0),
  (3, 'Arquivo da assembleia n.º 3', 'Foto de arquivo da assembleia, ano 1973.', 'https://media.prophettolmar.org/photos/pt/photo-18.jpg', NULL, 1),
  (4, 'Arquivo da assembleia n.º 4', 'Foto de arquivo da assembleia, ano 1974.', 'https://media.prophettolmar.org/photos/pt/photo-19.jpg', NULL, 1),
  (5, 'Arquivo da assembleia n.º 5', NULL, 'https://media.prophettolmar.org/photos/pt/photo-20.jpg', NULL, 1),
  (6, 'Arquivo da assembleia n.º 6', 'Foto de arquivo da assembleia, ano 1976.', 'https://media.prophettolmar.org/photos/pt/photo-21.jpg', NULL, 1),
  (7, 'Arquivo da assembleia n.º 7', 'Foto de arquivo da assembleia, ano 1977.', 'https://media.prophettolmar.org/photos/pt/photo-22.jpg', NULL, 1),
  (8, NULL, NULL, 'https://media.prophettolmar.org/photos/pt/photo-23.jpg', NULL, 1),
  (9, 'Arquivo da assembleia n.º 9', 'Foto de arquivo da assembleia, ano 1979.', 'https://media.prophettolmar.org/photos/pt/photo-24.jpg', NULL, 1),
  (10, 'Arquivo da assembleia n.º 10', 'Foto de arquivo da assembleia, ano 1980.', 'https://media.prophettolmar.org/photos/pt/photo-25.jpg', NULL, 1),
  (11, 'Arquivo da assembleia n.º 11', 'Foto de arquivo da assembleia, ano 1981.', 'https://media.prophettolmar.org/photos/pt/photo-26.jpg', NULL, 1),
  (12, 'Arquivo da assembleia n.º 12', 'Foto de arquivo da assembleia, ano 1982.', 'https://media.prophettolmar.org/photos/pt/photo-27.jpg', NULL, 1),
  (13, 'Batismo à beira do rio', 'Batismos da manhã de Páscoa à beira do rio, com as famílias da assembleia.', 'https://media.prophettolmar.org/photos/pt/photo-01.jpg', 2, 1),
  (14, 'O coro dos jovens', 'O coro dos jovens ensaia antes do culto da noite.', 'https://media.prophettolmar.org/photos/pt/photo-02.jpg', 3, 1),
  (15, 'A antiga sala de reuniões', 'A primeira sala de reuniões, antes das obras de ampliação.', 'https://media.prophettolmar.org/photos/pt/photo-03.jpg', NULL, 0),
  (16, 'Convenção anual', 'Os delegados de todas as assembleias reunidos debaixo da grande tenda.', 'https://media.prophettolmar.org/photos/pt/photo-04.jpg', 1, 1),
  (17, NULL, 'A refeição partilhada depois da convenção, debaixo das mangueiras.', 'https://media.prophettolmar.org/photos/pt/photo-05.jpg', 2, 1),
  (18, 'Distribuição dos hinários', NULL, 'https://media.prophettolmar.org/photos/pt/photo-06.jpg', NULL, 1),
  (19, 'A primeira pedra', 'A primeira pedra da nova sala, colocada pelos anciãos.', 'https://media.prophettolmar.org/photos/pt/photo-07.jpg', 4, 1),
  (20, 'Escola dominical', 'As crianças da escola dominical com as suas professoras.', 'https://media.prophettolmar.org/photos/pt/photo-08.jpg', 1, 1),
  (21, NULL, NULL, 'https://media.prophettolmar.org/photos/pt/photo-09.jpg', NULL, 1),
  (22, 'Vigília de oração', 'A vigília de oração de Ano Novo, à luz das lâmpadas.', 'https://media.prophettolmar.org/photos/pt/photo-10.jpg', 3, 1),
  (23, 'Foto retirada', 'Esta foto já não é publicada.', 'https://media.prophettolmar.org/photos/pt/photo-11.jpg', 4, 0),
  (24, NULL, 'O passeio anual dos jovens ao campo, perto da fonte.', 'https://media.prophettolmar.org/photos/pt/photo-12.jpg', NULL, 1),
  (25, 'A orquestra da assembleia', NULL, 'https://media.prophettolmar.org/photos/pt/photo-13.jpg', 2, 1),
  (26, 'Inauguração da sala', 'Inauguração da nova sala, com as assembleias vizinhas.', 'https://media.prophettolmar.org/photos/pt/photo-14.jpg', 3, 1),
  (27, 'O campo da colheita', 'O campo da assembleia no tempo da colheita.', 'https://media.prophettolmar.org/photos/pt/photo-15.jpg', NULL, 1);

INSERT INTO videos (id, title, description, url, event_id, is_active) VALUES
  (1, 'Gravação de arquivo n.º 1', 'Gravação de arquivo da assembleia, ano 1971.', 'https://www.youtube.com/watch?v=arcH01vptZq', NULL, 1),
  (2, 'Gravação de arquivo n.º 2', 'Gravação de arquivo da assembleia, ano 1972.', 'https://www.youtube.com/watch?v=arcH02vptZq', NULL, 0),
  (3, 'Gravação de arquivo n.º 3', 'Gravação de arquivo da assembleia, ano 1973.', 'https://www.youtube.com/watch?v=arcH03vptZq', NULL, 1),
  (4, 'Gravação de arquivo n.º 4', 'Gravação de arquivo da assembleia, ano 1974.', 'https://www.youtube.com/watch?v=arcH04vptZq', NULL, 1),
  (5, 'Gravação de arquivo n.º 5', NULL, 'https://www.youtube.com/watch?v=arcH05vptZq', NULL, 1),
  (6, 'Gravação de arquivo n.º 6', 'Gravação de arquivo da assembleia, ano 1976.', 'https://www.youtube.com/watch?v=arcH06vptZq', NULL, 1),
  (7, 'Gravação de arquivo n.º 7', 'Gravação de arquivo da assembleia, ano 1977.', 'https://www.youtube.com/watch?v=arcH07vptZq', NULL, 1),
  (8, NULL, 'Gravação de arquivo da assembleia, ano 1978.', 'https://www.youtube.com/watch?v=arcH08vptZq', NULL, 1),
  (9, 'Gravação de arquivo n.º 9', 'Gravação de arquivo da assembleia, ano 1979.', 'https://www.youtube.com/watch?v=arcH09vptZq', NULL, 1),
  (10, 'Gravação de arquivo n.º 10', 'Gravação de arquivo da assembleia, ano 1980.', 'https://www.youtube.com/watch?v=arcH10vptZq', NULL, 1),
  (11, 'Gravação de arquivo n.º 11', 'Gravação de arquivo da assembleia, ano 1981.', 'https://www.youtube.com/watch?v=arcH11vptZq', NULL, 1),
  (12, 'Gravação de arquivo n.º 12', 'Gravação de arquivo da assembleia, ano 1982.', 'https://www.youtube.com/watch?v=arcH12vptZq', NULL, 1),
  (13, 'Gravação de arquivo n.º 13', 'Gravação de arquivo da assembleia, ano 1983.', 'https://www.youtube.com/watch?v=arcH13vptZq', NULL, 1),
  (14, 'A luz que não se apaga', 'Gravação completa da pregação de domingo de manhã.', 'https://www.youtube.com/watch?v=q3Vd8kTlA01', NULL, 1),
  (15, 'Hinos da convenção', 'Lista de reprodução dos hinos cantados na convenção anual.', 'https://www.youtube.com/playlist?list=PLtolmarZr7mPq2LxB401aurent0001x', NULL, 1),
  (16, 'Testemunho de uma cura', 'Uma irmã conta como foi curada depois da vigília de oração.', 'https://www.youtube.com/watch?v=nW5eTlx9cC2', NULL, 1),
  (17, 'Vídeo retirado', 'Este vídeo já não é publicado.', 'https://www.youtube.com/watch?v=Hk2LpQ7vD03', NULL, 0),
  (18, NULL, 'Imagens do passeio dos jovens, sem comentário.', 'https://www.youtube.com/watch?v=b8Yt4RmZe55', NULL, 1),
  (19, 'Pregações de 1985', NULL, 'https://www.youtube.com/playlist?list=PLtolmarTl0rA9sX6f105aurent0005x', NULL, 1),
  (20, 'As vigílias da noite', 'Excerto da primeira noite da convenção, a partir do segundo quarenta e dois.', 'https://www.youtube.com/watch?v=mJ3kW8pN2g7&t=42s', NULL, 1),
  (21, 'Coro', 'Coro.', 'https://www.youtube.com/watch?v=cX6vB1nQ4h9', NULL, 1),
  (22, 'Anúncio da convenção', 'Anúncio da convenção anual, ligação curta.', 'https://youtu.be/Lp9oI2uY7j3', NULL, 1),
  (23, 'A casa das doze portas', 'Pregação do último dia da convenção anual.', 'https://www.youtube.com/watch?v=rT5eW3qA8k6', NULL, 1),
  (24, 'Lista antiga', 'Lista de reprodução retirada da publicação.', 'https://www.youtube.com/playlist?list=PLtolmarvB7nM4cX1l210aurent0010x', NULL, 0),
  (25, 'Batismos de Páscoa', 'Os batismos da manhã de Páscoa à beira do rio.', 'https://www.youtube.com/watch?v=pO0iU9yT6m8', NULL, 1),
  (26, 'Escola dominical', 'As crianças cantam os hinos aprendidos durante o ano.', 'https://www.youtube.com/watch?v=fG2hJ5kL3n4', NULL, 1),
  (27, 'Inauguração', 'Inauguração da nova sala de reuniões.', 'https://www.youtube.com/watch?v=sD8fG1hJ0p5', NULL, 1);

INSERT INTO biographies (id, title, description, is_active) VALUES
  (1, 'Zevozad Tolmar Aurent', '<h1>Zevozad Tolmar Aurent</h1>
<p>Zevozad Tolmar Aurent nasceu numa aldeia de colinas, <em>junto a uma fonte</em> que os pastores conheciam bem. Em criança guardava as cabras da família e aprendia a ler à noite, à luz de uma lamparina de azeite.</p>
<h2>Os anos de juventude</h2>
<p>Em jovem trabalhou como carpinteiro. Os companheiros contam que falava pouco, mas que as suas palavras ficavam muito tempo na memória de quem o ouvia.</p>
<h2>O ministério</h2>
<p>A partir de 1984 pregou nas cidades e nas aldeias. As suas pregações foram gravadas e transcritas versículo a versículo; hoje formam a coleção que lê nesta aplicação.</p>
<ul>
<li><strong>1984</strong>: primeiras reuniões públicas.</li>
<li><strong>1985</strong>: primeira convenção anual.</li>
<li><strong>1990</strong>: última convenção a que presidiu.</li>
</ul>
<h2>O legado</h2>
<p>As assembleias fundadas durante o seu ministério ainda hoje se reúnem em vários países.</p>', 1);

INSERT INTO langue_last_updateds (langue, updated_at) VALUES ('pt-pt', '2026-11-02T09:15:00Z');
