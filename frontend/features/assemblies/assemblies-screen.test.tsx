// The directory against a real common database through the test bridge.
import { act, cleanup, configure, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { renderScreen } from "../../shared/lib/testing/render-screen";
import { commonDatabase } from "../../shared/lib/bridge/testing/fixture-databases";
import { installNodeTransport } from "../../shared/lib/bridge/testing/test-bridge";
import { i18n, initI18n } from "../../shared/lib/i18n/i18n";
import AssembliesScreen from "./assemblies-screen";

const transport = installNodeTransport();

// Orders differ from ids on purpose. Congo's first city is Kinshasa (order 1), France's is
// Lyon; Canada has no city. Assembly 2 has no head, 3's head names a missing brother.
const DIRECTORY = `
  INSERT INTO countries (id, name, sigle, "order", is_active) VALUES
    (1, 'France', 'FR', 2, 1), (2, 'RD Congo', 'CD', 1, 1), (3, 'Canada', 'CA', 3, 1);
  INSERT INTO cities (id, libelle, country_id, "order") VALUES
    (10, 'Lubumbashi', 2, 2), (11, 'Kinshasa', 2, 1), (12, 'Paris', 1, 2), (13, 'Lyon', 1, 1);
  INSERT INTO assemblies (id, name, address, city_id, is_active) VALUES
    (1, 'Assemblée de Gombe', '12 avenue du Fleuve', 11, 1),
    (2, 'Assemblée de Limete', '3 rue de la Paix', 11, 1),
    (3, 'Assemblée de Ngaliema', '8 route des Collines', 11, 0),
    (4, 'Assemblée de la Ruashi', '1 avenue Lumumba', 10, 1),
    (5, 'Assemblée de Fourvière', '2 place de Fourvière', 13, 1);
  INSERT INTO brothers (id, full_name, phone) VALUES (1, 'Jean Mbala', '+243 81 000 0001');
  INSERT INTO heads (id, assembly_id, brother_id) VALUES (1, 1, 1), (2, 3, 99);`;

const rows = () =>
  screen
    .queryAllByRole("row")
    .slice(1)
    .map((r) => within(r).queryAllByRole("cell")[0]?.textContent);
const detail = (name: string) =>
  within(screen.getAllByRole("row").find((r) => r.textContent?.includes(name))!).getByRole(
    "button",
    { name: "Detail" },
  );

beforeAll(() => {
  initI18n();
  configure({ asyncUtilTimeout: 5000 });
});
beforeEach(() => localStorage.clear());
afterEach(async () => {
  cleanup();
  await i18n.changeLanguage("en");
});

describe("assemblies screen", () => {
  it("starts on the first country and city by order, lists their assemblies newest first and opens the leader", async () => {
    commonDatabase(transport(), DIRECTORY);
    renderScreen(<AssembliesScreen />);
    await waitFor(() =>
      expect(rows()).toEqual([
        "Assemblée de Ngaliema",
        "Assemblée de Limete",
        "Assemblée de Gombe",
      ]),
    );
    expect(screen.getByRole("button", { name: /RD Congo/ })).toBeDefined();
    expect(screen.getByRole("button", { name: /Kinshasa/ })).toBeDefined();
    expect(screen.getAllByRole("columnheader").map((h) => h.textContent)).toEqual([
      "Name",
      "Address",
      "",
    ]);

    const user = userEvent.setup();
    await user.click(detail("Gombe"));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByRole("heading").textContent).toBe("Leader informations");
    expect(dialog.textContent).toContain("Name: Jean Mbala");
    expect(dialog.textContent).toContain("Phone: +243 81 000 0001");
    await user.click(within(dialog).getByRole("button", { name: "Close" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());

    // No head, or a head without its brother: the button opens nothing.
    for (const name of ["Limete", "Ngaliema"]) {
      await user.click(detail(name));
      expect(screen.queryByRole("dialog")).toBeNull();
    }

    // The filter searches only the current city: Ruashi is in Lubumbashi.
    await user.type(screen.getByRole("textbox", { name: "Filter by name..." }), "a");
    await user.type(screen.getByRole("textbox", { name: "Filter by name..." }), "ssemblée de L");
    await waitFor(() => expect(rows()).toEqual(["Assemblée de Limete"]));
    expect(document.activeElement?.getAttribute("aria-label")).toBe("Filter by name...");

    // The language changes the headers, not the rows.
    await act(() => i18n.changeLanguage("fr"));
    expect(
      screen
        .getAllByRole("columnheader")
        .map((h) => h.textContent)
        .slice(0, 2),
    ).toEqual(["Nom", "Addresse"]);
    expect(rows()).toEqual(["Assemblée de Limete"]);
  });

  it("brings another country's first city, and says a country without cities has none", async () => {
    commonDatabase(transport(), DIRECTORY);
    renderScreen(<AssembliesScreen />);
    await waitFor(() => expect(rows()).toHaveLength(3));
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: /RD Congo/ }));
    await user.click(await screen.findByRole("option", { name: "France" }));
    await waitFor(() => expect(rows()).toEqual(["Assemblée de Fourvière"]));
    expect(screen.getByRole("button", { name: /Lyon/ })).toBeDefined();

    await user.click(screen.getByRole("button", { name: /France/ }));
    await user.click(await screen.findByRole("option", { name: "Canada" }));
    await waitFor(() => expect(screen.queryByRole("button", { name: /Lyon/ })).toBeNull());
    expect(await screen.findByText("No assembly is listed in Canada yet.")).toBeTruthy();
    // Nothing more will come: no loader waits.
    expect(screen.queryByRole("status")).toBeNull();
    expect(document.querySelector('[aria-busy="true"]')).toBeNull();
    expect(screen.queryAllByRole("button", { name: /Paris|Kinshasa|Lyon/ })).toHaveLength(0);
    await act(() => i18n.changeLanguage("fr"));
    expect(screen.getByText("Canada : aucune assemblée n'est encore répertoriée.")).toBeTruthy();
  });

  it("says when the directory cannot be read, at once, and reads it again on Try again", async () => {
    commonDatabase(transport(), `${DIRECTORY} DROP TABLE cities;`);
    renderScreen(<AssembliesScreen />);
    const failure = await screen.findByRole("alert");
    expect(failure.textContent).toContain("The directory of assemblies could not be read.");
    expect(screen.queryByRole("status")).toBeNull();
    commonDatabase(transport(), DIRECTORY);
    await userEvent.setup().click(within(failure).getByRole("button", { name: "Try again" }));
    await waitFor(() => expect(rows()).toHaveLength(3));
    expect(screen.queryByRole("alert")).toBeNull();
  });
});
