import { QueryClientProvider } from "@tanstack/react-query";
import { appQueryClient } from "../../shared/lib/queries/query-client";
import {
  VerseSearchDialog,
  type VerseSearchDialogProps,
} from "../../features/sermons/verse-search/verse-search-dialog";

/** The verse search with the application's query cache, which the landing page does without. */
export function VerseSearchWithQueries(props: VerseSearchDialogProps) {
  return (
    <QueryClientProvider client={appQueryClient()}>
      <VerseSearchDialog {...props} />
    </QueryClientProvider>
  );
}
