import { cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { languageDatabase } from "../bridge/testing/fixture-databases";
import {
  clearContentApiBase,
  installNodeTransport,
  setContentApiBase,
} from "../bridge/testing/test-bridge";
import { initI18n } from "../i18n/i18n";
import { LanguageProvider, useLanguage } from "../i18n/language-context";
import { startContentService, type ContentService } from "./testing/content-service";
import type { RefreshTask } from "./refresh-content";
import { useContentRefresh } from "./use-content-refresh";

const transport = installNodeTransport();
let service: ContentService;

beforeEach(async () => {
  initI18n();
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
  service = await startContentService();
  setContentApiBase(service.url);
});

afterEach(async () => {
  cleanup();
  await service.close();
  clearContentApiBase();
  localStorage.clear();
  vi.restoreAllMocks();
});

function Layout({ alongside }: { alongside: RefreshTask }) {
  useContentRefresh(() => Promise.resolve(alongside));
  const { setDefaultLangue } = useLanguage();
  return (
    <button
      onClick={() => setDefaultLangue({ name: "Français", lang: "fr-fr", translation: "fr" })}
    >
      fr
    </button>
  );
}

describe("useContentRefresh", () => {
  it("checks on first showing and again on each change of language, not on re-renders", async () => {
    languageDatabase(transport(), "en");
    languageDatabase(transport(), "fr");
    const alongside = vi.fn<RefreshTask>(() => Promise.resolve());
    const { rerender } = render(
      <LanguageProvider>
        <Layout alongside={alongside} />
      </LanguageProvider>,
    );
    await waitFor(() => expect(service.requests).toHaveLength(1));
    expect(service.requests[0]).toMatch(/^\/api\/en-en\/langue-releases\/all-new-updates\?/);
    expect(alongside.mock.calls[0]?.[1]).toBe("en-en");
    expect([...(alongside.mock.calls[0]?.[0] ?? [])].sort()).toEqual(["en-en", "fr-fr"]);

    rerender(
      <LanguageProvider>
        <Layout alongside={alongside} />
      </LanguageProvider>,
    );
    await userEvent.click(screen.getByRole("button", { name: "fr" }));
    await waitFor(() => expect(service.requests).toHaveLength(2));
    expect(service.requests[1]).toMatch(/^\/api\/fr-fr\//);
    expect(alongside).toHaveBeenCalledTimes(2);
  });
});
