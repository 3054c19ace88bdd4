// The directory's three lists: countries, the cities of the current country and the assemblies
// of the current city. The first country and the first city by order are current until the
// user chooses another.
import { useQuery } from "@tanstack/react-query";
import { useState } from "react";
import { useDebouncedValue } from "../../shared/lib/hooks/use-debounced-value";
import type { Order } from "../../shared/lib/data/pagination";
import { useLanguage } from "../../shared/lib/i18n/language-context";
import { listAssemblies, listCities, listCountries } from "./queries/assemblies";
import { TABLE_NAMES } from "../../shared/lib/queries/table-names";

const ASSEMBLY_SEARCH_DELAY_MS = 300;
const WHOLE_LIST = 1000;
const BY_ORDER: Order = { column: "order", direction: "ASC" };

export function useDirectory() {
  const { lng } = useLanguage();
  const [chosenCountry, setChosenCountry] = useState<number | null>(null);
  const [chosenCity, setChosenCity] = useState<number | null>(null);
  const [search, setSearch] = useState("");
  const settled = useDebouncedValue(search, ASSEMBLY_SEARCH_DELAY_MS);

  const countries = useQuery({
    queryKey: ["countries", lng],
    queryFn: () => listCountries(TABLE_NAMES.countries, lng, { per_page: WHOLE_LIST }, BY_ORDER),
  });
  const countryId = chosenCountry ?? countries.data?.data[0]?.id ?? null;

  const cities = useQuery({
    queryKey: ["cities", lng, countryId, WHOLE_LIST],
    queryFn: () =>
      listCities(
        TABLE_NAMES.cities,
        lng,
        { per_page: WHOLE_LIST, country_id: countryId },
        BY_ORDER,
      ),
    enabled: countryId !== null,
  });
  const cityId = chosenCity ?? cities.data?.data[0]?.id ?? null;

  const assemblies = useQuery({
    queryKey: ["assemblies", lng, cityId, settled, WHOLE_LIST],
    queryFn: () =>
      listAssemblies(
        TABLE_NAMES.assemblies,
        lng,
        { per_page: WHOLE_LIST, current_page: 1, city_id: cityId, search: settled },
        { column: "id", direction: "DESC" },
      ),
    enabled: cityId !== null,
    // While a new filter text is asked, the city's rows stay (and the filter box with them).
    placeholderData: (previous, previousQuery) =>
      previousQuery?.queryKey[2] === cityId ? previous : undefined,
  });

  // A country whose cities are known to be none: nothing more will come, so no loader.
  const noCities = countryId !== null && cities.isSuccess && cities.data.data.length === 0;
  const failed = [countries, cities, assemblies].filter((q) => q.isError);

  return {
    countries: countries.data?.data,
    country: countries.data?.data.find((c) => c.id === countryId),
    cities: countryId === null ? undefined : cities.data?.data,
    city: cities.data?.data.find((c) => c.id === cityId),
    chooseCountry: (id: number) => {
      setChosenCountry(id);
      setChosenCity(null);
    },
    chooseCity: setChosenCity,
    search,
    setSearch,
    assemblies: assemblies.data?.data,
    noCities,
    failed: failed.length > 0,
    retry: () => failed.forEach((q) => void q.refetch()),
    loading: !noCities && (cityId === null || assemblies.isPending),
    fetching: assemblies.isFetching,
  };
}
