// The directory of assemblies: countries, cities, assemblies and their heads (common database).
import { loadModel } from "../../../shared/lib/data/load-model";
import type { Order, Paginated } from "../../../shared/lib/data/pagination";
import { checkedOrder, expectTable } from "../../../shared/lib/queries/checked-order";
import {
  assemblySchema,
  citySchema,
  countrySchema,
} from "../../../shared/lib/queries/content-schemas";
import type {
  Assembly,
  AssemblyHead,
  City,
  Country,
} from "../../../shared/lib/queries/content-types";
import {
  addActive,
  addSearch,
  Conditions,
  isSet,
  type ListParams,
} from "../../../shared/lib/queries/list-params";
import { listTable } from "../../../shared/lib/queries/list-table";

export async function listCountries(
  table: string,
  locale: string,
  params: ListParams,
  order?: Order,
): Promise<Paginated<Country>> {
  expectTable(table, "countries");
  const c = new Conditions();
  addSearch(c, params.search, "name", "sigle");
  addActive(c, params.is_active, "is_active = ?");
  return listTable(
    { schema: countrySchema, what: "country" },
    table,
    locale,
    true,
    c,
    params,
    checkedOrder(table, order),
  );
}

export async function listCities(
  table: string,
  locale: string,
  params: ListParams,
  order?: Order,
): Promise<Paginated<City>> {
  expectTable(table, "cities");
  const c = new Conditions();
  addSearch(c, params.search, "libelle");
  if (isSet(params.country_id)) c.add("cities.country_id = ?", params.country_id);
  addActive(c, params.is_active, "is_active = ?");
  return listTable(
    { schema: citySchema, what: "city" },
    table,
    locale,
    true,
    c,
    params,
    checkedOrder(table, order),
  );
}

export async function listAssemblies(
  table: string,
  locale: string,
  params: ListParams,
  order?: Order,
): Promise<Paginated<Assembly>> {
  expectTable(table, "assemblies");
  const c = new Conditions();
  addSearch(c, params.search, "assemblies.name");
  if (isSet(params.city_id)) c.add("assemblies.city_id = ?", params.city_id);
  addActive(c, params.is_active, "assemblies.is_active = ?");
  const ordered = checkedOrder(table, order);
  return listTable(
    { schema: assemblySchema, what: "assembly" },
    table,
    locale,
    true,
    c,
    params,
    ordered,
    "COUNT(DISTINCT id)",
  );
}

/** The head of an assembly with its `brother`; fails when the assembly has none. */
export function loadAssemblyHead(
  locale: string,
  assemblyId: number | string,
): Promise<AssemblyHead> {
  return loadModel<AssemblyHead>(
    "heads",
    locale,
    true,
    { column: "assembly_id", value: assemblyId },
    [{ table: "brothers", type: "BelongsTo" }],
  );
}
