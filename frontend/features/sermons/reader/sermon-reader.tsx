// The sermon reader at "/sermons": the sermon that the navigation state names, verse by verse.
// Its parts: the verses' blocks and scrolling (use-verse-blocks), the in-sermon search
// (use-in-sermon-search), the chips' jumps (use-reference-jump), the report of a verse past the
// end (use-beyond-verse) and the list itself (verse-list), or the parallel view beside a second
// language (../parallel).
import { useCallback, useEffect, useMemo, useRef } from "react";
import { useTranslation } from "react-i18next";
import { useSermon } from "../../../shared/lib/reading/sermon-provider";
import { useTextSize } from "../../../shared/lib/settings/text-size";
import { useLanguage } from "../../../shared/lib/i18n/language-context";
import type { Link } from "../queries/sermon-schema";
import { failureReason } from "../../../shared/lib/failures/failure-reason";
import { failureText } from "../../../shared/lib/failures/failure-text";
import { DownloadProgressDialog } from "../../../shared/ui/dialogs/download-progress-dialog";
import { MessageDialog } from "../../../shared/ui/dialogs/message-dialog";
import { PageLoader } from "../../../shared/ui/page-loader/page-loader";
import { PdfWithMarksButton } from "../marks-io/pdf-with-marks-button";
import { exportSermonPdf } from "../pdf/export-sermon-pdf";
import { columnLanguage } from "../parallel/column-language";
import { exportParallelPdf } from "../parallel/export-parallel-pdf";
import { ParallelColumns } from "../parallel/parallel-columns";
import { SecondLanguageSwitch } from "../parallel/second-language-switch";
import { useParallelView } from "../parallel/use-parallel-view";
import { SermonNote } from "../preview/sermon-note";
import { ReaderBand } from "./reader-band";
import { distinctVerses, verseTarget } from "./reader-verses";
import { useBeyondVerse } from "./use-beyond-verse";
import { SEARCH_MINIMUM, useInSermonSearch } from "./use-in-sermon-search";
import { useLinkActivation } from "./use-link-activation";
import { useReaderSermon } from "./use-reader-sermon";
import { useReferenceJump } from "./use-reference-jump";
import { useSermonPicture } from "./use-sermon-picture";
import { useVerseBlocks } from "./use-verse-blocks";
import { useKeptPlace } from "./use-kept-place";
import { usePlaceKeeper } from "./use-place-keeper";
import { usePlacement } from "./use-placement";
import { useReaderTools } from "./use-reader-tools";
import { SEARCH_MARK_CLASS } from "./verse-block";
import { VerseList } from "./verse-list";
import { MarksPanelButton } from "../user-marks/marks-panel-button";
import { ReaderMarks } from "../user-marks/reader-marks";
import { marksByVerse, useUserMarks } from "../user-marks/use-user-marks";

const PICTURE_LAST = 9;

