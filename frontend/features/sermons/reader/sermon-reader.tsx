// The sermon reader at "/sermons": the sermon that the navigation state names, verse by verse.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useSermon } from "../../../shared/lib/reading/sermon-provider";
import { useTextSize } from "../../../shared/lib/settings/text-size";
import { plainText } from "../../../shared/lib/html/plain-text";
import { useLanguage } from "../../../shared/lib/i18n/language-context";
import type { Reference } from "../queries/concordance";
import type { Link, Verse } from "../queries/sermon-schema";
import { DownloadProgressDialog } from "../../../shared/ui/dialogs/download-progress-dialog";
import { MessageDialog } from "../../../shared/ui/dialogs/message-dialog";
import { PageLoader } from "../../../shared/ui/page-loader/page-loader";
import { markPattern } from "../marks/marks";
import { exportSermonPdf } from "../pdf/export-sermon-pdf";
import { ReaderBand } from "./reader-band";
import { distinctVerses, isMarkedVerse, verseTarget } from "./reader-verses";
import { useLinkActivation } from "./use-link-activation";
import { useReaderSermon } from "./use-reader-sermon";
import { useSermonPicture } from "./use-sermon-picture";
import { VerseBlock } from "./verse-block";

/** Searches and marks start at three characters, blanks around them not counted. */
const SEARCH_MINIMUM = 3;
const SEARCH_SCROLL_DELAY_MS = 100;
const PICTURE_LAST = 9;

function scrollToCentre(element: Element | null | undefined): void {
  element?.scrollIntoView({ behavior: "smooth", block: "center" });
}

function scrollToTop(): void {
  window.scrollTo({ top: 0, behavior: "smooth" });
}

