// The frame the photo and video screens share: the sticky search bar, the page loader, the query
// pagination bars above and below, and the grid of cards.
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { MediaItem } from "../../lib/queries/content-types";
import { QueryPaginationBar } from "../data-table/query-pagination-bar";
import { PageLoader } from "../page-loader/page-loader";
import type { MediaPage } from "./use-media-page";

/** Above this many items in all, the pagination bar is shown above the grid too. */
const TOP_BAR_FROM = 10;

export function MediaGallery({
  titleKey,
  page,
  card,
  notice,
}: {
  /** The screen's name, which names its region for screen readers. */
  titleKey: string;
  page: MediaPage;
  card: (item: MediaItem) => ReactNode;
  /** A word above the grid, such as what the cards need to show anything. */
  notice?: string | null;
}) {
  const { t } = useTranslation();
  const { result } = page;
  const searchLabel = t("button.search");
  return (
    <section
      aria-label={t(titleKey)}
      className="-mx-4 -mt-4 flex flex-col gap-4 bg-sand px-4 pt-10 pb-4 text-black dark:bg-neutral-900 dark:text-white"
    >
      <div className="sticky top-(--header-height) z-30 -mx-4 bg-sand px-4 py-2 dark:bg-neutral-900">
        <input
          type="search"
          dir="auto"
          aria-label={searchLabel}
          placeholder={`${searchLabel}...`}
          value={page.search}
          onChange={(e) => page.setSearch(e.target.value)}
          className="w-full rounded-md border-2 border-ocean bg-white px-3 py-2 text-black focus-visible:ring-2 focus-visible:ring-ocean focus-visible:outline-none dark:bg-neutral-700 dark:text-white"
        />
      </div>
      {notice ? <p dir="auto">{notice}</p> : null}
      <PageLoader
        loadMessage={t(page.fetching ? "home.waiting" : "home.search_not_found_pred_message")}
        isLoading={page.loading}
      >
        {result?.pagination.meta.total === 0 ? (
          // Nothing to page through: no "Page 1 / 0" and no empty grid.
          <p dir="auto">{t("table.no_result")}</p>
        ) : result ? (
          <div className="flex flex-col gap-4">
            {result.pagination.meta.total > TOP_BAR_FROM ? (
              <QueryPaginationBar pagination={result.pagination} onRequest={page.request} />
            ) : null}
            <ul className="grid grid-cols-1 gap-2 md:grid-cols-2">
              {result.data.map((item) => (
                <li key={item.id} dir="auto">
                  {card(item)}
                </li>
              ))}
            </ul>
            <QueryPaginationBar pagination={result.pagination} onRequest={page.request} />
          </div>
        ) : null}
      </PageLoader>
    </section>
  );
}
