// The language menu's cases. Over 300 lines: one menu's cases on one shared set-up of a real
// SQLite home and content service.
import { existsSync } from "node:fs";
import path from "node:path";
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { SermonProvider, useSermon } from "../../../shared/lib/reading/sermon-provider";
import {
  commonDatabase,
  databaseBytes,
  LANGUAGE_SCHEMA,
  languageDatabase,
} from "../../../shared/lib/bridge/testing/fixture-databases";
import {
  clearContentApiBase,
  installNodeTransport,
  setContentApiBase,
} from "../../../shared/lib/bridge/testing/test-bridge";
import { i18n, initI18n, loadCatalogue } from "../../../shared/lib/i18n/i18n";
import { FRENCH, inLanguage } from "../../../shared/lib/i18n/testing/in-language";
import { LANGUAGE_STORAGE_KEY } from "../../../shared/lib/i18n/language";
import { LanguageProvider, useLanguage } from "../../../shared/lib/i18n/language-context";
import {
  startContentService,
  type ContentService,
} from "../../../shared/lib/sync/testing/content-service";
import {
  AVAILABLE_UPDATES_KEY,
  LAST_UPDATES_KEY,
  readLanguagesToUpdate,
  readLastUpdates,
} from "../../../shared/lib/sync/update-stores";
import { checkForUpdates } from "../../../shared/lib/sync/check-for-updates";
import { LanguageMenu } from "./language-menu";

const transport = installNodeTransport();
let service: ContentService;

const LANGUES = `
INSERT INTO langues (id, initial, libelle, web_translation, "order", is_active) VALUES
  (1, 'en-en', 'English', 'en', 1, 1),
  (2, 'fr-fr', 'Français', 'fr', 2, 1),
  (3, 'es-es', 'Español', 'es', 3, 1),
  (4, 'de-de', 'Deutsch', NULL, 4, 1),
  (5, 'it-it', 'Italiano', 'it', 5, 0);`;

beforeEach(async () => {
  initI18n();
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
  service = await startContentService();
  service.databases.set("es-es", databaseBytes(LANGUAGE_SCHEMA));
  setContentApiBase(service.url);
  commonDatabase(transport(), LANGUES);
  languageDatabase(transport(), "en");
  languageDatabase(transport(), "fr");
  localStorage.setItem(
    LANGUAGE_STORAGE_KEY,
    JSON.stringify({ name: "English", lang: "en-en", tr: "en" }),
  );
});

afterEach(async () => {
  cleanup();
  await service.close();
  clearContentApiBase();
  localStorage.clear();
  vi.restoreAllMocks();
});

function Where() {
  const { lng } = useLanguage();
  const { number, verseNumber } = useSermon();
  return <p data-testid="where">{`${lng} ${number} ${verseNumber || "-"}`}</p>;
}

function show() {
  render(
    <LanguageProvider>
      <SermonProvider number="7" verseNumber="3" search="">
        <LanguageMenu />
        <Where />
      </SermonProvider>
    </LanguageProvider>,
  );
}

async function openMenu() {
  // Found by its role, since its name follows the catalogue of the language chosen.
  const trigger = screen.getAllByRole("button").find((b) => b.hasAttribute("aria-haspopup"));
  if (!trigger) throw new Error("no menu trigger");
  await waitFor(() => expect(within(trigger).queryByRole("img")).not.toBeNull());
  await userEvent.click(trigger);
  return screen.findByRole("dialog");
}

const row = (menu: HTMLElement, name: string) => {
  const item = within(menu).getByText(name).closest("li");
  if (!item) throw new Error(`no row ${name}`);
  return item;
};

const actions = (item: HTMLElement) =>
  Array.from(item.querySelectorAll("[data-action]")).map((b) => b.getAttribute("data-action"));

/**
 * The colour class a mark is drawn in: the nearest one set on it or around it. `dark:` classes
 * count in the dark theme. Sizes (text-xs, text-[10px]) are not colours.
 */
