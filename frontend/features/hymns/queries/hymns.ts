// Hymns and their albums, from the common database.
import { loadModel } from "../../../shared/lib/data/load-model";
import type { Order, Paginated } from "../../../shared/lib/data/pagination";
import { checkedOrder, expectTable } from "../../../shared/lib/queries/checked-order";
import { albumSchema, hymnSchema } from "../../../shared/lib/queries/content-schemas";
import type { Album, Hymn } from "../../../shared/lib/queries/content-types";
import {
  addActive,
  addSearch,
  Conditions,
  isSet,
  type ListParams,
} from "../../../shared/lib/queries/list-params";
import { listTable } from "../../../shared/lib/queries/list-table";

export async function listHymns(
  table: string,
  locale: string,
  params: ListParams,
  order?: Order,
): Promise<Paginated<Hymn>> {
  expectTable(table, "sings");
  const c = new Conditions();
  addSearch(c, params.search, "title", "content");
  if (isSet(params.album_id)) c.add("sings.album_id = ?", params.album_id);
  addActive(c, params.is_active, "is_active = ?");
  return listTable(
    { schema: hymnSchema, what: "hymn" },
    table,
    locale,
    true,
    c,
    params,
    checkedOrder(table, order),
  );
}

export async function listAlbums(
  table: string,
  locale: string,
  params: ListParams,
  order?: Order,
): Promise<Paginated<Album>> {
  expectTable(table, "albums");
  const c = new Conditions();
  addSearch(c, params.search, "title", "description");
  addActive(c, params.is_active, "is_active = ?");
  return listTable(
    { schema: albumSchema, what: "album" },
    table,
    locale,
    true,
    c,
    params,
    checkedOrder(table, order),
  );
}

export function loadAlbum(locale: string, id: number | string): Promise<Album> {
  return loadModel<Album>("albums", locale, true, { column: "id", value: id });
}
