import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { initI18n } from "../../shared/lib/i18n/i18n";
import { LanguageProvider } from "../../shared/lib/i18n/language-context";
import { FRENCH, inLanguage } from "../../shared/lib/i18n/testing/in-language";
import { SidebarProvider } from "./sidebar-provider";
import { SidebarToggle } from "./sidebar-toggle";

beforeEach(() => {
  initI18n();
});
afterEach(() => {
  cleanup();
  localStorage.clear();
});

describe("SidebarToggle", () => {
  // The hint names the key as the keyboard of the language in force prints it.
  it.each([
    [FRENCH, "Menu (Ctrl+B)"],
    [{ name: "Deutsch", lang: "de-de", tr: "de" }, "Menü (Strg+B)"],
  ])("hints at its key as the keyboard prints it (case %#)", (language, hint) =>
    inLanguage(language, async () => {
      render(
        <LanguageProvider>
          <SidebarProvider width={350}>
            <SidebarToggle />
          </SidebarProvider>
        </LanguageProvider>,
      );
      expect((await screen.findByRole("button")).title).toBe(hint);
    }),
  );
});
