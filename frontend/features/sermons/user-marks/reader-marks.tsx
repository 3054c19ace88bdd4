// The reader's own marks at work: the bar over chosen words and what its buttons do, a mark
// opened with its note, deletion after "Delete?" with a few seconds to undo it.
import { useCallback, useEffect, useState, type RefObject } from "react";
import { useTranslation } from "react-i18next";
import { showAlert } from "../../../shared/ui/dialogs/alert-store";
import { copyText } from "./copy-text";
import { MarkDialog } from "./mark-dialog";
import type { Mark } from "../../../shared/lib/user-store/types";
import { newMark, quotedWithReference, sameRange, type MarkPlace } from "./new-mark";
import { SelectionBar, type BarAction } from "./selection-bar";
import { UndoBar } from "./undo-bar";
import { useMarkSelection } from "./use-mark-selection";
import type { UserMarks } from "./use-user-marks";

export interface ReaderMarksProps {
  container: RefObject<HTMLElement | null>;
  lang: string;
  sermon: { number: number; chapter?: string | null };
  store: UserMarks;
}

interface Opened {
  mark: Mark;
  isNew: boolean;
}

export function ReaderMarks({ container, lang, sermon, store }: ReaderMarksProps) {
  const { t } = useTranslation();
  const [opened, setOpened] = useState<Opened | undefined>();
  const [deleted, setDeleted] = useState<Mark | undefined>();
  const { marks, save, remove, restore } = store;

  const openMark = useCallback(
    (id: string) => {
      const mark = marks.find((m) => m.id === id);
      if (mark) setOpened({ mark, isNew: false });
    },
    [marks],
  );
  const { chosen, close } = useMarkSelection(container, lang, sermon.number, openMark);

  // The bar follows its words while the page scrolls.
  const [, setScrolled] = useState(0);
  useEffect(() => {
    if (!chosen) return;
    const onScroll = () => setScrolled((n) => n + 1);
    window.addEventListener("scroll", onScroll, { passive: true });
    return () => window.removeEventListener("scroll", onScroll);
  }, [chosen]);

  const failed = useCallback(
    (error: unknown) => {
      console.error(error);
      void showAlert(t("marks.save_failed"));
    },
    [t],
  );
  const keep = useCallback((mark: Mark) => save(mark).catch(failed), [save, failed]);

  // From the keyboard, the focus goes back to the verse the bar served.
  const closeBar = () => {
    if (chosen?.fromKeyboard) {
      const verse = String(chosen.place.verse);
      [...(container.current?.querySelectorAll<HTMLElement>("article[data-verse]") ?? [])]
        .find((article) => article.dataset.verse === verse)
        ?.focus({ preventScroll: true });
    }
    close();
  };

  const act = (place: MarkPlace, action: BarAction) => {
    const done = () => {
      closeBar();
      window.getSelection()?.removeAllRanges();
    };
    if (action.kind === "copy") {
      const text = quotedWithReference(place.anchor.quote, sermon, place.verse);
      copyText(text).catch((error: unknown) => console.error(error));
      closeBar();
      return;
    }
    if (action.kind === "highlight") {
      const same = sameRange(marks, place, "highlight");
      void keep(same ? { ...same, color: action.color } : newMark(place, "highlight", action));
    } else if (action.kind === "bookmark") {
      const same = marks.find((m) => m.kind === "bookmark" && m.verse === place.verse);
      if (same) setOpened({ mark: same, isNew: false });
      else void keep(newMark(place, "bookmark"));
    } else {
      const same = sameRange(marks, place, "highlight") ?? sameRange(marks, place, "note");
      setOpened(
        same ? { mark: same, isNew: false } : { mark: newMark(place, "note"), isNew: true },
      );
    }
    done();
  };

  const saveNote = (note: string) => {
    if (!opened) return;
    const text = note.trim();
    setOpened(undefined);
    // An empty new note leaves nothing behind.
    if (opened.isNew && text === "") return;
    void keep({ ...opened.mark, note: text === "" ? null : text });
  };

  const askDelete = () => {
    if (!opened) return;
    const { mark } = opened;
    setOpened(undefined);
    void showAlert(t("marks.delete_question"), false).then((confirmed) => {
      if (!confirmed) return;
      remove(mark).then(() => setDeleted(mark), failed);
    });
  };

  const endUndo = useCallback(() => setDeleted(undefined), []);
  const undo = () => {
    if (!deleted) return;
    restore(deleted).catch(failed);
    setDeleted(undefined);
  };

  return (
    <>
      {chosen ? (
        <SelectionBar
          rect={chosen.range.getBoundingClientRect()}
          focusFirst={chosen.fromKeyboard}
          onAction={(action) => act(chosen.place, action)}
          onClose={closeBar}
        />
      ) : null}
      {opened ? (
        <MarkDialog
          key={opened.mark.id}
          mark={opened.mark}
          isNew={opened.isNew}
          onSave={saveNote}
          onDelete={askDelete}
          onClose={() => setOpened(undefined)}
        />
      ) : null}
      {deleted ? <UndoBar key={deleted.id} onUndo={undo} onEnd={endUndo} /> : null}
    </>
  );
}