export default function SermonReader() {
  const { t } = useTranslation();
  const { lng, langName } = useLanguage();
  const { number, verseNumber, search, setNumber, setVerseNumber, setSearch } = useSermon();
  const { textSize } = useTextSize();
  const { query, database, closeDatabaseDialog } = useReaderSermon(lng, number);
  const sermon = query.data;
  const verses = useMemo(() => distinctVerses(sermon?.verses ?? []), [sermon]);
  const picture = useSermonPicture(lng, sermon?.cover);
  const { percents, activate } = useLinkActivation(sermon?.id ?? 0);
  const { blockRefs, bringIntoView, centreBlock, showFirst } = useVerseBlocks(verses);
  const userMarks = useUserMarks(lng);
  const sermonMarks = useMemo(
    () => marksByVerse(userMarks.marks, sermon?.number ?? Number.NaN),
    [userMarks.marks, sermon?.number],
  );
  const sectionRef = useRef<HTMLElement>(null);
  const parallel = useParallelView(lng, number);

  // A new sermon or verse number brings the verse into view, once its blocks are on screen; a
  // sermon opened without a verse returns to where it was left.
  const kept = useKeptPlace(lng, number);
  const placement = usePlacement({
    lng,
    sermon,
    verses,
    verseNumber,
    kept,
    setVerseNumber,
    bringIntoView,
    centreBlock,
  });
  usePlaceKeeper(lng, sermon?.number, placement.placed);
  const moves = useReaderTools({ lng, sermon, verseNumber, bringIntoView });

  const beyond = useBeyondVerse(sermon?.id, verses, verseNumber);
  const message = `${sermon?.chapter ?? ""} ${t("home.search_not_found_vers_message")} ${verseNumber}`;

  // Another language starts over from the top of its first sermon.
  const shownLanguage = useRef(lng);
  useEffect(() => {
    if (shownLanguage.current === lng) return;
    shownLanguage.current = lng;
    showFirst();
    setSearch("");
    setVerseNumber("");
    setNumber("1");
  }, [lng, setNumber, setSearch, setVerseNumber, showFirst]);

  const onSearch = useInSermonSearch({ verses, setSearch, setVerseNumber, centreBlock });
  const onReference = useReferenceJump({
    number,
    verseNumber,
    bringIntoView,
    setNumber,
    setVerseNumber,
  });
  const onLink = useCallback(
    (link: Link, verseId: number) => {
      activate(link, verseId).catch((error: unknown) => console.error(error));
    },
    [activate],
  );
  const onPrint = () => {
    if (!sermon) return;
    const second = parallel.column?.sermon;
    const exported = second
      ? exportParallelPdf(
          { sermon, locale: lng },
          { sermon: second, locale: parallel.second!.locale },
        )
      : exportSermonPdf(sermon, lng);
    exported.catch((error: unknown) => console.error(error));
  };

  const failed = query.isError;
  const marks = search.trim().length >= SEARCH_MINIMUM ? search : "";
  // A picture above the verses pushes them down when it arrives; the verse asked for stays in view.
  const recentre = () => {
    const target = verseTarget(verses, verseNumber);
    if (target.kind === "verse") centreBlock(target.index);
    else {
      const returnedTo = placement.returnedTo();
      if (returnedTo !== undefined) centreBlock(returnedTo);
    }
  };
  // As wide as the page at most, never above its own size: an enlarged picture is only blurred.
  const pictureElement = picture ? (
    <img
      src={picture}
      alt={sermon?.title ?? ""}
      onLoad={recentre}
      className="mx-auto my-4 block h-auto max-w-full"
    />
  ) : null;

  return (
    <>
      <section
        ref={sectionRef}
        aria-label={t("home.sermon")}
        data-sermon={sermon?.number}
        className="flex flex-col"
      >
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
                moves={moves}
                tools={(className) => (
                  <>
                    <MarksPanelButton lang={lng} className={className} />
                    <PdfWithMarksButton sermon={sermon} className={className} />
                    <SecondLanguageSwitch
                      offered={parallel.offered}
                      second={parallel.second}
                      onChoose={parallel.choose}
                    />
                  </>
                )}
              />
              {parallel.column ? (
                <ParallelColumns
                  first={{
                    language: columnLanguage(lng),
                    sermon,
                    verses,
                    picture,
                    percents,
                    onLink,
                    userMarks: sermonMarks,
                  }}
                  second={parallel.column}
                  textSize={textSize}
                  verseNumber={verseNumber}
                  marks={marks}
                  onReference={onReference}
                  blockRefs={blockRefs}
                  onPictureLoad={recentre}
                />
              ) : (
                <>
                  {sermon.number !== PICTURE_LAST ? pictureElement : null}
                  <VerseList
                    title={sermon.title}
                    verses={verses}
                    textSize={textSize}
                    verseNumber={verseNumber}
                    marks={marks}
                    percents={percents}
                    userMarks={sermonMarks}
                    onLink={onLink}
                    onReference={onReference}
                    blockRefs={blockRefs}
                  />
                  {sermon.similar_sermon ? (
                    <SermonNote
                      note={sermon.similar_sermon}
                      locale={lng}
                      search={marks}
                      markClass={SEARCH_MARK_CLASS}
                      onReference={onReference}
                    />
                  ) : null}
                  {sermon.number === PICTURE_LAST ? pictureElement : null}
                  <ReaderMarks
                    key={`${lng}/${sermon.number}`}
                    container={sectionRef}
                    lang={lng}
                    sermon={sermon}
                    store={userMarks}
                  />
                </>
              )}
            </div>
          ) : null}
        </PageLoader>
      </section>
      <MessageDialog
        open={beyond.open}
        onClose={beyond.close}
        title={t("home.search_not_found_title")}
        message={message}
      />
      <DownloadProgressDialog
        variant="appLoad"
        open={database.open}
        onClose={closeDatabaseDialog}
        title={t("download.waiting_for_downloaded_langue")}
        progress={database.progress}
        // A failed attempt is told at once, not after the query's retries: each may wait the
        // whole stall limit.
        failure={
          query.failureCount > 0
            ? failureText(t, "language", failureReason(query.failureReason))
            : undefined
        }
        onRetry={() => void query.refetch()}
      />
    </>
  );
}
