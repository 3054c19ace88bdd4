// Photo and video galleries, from the language database.
import type { Order, Paginated } from "../data/pagination";
import { checkedOrder, expectTable } from "./checked-order";
import { mediaItemSchema } from "./content-schemas";
import type { MediaItem } from "./content-types";
import { addActive, addSearch, Conditions, type ListParams } from "./list-params";
import { listTable } from "./list-table";

async function listMedia(
  expected: "photos" | "videos",
  table: string,
  locale: string,
  params: ListParams,
  order?: Order,
): Promise<Paginated<MediaItem>> {
  expectTable(table, expected);
  const c = new Conditions();
  addSearch(c, params.search, "title", "description");
  addActive(c, params.is_active, "is_active = ?");
  // The galleries page with "page".
  const paging = { ...params, current_page: params.page ?? params.current_page };
  return listTable(
    { schema: mediaItemSchema, what: expected.slice(0, -1) },
    table,
    locale,
    false,
    c,
    paging,
    checkedOrder(table, order),
  );
}

export const listPhotos = (table: string, locale: string, params: ListParams, order?: Order) =>
  listMedia("photos", table, locale, params, order);

export const listVideos = (table: string, locale: string, params: ListParams, order?: Order) =>
  listMedia("videos", table, locale, params, order);