export default function SermonReader() {
  const { t } = useTranslation();
  const { lng, langName } = useLanguage();
  const navigation = useSermon();
  const { number, verseNumber, search, setNumber, setVerseNumber, setSearch } = navigation;
  const { textSize } = useTextSize();
  const { query, database, closeDatabaseDialog } = useReaderSermon(lng, number);
  const sermon = query.data;
  const verses = useMemo(() => distinctVerses(sermon?.verses ?? []), [sermon]);
  const picture = useSermonPicture(lng, sermon?.cover);
  const { percents, activate } = useLinkActivation(sermon?.id ?? 0);
  const blocks = useRef<(HTMLElement | null)[]>([]);
  const blockRefs = useMemo(
    () =>
      verses.map((_, i) => (element: HTMLElement | null) => {
        blocks.current[i] = element;
      }),
    [verses],
  );

  const bringIntoView = useCallback(
    (wanted: string) => {
      const target = verseTarget(verses, wanted);
      if (target.kind === "top") scrollToTop();
      else if (target.kind === "verse") scrollToCentre(blocks.current[target.index]);
    },
    [verses],
  );

  // A new sermon or verse number brings the verse into view, once its blocks are on screen.
  useEffect(() => {
    if (!sermon || verseNumber === "") return;
    bringIntoView(verseNumber);
  }, [sermon, verseNumber, bringIntoView]);

  // A verse number past the end is reported until the dialog is closed.
  const beyond =
    sermon && verseTarget(verses, verseNumber).kind === "beyond"
      ? `${sermon.id}/${verseNumber}`
      : "";
  const [dismissed, setDismissed] = useState("");
  // Another number, and later the same one typed again, is reported anew.
  const [lastBeyond, setLastBeyond] = useState(beyond);
  if (lastBeyond !== beyond) {
    setLastBeyond(beyond);
    setDismissed("");
  }
  const message = `${sermon?.chapter ?? ""} ${t("home.search_not_found_vers_message")} ${verseNumber}`;

  // Another language starts over from the top of its first sermon.
  const shownLanguage = useRef(lng);
  useEffect(() => {
    if (shownLanguage.current === lng) return;
    shownLanguage.current = lng;
    blocks.current[0]?.scrollIntoView();
    setSearch("");
    setVerseNumber("");
    setNumber("1");
  }, [lng, setNumber, setSearch, setVerseNumber]);

  // The verses' plain text, made on the first search only: most readings never search.
  const texts = useRef<{ of: Verse[]; texts: string[] }>({ of: [], texts: [] });
  const plainTexts = () => {
    if (texts.current.of !== verses)
      texts.current = { of: verses, texts: verses.map((v) => plainText(v.content)) };
    return texts.current.texts;
  };
  const searchTimer = useRef<number | undefined>(undefined);
  useEffect(() => () => window.clearTimeout(searchTimer.current), []);

  const onSearch = (text: string) => {
    setSearch(text);
    window.clearTimeout(searchTimer.current);
    const pattern = text.trim().length >= SEARCH_MINIMUM ? markPattern(text) : undefined;
    const index = pattern ? plainTexts().findIndex((plain) => plain.search(pattern) >= 0) : -1;
    const found = verses[index];
    if (!found) {
      setVerseNumber("");
      return;
    }
    setVerseNumber(String(found.number));
    // The same verse again sets nothing new, so it is brought back into view here too.
    searchTimer.current = window.setTimeout(
      () => scrollToCentre(blocks.current[index]),
      SEARCH_SCROLL_DELAY_MS,
    );
  };

  // Read through a ref so the chips' handler stays the same while the state moves on.
  const current = useRef({ number, verseNumber, bringIntoView });
  useLayoutEffect(() => {
    current.current = { number, verseNumber, bringIntoView };
  });
  const onReference = useCallback(
    (reference: Reference) => {
      const { sermon_number: sermonNumber, verse_number: verse } = reference;
      const now = current.current;
      if (sermonNumber) setNumber(String(sermonNumber));
      if (verse) setVerseNumber(String(verse));
      // Nothing changes for the verse already named; it is still brought back into view.
      const sameSermon = !sermonNumber || String(sermonNumber) === now.number;
      if (sameSermon && verse && String(verse) === now.verseNumber)
        now.bringIntoView(now.verseNumber);
    },
    [setNumber, setVerseNumber],
  );

  const onLink = useCallback(
    (link: Link, verseId: number) => {
      activate(link, verseId).catch((error: unknown) => console.error(error));
    },
    [activate],
  );

  const onPrint = () => {
    if (!sermon) return;
    exportSermonPdf(sermon, lng).catch((error: unknown) => console.error(error));
  };

  const failed = query.isError;
  const verseLabel = t("home.verset_num");
  const marks = search.trim().length >= SEARCH_MINIMUM ? search : "";
  // A picture above the verses pushes them down when it arrives; the verse asked for stays in view.
  const recentre = () => {
    const target = verseTarget(verses, verseNumber);
    if (target.kind === "verse") scrollToCentre(blocks.current[target.index]);
  };
  const pictureElement = picture ? (
    <img src={picture} alt={sermon?.title ?? ""} onLoad={recentre} className="my-4 w-full" />
  ) : null;

  return (
    <>
      <section aria-label={t("home.sermon")} className="flex flex-col">
        <PageLoader
          loadMessage={failed ? `${t("home.sermon_unvailable")} ${langName}` : t("home.waiting")}
          isLoading={!sermon || query.isPending || failed}
        >
          {sermon ? (
            <div className="flex flex-col">
              <ReaderBand
                key={sermon.id}
                sermon={sermon}
                search={search}
                onSearch={onSearch}
                onPrint={onPrint}
              />
              {sermon.number !== PICTURE_LAST ? pictureElement : null}
              <ol
                aria-label={sermon.title}
                className="mt-4 flex flex-col gap-3"
                style={{ fontSize: `${textSize}px` }}
              >
                {verses.map((verse, i) => (
                  <li key={verse.id}>
                    <VerseBlock
                      verse={verse}
                      label={verseLabel}
                      marked={isMarkedVerse(verse, verseNumber)}
                      search={marks}
                      percent={percents.get(verse.id)}
                      onLink={onLink}
                      onReference={onReference}
                      articleRef={blockRefs[i]}
                    />
                  </li>
                ))}
              </ol>
              {sermon.similar_sermon ? <p className="mt-4">{sermon.similar_sermon}</p> : null}
              {sermon.number === PICTURE_LAST ? pictureElement : null}
            </div>
          ) : null}
        </PageLoader>
      </section>
      <MessageDialog
        open={beyond !== "" && beyond !== dismissed}
        onClose={() => setDismissed(beyond)}
        title={t("home.search_not_found_title")}
        message={message}
      />
      <DownloadProgressDialog
        variant="appLoad"
        open={database.open}
        onClose={closeDatabaseDialog}
        title={t("download.waiting_for_downloaded_langue")}
        progress={database.progress}
      />
    </>
  );
}
