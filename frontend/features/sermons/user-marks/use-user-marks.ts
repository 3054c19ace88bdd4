// The user's marks through the query cache: one list for a language (the reader) or for all (the
// panel). A change is written through the store first and shown once it is stored, so the screen
// never shows a mark the store does not hold.
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useMemo } from "react";
import { onMarksPlaced } from "../../../shared/lib/marks/marks-placement";
import { markDelete, markPut, marksImport, marksList } from "../../../shared/lib/user-store/client";
import type { Mark } from "../../../shared/lib/user-store/types";

const ALL = "*";

export function marksKey(lang?: string): readonly string[] {
  return ["user-marks", lang ?? ALL];
}

export interface UserMarks {
  marks: readonly Mark[];
  isPending: boolean;
  save: (mark: Mark) => Promise<Mark>;
  remove: (mark: Mark) => Promise<void>;
  /** Puts a deleted mark back exactly as it was. */
  restore: (mark: Mark) => Promise<void>;
}

const NONE: readonly Mark[] = [];

/** Newest first, as the store answers; `stored` in place of any mark with its id. */
export function withMark(list: readonly Mark[] | undefined, stored: Mark): Mark[] {
  return [stored, ...(list ?? []).filter((m) => m.id !== stored.id)];
}

export function useUserMarks(lang?: string): UserMarks {
  const client = useQueryClient();
  const query = useQuery({
    queryKey: marksKey(lang),
    // The reader shows its verses without marks then; why goes to the log.
    queryFn: () =>
      marksList(lang).catch((error: unknown) => {
        console.error(error);
        throw error;
      }),
  });

  // Every list that may show the mark: this language's and the one of all languages.
  const refresh = useCallback(
    () => client.invalidateQueries({ queryKey: ["user-marks"] }),
    [client],
  );
  // Marks placed again on a new text (a content update, an import) are read again.
  useEffect(() => onMarksPlaced(() => void refresh()), [refresh]);
  const save = useCallback(
    async (mark: Mark) => {
      const stored = await markPut(mark);
      client.setQueryData<Mark[]>(marksKey(lang), (list) => withMark(list, stored));
      void refresh();
      return stored;
    },
    [client, lang, refresh],
  );
  const remove = useCallback(
    async (mark: Mark) => {
      await markDelete(mark.id);
      client.setQueryData<Mark[]>(marksKey(lang), (list) =>
        (list ?? []).filter((m) => m.id !== mark.id),
      );
      void refresh();
    },
    [client, lang, refresh],
  );
  const restore = useCallback(
    async (mark: Mark) => {
      await marksImport([mark]);
      await refresh();
    },
    [refresh],
  );
  return useMemo(
    () => ({ marks: query.data ?? NONE, isPending: query.isPending, save, remove, restore }),
    [query.data, query.isPending, save, remove, restore],
  );
}

/** The placed marks of sermon `sermon`, by verse number. */
export function marksByVerse(marks: readonly Mark[], sermon: number): Map<number, Mark[]> {
  const byVerse = new Map<number, Mark[]>();
  for (const mark of marks) {
    if (mark.sermon !== sermon || !mark.placed) continue;
    const list = byVerse.get(mark.verse) ?? [];
    list.push(mark);
    byVerse.set(mark.verse, list);
  }
  return byVerse;
}
