import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import type { Assembly } from "../../shared/lib/queries/content-types";
import { DataTable, type DataColumn } from "../../shared/ui/data-table/data-table";
import { PageLoader } from "../../shared/ui/page-loader/page-loader";
import {
  SearchableSelect,
  type SelectItem,
} from "../../shared/ui/searchable-select/searchable-select";
import { LeaderButton } from "./leader-button";
import { useDirectory } from "./use-directory";

const asItem = (row: { id: number }): SelectItem => ({ ...row });

/** The directory of assemblies by country and city, with each assembly's leader. */
export default function AssembliesScreen() {
  const { t } = useTranslation();
  const d = useDirectory();
  const columns = useMemo<DataColumn<Assembly>[]>(
    () => [
      {
        id: "name",
        key: "name",
        header: t("table.name"),
        cell: (a) => <span className="whitespace-normal">{a.name}</span>,
      },
      {
        id: "address",
        key: "address",
        header: t("table.address"),
        cell: (a) => <span className="whitespace-normal">{a.address}</span>,
      },
      { id: "actions", cell: (a) => <LeaderButton assemblyId={a.id} /> },
    ],
    [t],
  );
  const rows = d.assemblies ?? [];
  return (
    <section aria-label={t("home.church")} className="flex flex-col gap-4">
      <div className="sticky top-(--header-height) z-30 -mx-4 -mt-4 flex h-20 items-center justify-end gap-3 bg-page px-4">
        {d.countries && d.countries.length > 0 ? (
          <SearchableSelect
            title={d.country?.name ?? t("table.countries")}
            items={d.countries.map(asItem)}
            columnName="name"
            type="country"
            onChoose={({ id }) => d.chooseCountry(id)}
          />
        ) : null}
        {d.cities && d.cities.length > 0 ? (
          <SearchableSelect
            title={d.city?.libelle ?? t("table.cities")}
            items={d.cities.map(asItem)}
            columnName="libelle"
            type="city"
            onChoose={({ id }) => d.chooseCity(id)}
          />
        ) : null}
      </div>
      {d.failed ? (
        <div role="alert" className="flex flex-col items-start gap-2">
          <p dir="auto">{t("table.directory_failed")}</p>
          <button type="button" onClick={d.retry} className="cursor-pointer text-ocean underline">
            {t("button.try_again")}
          </button>
        </div>
      ) : d.noCities ? (
        <p dir="auto">{t("table.no_assembly_in_country", { country: d.country?.name ?? "" })}</p>
      ) : (
        <PageLoader
          loadMessage={t(d.fetching ? "home.waiting" : "home.search_not_found_pred_message")}
          isLoading={d.loading}
        >
          {/* A new number of rows starts the table afresh: first page, default page size. */}
          <DataTable
            resetKey={rows.length}
            columns={columns}
            rows={rows}
            filter={d.search}
            onFilterChange={d.setSearch}
            filterPlaceholder={t("table.filter_by_name")}
          />
        </PageLoader>
      )}
    </section>
  );
}