function ink(mark: Element, dark: boolean): string | undefined {
  const colour = (name: string) => !/^text-(xs|sm|base|lg|\d?xl|\[[\d.]+(px|rem)\])$/.test(name);
  for (let at: Element | null = mark; at; at = at.parentElement) {
    const classes = [...at.classList];
    const found =
      (dark ? classes.find((c) => c.startsWith("dark:text-") && colour(c.slice(5))) : undefined) ??
      classes.find((c) => c.startsWith("text-") && colour(c));
    if (found) return found.replace(/^dark:text-/, "");
  }
  return undefined;
}

describe("LanguageMenu", () => {
  it.each([false, true])(
    "draws its trigger's marks in a colour that shows on the pill (dark theme: %s)",
    async (dark) => {
      // The header bar writes in white around its tools.
      render(
        <div className="bg-indigo text-white">
          <LanguageProvider>
            <SermonProvider number="1" verseNumber="" search="">
              <LanguageMenu />
            </SermonProvider>
          </LanguageProvider>
        </div>,
      );
      const trigger = screen.getByRole("button", { name: "Languages" });
      const pill = [...trigger.classList].find((c) => c.startsWith("bg-"))?.slice(3);
      expect(pill).toBe("white");
      const marks = [...trigger.querySelectorAll("svg")];
      expect(marks.length).toBeGreaterThan(0);
      for (const mark of marks) {
        const colour = ink(mark, dark)?.replace(/^text-/, "");
        expect(colour, mark.getAttribute("class") ?? "").toBeDefined();
        expect(colour, mark.getAttribute("class") ?? "").not.toBe(pill);
      }
      await waitFor(() => expect(within(trigger).queryByRole("img")).not.toBeNull());
    },
  );

  it("shows a language sign instead of a blank pill until the list has the current flag", async () => {
    show();
    const trigger = screen.getByRole("button", { name: "Languages" });
    expect(trigger.querySelector("img")).toBeNull();
    expect(trigger.querySelector("svg.lucide-languages")).not.toBeNull();
    await waitFor(() => expect(within(trigger).queryByRole("img")).not.toBeNull());
    expect(trigger.querySelector("svg.lucide-languages")).toBeNull();
  });

  it("lists the offered languages, installed first, with their actions, and searches names", async () => {
    show();
    const menu = await openMenu();
    const names = within(menu)
      .getAllByRole("listitem")
      .map((li) => li.textContent);
    expect(names).toEqual(["English", "Français", "Español"]);
    expect(actions(row(menu, "English"))).toEqual(["delete"]);
    expect(actions(row(menu, "Español"))).toEqual(["download"]);
    expect(document.activeElement?.getAttribute("placeholder")).toBe("Search");

    await userEvent.type(within(menu).getByPlaceholderText("Search"), "FRANCAIS");
    expect(
      within(menu)
        .getAllByRole("listitem")
        .map((li) => li.textContent),
    ).toEqual(["Français"]);
  });

  it("switches to an installed language and back to the first sermon, and refuses others", async () => {
    show();
    let menu = await openMenu();
    await userEvent.click(within(row(menu, "Español")).getByText("Español"));
    const message = await screen.findByRole("dialog", {
      name: "You must download the language first!",
    });
    await userEvent.click(within(message).getByRole("button", { name: "Close" }));
    expect(screen.getByTestId("where").textContent).toBe("en-en 7 3");

    menu = await openMenu();
    await userEvent.type(within(menu).getByPlaceholderText("Search"), "fr");
    await userEvent.click(within(row(menu, "Français")).getByText("Français"));
    expect(screen.getByTestId("where").textContent).toBe("fr-fr 1 -");
    expect(JSON.parse(localStorage.getItem(LANGUAGE_STORAGE_KEY) ?? "").lang).toBe("fr-fr");
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    // The search box was emptied.
    menu = await openMenu();
    expect(within(menu).getByRole("searchbox")).toHaveProperty("value", "");
  });

  it("loads the languages' texts as it opens, before one is chosen", async () => {
    // As at a start in English: no other catalogue loaded yet.
    i18n.removeResourceBundle("fr", "translation");
    try {
      show();
      await openMenu();
      await waitFor(() => expect(i18n.hasResourceBundle("fr", "translation")).toBe(true));
    } finally {
      await loadCatalogue("fr");
    }
  });

  it("keeps the focus on a control by keyboard: after the message, and after a deletion", async () => {
    show();
    const trigger = screen.getByRole("button", { name: "Languages" });
    let menu = await openMenu();
    within(row(menu, "Español")).getByText("Español").closest("button")!.focus();
    await userEvent.keyboard("{Enter}");
    await screen.findByRole("dialog", { name: "You must download the language first!" });
    await userEvent.keyboard("{Escape}");
    // The row that had it went with the menu; the menu's button takes it.
    await waitFor(() => expect(document.activeElement).toBe(trigger));

    menu = await openMenu();
    within(row(menu, "Français")).getByRole("button", { name: "Delete Français" }).focus();
    await userEvent.keyboard("{Enter}");
    await waitFor(() =>
      expect(document.activeElement).toBe(
        within(row(menu, "Français")).getByRole("button", { name: "Download Français" }),
      ),
    );
  });

  it("downloads a language with progress; the list then shows it installed", async () => {
    show();
    const menu = await openMenu();
    await userEvent.click(within(row(menu, "Español")).getByRole("button", { name: /Download/ }));
    const progress = await screen.findByRole("dialog", {
      name: /Download complete! Please close the window!/,
    });
    expect(within(progress).getByText("100%")).toBeTruthy();
    expect(existsSync(path.join(transport().directory("AppData"), "es", "vigil9q4x_es.db"))).toBe(
      true,
    );
    await userEvent.click(within(progress).getByRole("button", { name: "Close" }));
    const again = await openMenu();
    await waitFor(() => expect(actions(row(again, "Español"))).toEqual(["delete"]));
    // The fresh copy counts as applied from now, so no release up to now waits for it.
    const [applied] = readLastUpdates();
    expect(applied?.langue).toBe("es-es");
    expect(Date.now() - Date.parse(applied!.updated_at)).toBeLessThan(60_000);
  });

  it("does not flag a language just downloaded as waiting, before or after the next check", async () => {
    // The last check already listed Spanish's current release.
    localStorage.setItem(
      AVAILABLE_UPDATES_KEY,
      JSON.stringify([{ langue: "es-es", updated_at: "2026-03-01" }]),
    );
    localStorage.setItem(
      LAST_UPDATES_KEY,
      JSON.stringify([{ langue: "en-en", updated_at: "2026-01-01" }]),
    );
    show();
    const menu = await openMenu();
    await userEvent.click(within(row(menu, "Español")).getByRole("button", { name: /Download/ }));
    const progress = await screen.findByRole("dialog", { name: /Download complete/ });
    await userEvent.click(within(progress).getByRole("button", { name: "Close" }));
    let again = await openMenu();
    await waitFor(() => expect(actions(row(again, "Español"))).toEqual(["delete"]));
    expect(readLanguagesToUpdate()).toEqual([]);

    await userEvent.keyboard("{Escape}");
    service.releases = [{ langue: "es-es", updated_at: "2026-03-01" }];
    await checkForUpdates("en-en", ["en-en", "fr-fr", "es-es"]);
    again = await openMenu();
    await waitFor(() => expect(actions(row(again, "Español"))).toEqual(["delete"]));
    expect(readLanguagesToUpdate()).toEqual([]);
    expect(screen.queryByTestId("language-update-badge")).toBeNull();
  });

  it("badges an update as soon as a check finishes, without the menu being opened", async () => {
    localStorage.setItem(
      LAST_UPDATES_KEY,
      JSON.stringify([{ langue: "en-en", updated_at: "2026-01-01" }]),
    );
    show();
    const trigger = screen.getByRole("button", { name: "Languages" });
    await waitFor(() => expect(within(trigger).queryByRole("img")).not.toBeNull());
    expect(screen.queryByTestId("language-update-badge")).toBeNull();
    service.releases = [{ langue: "en-en", updated_at: "2026-03-01" }];
    await checkForUpdates("en-en", ["en-en", "fr-fr"]);
    expect((await screen.findByTestId("language-update-badge")).textContent).toBe("1");
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("ends a failed download saying why, and tries again from the dialog", async () => {
    service.databases.set("es-es", new TextEncoder().encode("<html>maintenance</html>"));
    show();
    const menu = await openMenu();
    await userEvent.click(within(row(menu, "Español")).getByRole("button", { name: /Download/ }));
    const failed = await screen.findByRole("dialog", {
      name: "The language could not be downloaded. The service answered with something that cannot be used.",
    });
    expect(within(failed).getByRole("button", { name: "Cancel" })).toHaveProperty("disabled", true);
    expect(existsSync(path.join(transport().directory("AppData"), "es", "vigil9q4x_es.db"))).toBe(
      false,
    );
    service.databases.set("es-es", databaseBytes(LANGUAGE_SCHEMA));
    await userEvent.click(within(failed).getByRole("button", { name: "Try again" }));
    await screen.findByRole("dialog", { name: /Download complete! Please close the window!/ });
  });

  it("badges the waiting updates and applies one", async () => {
    localStorage.setItem(
      AVAILABLE_UPDATES_KEY,
      JSON.stringify([
        { langue: "en-en", updated_at: "2026-03-01" },
        { langue: "fr-fr", updated_at: "2026-03-01" },
      ]),
    );
    localStorage.setItem(
      LAST_UPDATES_KEY,
      JSON.stringify([
        { langue: "en-en", updated_at: "2026-01-01" },
        { langue: "fr-fr", updated_at: "2026-01-01" },
      ]),
    );
    service.databases.set("en-en", databaseBytes(LANGUAGE_SCHEMA));
    show();
    expect((await screen.findByTestId("language-update-badge")).textContent).toBe("2");
    const menu = await openMenu();
    expect(actions(row(menu, "English"))).toEqual(["update", "delete"]);
    await userEvent.click(within(row(menu, "English")).getByRole("button", { name: /Update/ }));
    await screen.findByRole("dialog", { name: /Download complete/ });
    await waitFor(() => expect(readLanguagesToUpdate()).toEqual(["fr-fr"]));
    expect(readLastUpdates()[0]).toEqual({ langue: "en-en", updated_at: "2026-03-01" });
    // The current language no longer waits, so the badge goes although French still does.
    await waitFor(() => expect(screen.queryByTestId("language-update-badge")).toBeNull());
  });

  it("shows what an update check found meanwhile when the menu opens", async () => {
    show();
    let menu = await openMenu();
    expect(actions(row(menu, "Français"))).toEqual(["delete"]);
    await userEvent.keyboard("{Escape}");
    localStorage.setItem(LAST_UPDATES_KEY, JSON.stringify([]));
    localStorage.setItem(
      AVAILABLE_UPDATES_KEY,
      JSON.stringify([{ langue: "fr-fr", updated_at: "2026-03-01" }]),
    );
    menu = await openMenu();
    await waitFor(() => expect(actions(row(menu, "Français"))).toEqual(["update", "delete"]));
    // French waits, but the badge is for the current language only.
    expect(screen.queryByTestId("language-update-badge")).toBeNull();
  });

  it("names a language's delete button in the language in force", () =>
    inLanguage(FRENCH, async () => {
      show();
      const menu = await openMenu();
      expect(
        within(row(menu, "English"))
          .getAllByRole("button")
          .map((b) => b.getAttribute("aria-label")),
      ).toContain("Supprimer English");
    }));

  it("deletes a language database at once and lists it as downloadable", async () => {
    show();
    const menu = await openMenu();
    await userEvent.click(within(row(menu, "Français")).getByRole("button", { name: /Delete/ }));
    await waitFor(() => expect(actions(row(menu, "Français"))).toEqual(["download"]));
    expect(existsSync(path.join(transport().directory("AppData"), "fr", "vigil9q4x_fr.db"))).toBe(
      false,
    );
  });
});
