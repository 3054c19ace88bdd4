// The sermon navigator in the sidebar: the list of the language's sermons and the fields that
// move the reader.
import { useCallback, useDeferredValue, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { useRovingFocus } from "../../../shared/lib/keyboard/roving-focus";
import { useSermon } from "../../../shared/lib/reading/sermon-provider";
import { askForVerse } from "../../../shared/lib/reading/verse-request";
import { useTextSize } from "../../../shared/lib/settings/text-size";
import { useDebouncedValue } from "../../../shared/lib/hooks/use-debounced-value";
import type { SortDirection } from "../../../shared/lib/data/pagination";
import { useLanguage } from "../../../shared/lib/i18n/language-context";
import type { Sermon } from "../queries/sermon-schema";
import { MessageDialog } from "../../../shared/ui/dialogs/message-dialog";
import { useReadMarks } from "../read-marks/use-read-marks";
import { firstVerse } from "./first-verse";
import { NavigatorControls } from "./navigator-controls";
import { SermonItem } from "./sermon-item";
import { FIELD_DELAY_MS, useFollowedField } from "./use-followed-field";
import { useSermonList } from "./use-sermon-list";

/** The leading whole number of a typed text, or undefined when it does not start with digits. */
function leadingNumber(text: string): number | undefined {
  const digits = /^\d+/.exec(text);
  return digits ? Number(digits[0]) : undefined;
}

export function SermonNavigator() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { lng, langName } = useLanguage();
  const sermon = useSermon();
  const { textSize, setTextSize } = useTextSize();
  const [order, setOrder] = useState<SortDirection>("ASC");
  const [filter, setFilter] = useState("");
  const [numberText, setNumberText] = useFollowedField(sermon.number, sermon.setNumber, false);
  const [verseText, setVerseText] = useFollowedField(
    sermon.verseNumber,
    sermon.setVerseNumber,
    true,
  );
  const list = useSermonList(lng, order, filter);
  // Hundreds of items are drawn in the background, a slice at a time, so the reader beside them
  // and the fields above them stay responsive while the list fills.
  const sermons = useDeferredValue(list.sermons);
  const keptIds = useDeferredValue(list.keptIds);
  const { setVerseNumber, setSearch } = sermon;
  const { marks, unread } = useReadMarks(lng, list.sermons);

  // The typed number is checked once typing pauses, as it is passed on: a dialog opening at the
  // first digits would take the focus from the field while the user is still typing.
  // Each keystroke is a new object, so typing the same text again is checked again.
  const [typed, setTyped] = useState<{ text: string } | undefined>();
  const [dismissed, setDismissed] = useState<{ text: string } | undefined>();
  const settledTyped = useDebouncedValue(typed, FIELD_DELAY_MS);
  const typedNumber = settledTyped ? leadingNumber(settledTyped.text) : undefined;
  const notFound =
    settledTyped !== undefined &&
    settledTyped !== dismissed &&
    // Only while the field still shows what was typed (not after a change from elsewhere).
    settledTyped.text === numberText &&
    list.highest !== undefined &&
    typedNumber !== undefined &&
    typedNumber > list.highest
      ? settledTyped
      : undefined;

  const typeNumber = (text: string) => {
    setNumberText(text);
    setTyped({ text });
  };

  // A verse typed is asked for: the reader shows it rather than where it was left.
  const typeVerse = (text: string) => {
    askForVerse(text);
    setVerseText(text);
  };

  const choose = useCallback(
    (chosen: Sermon) => {
      const verse = firstVerse(chosen);
      setNumberText(String(chosen.number));
      setVerseText(verse);
      setVerseNumber(verse);
      setSearch("");
      void navigate("/sermons");
    },
    [navigate, setNumberText, setVerseText, setVerseNumber, setSearch],
  );

  const { refresh } = list;
  // The list is one Tab stop: up and down (Home, End) go from sermon to sermon, left and right
  // to a sermon's audio controls.
  const listRef = useRef<HTMLUListElement>(null);
  useRovingFocus(listRef, { rows: "li" });
  return (
    <nav aria-label={t("home.sermon")} className="flex min-h-0 flex-1 flex-col">
      <NavigatorControls
        fontSize={textSize}
        onFontSize={setTextSize}
        order={order}
        onToggleOrder={() => setOrder((o) => (o === "ASC" ? "DESC" : "ASC"))}
        sermonNumber={numberText}
        onSermonNumber={typeNumber}
        verseNumber={verseText}
        onVerseNumber={typeVerse}
        filter={filter}
        onFilter={setFilter}
      />
      <div className="min-h-0 flex-1 overflow-y-auto">
        <ul ref={listRef}>
          {sermons?.map((item) => (
            <SermonItem
              key={item.id}
              sermon={item}
              current={String(item.number) === sermon.number}
              kept={keptIds.has(item.id)}
              onChoose={choose}
              onDownloadStarted={refresh}
              onDownloaded={refresh}
              read={marks.read.has(item.number)}
              heard={marks.heard.has(item.number)}
              onUnread={unread}
            />
          ))}
        </ul>
        {list.failed ? (
          <p role="alert" dir="auto" className="p-3 text-sm">
            {t("home.sermon_unvailable")} {langName}
          </p>
        ) : null}
        {list.loading || sermons !== list.sermons ? (
          <p role="status" dir="auto" className="p-3 text-sm">
            {t("home.waiting")}
          </p>
        ) : null}
      </div>
      <MessageDialog
        open={notFound !== undefined}
        onClose={() => setDismissed(notFound)}
        title={t("home.search_not_found_title")}
        message={`Tolmar ${notFound?.text ?? ""} ${t("home.search_not_found_pred_message")}`}
      />
    </nav>
  );
}
