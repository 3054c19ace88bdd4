// The content languages offered (common database).
import type { Order, Paginated } from "../data/pagination";
import { checkedOrder, expectTable } from "./checked-order";
import { languageSchema } from "./content-schemas";
import type { Language } from "./content-types";
import { addActive, addSearch, Conditions, isSet, type ListParams } from "./list-params";
import { listTable } from "./list-table";

export async function listLanguages(
  table: string,
  locale: string,
  params: ListParams,
  order?: Order,
): Promise<Paginated<Language>> {
  expectTable(table, "langues");
  const c = new Conditions();
  addSearch(c, params.search, "libelle", "initial");
  addActive(c, params.is_active, "is_active = ?");
  if (isSet(params.web_translation)) c.add("web_translation IS NOT NULL");
  return listTable(
    { schema: languageSchema, what: "language" },
    table,
    locale,
    true,
    c,
    params,
    checkedOrder(table, order),
  );
}
