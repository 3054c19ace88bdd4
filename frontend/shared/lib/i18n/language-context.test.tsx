import { act, cleanup, render, renderHook, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { i18n, initI18n } from "./i18n";
import { LANGUAGE_STORAGE_KEY } from "./language";
import { LanguageProvider, useLanguage } from "./language-context";
import { LANDING_LANGUAGES } from "./language-lists";

function landing(name: string) {
  const record = LANDING_LANGUAGES.find((entry) => entry.name === name);
  if (!record) throw new Error(`no landing entry ${name}`);
  return record;
}

function wrapper({ children }: { children: ReactNode }) {
  return <LanguageProvider>{children}</LanguageProvider>;
}

/** A screen that shows catalogue texts and the selection, as real screens do. */
function Probe() {
  const { t } = useTranslation();
  const { langName, lng } = useLanguage();
  return (
    <div>
      <h1>{t("home.title")}</h1>
      <p data-testid="waiting">{t("home.waiting")}</p>
      <p data-testid="selection">{`${lng} ${langName}`}</p>
    </div>
  );
}

function Chooser({ name }: { name: string }) {
  const { setDefaultLangue } = useLanguage();
  return <button onClick={() => setDefaultLangue(landing(name))}>{name}</button>;
}

describe("language selection", () => {
  beforeEach(() => {
    initI18n();
    localStorage.clear();
    void i18n.changeLanguage("en");
  });
  afterEach(() => {
    cleanup();
    vi.restoreAllMocks();
  });

  it("starts in English with empty storage", () => {
    const { result } = renderHook(() => useLanguage(), { wrapper });
    expect(result.current).toMatchObject({
      lng: "en-en",
      langName: "English",
      webTranslation: "en",
    });
    expect(i18n.language).toBe("en");
    expect(localStorage.getItem(LANGUAGE_STORAGE_KEY)).toBeNull();
  });

  it("applies, stores and, after a restart, restores a choice", () => {
    const first = renderHook(() => useLanguage(), { wrapper });
    act(() => first.result.current.setDefaultLangue(landing("中文")));
    expect(first.result.current).toMatchObject({
      lng: "cn-zh",
      langName: "中文",
      webTranslation: "zh",
    });
    expect(i18n.language).toBe("zh");
    expect(document.documentElement.lang).toBe("zh-CN");
    expect(localStorage.getItem(LANGUAGE_STORAGE_KEY)).toBe(
      '{"name":"中文","lang":"cn-zh","tr":"zh"}',
    );
    first.unmount();

    // A new run: the catalogue starts in English again, then the stored choice takes over.
    void i18n.changeLanguage("en");
    render(
      <LanguageProvider>
        <Probe />
      </LanguageProvider>,
    );
    expect(screen.getByTestId("selection").textContent).toBe("cn-zh 中文");
    expect(screen.getByRole("heading").textContent).toBe("先知托尔马尔");
    expect(i18n.language).toBe("zh");
  });

  it("changes every visible text and the page's language at once, and keeps the page left to right", () => {
    render(
      <LanguageProvider>
        <Probe />
        <Chooser name="Français" />
        <Chooser name="العربية" />
      </LanguageProvider>,
    );
    expect(screen.getByRole("heading").textContent).toBe("Zevozad Tolmar");

    expect(document.documentElement.lang).toBe("en");
    act(() => screen.getByText("Français").click());
    expect(screen.getByRole("heading").textContent).toBe("Prophète Tolmar");
    expect(document.documentElement.lang).toBe("fr");
    expect(screen.getByTestId("waiting").textContent).toBe(
      "En cours de chargement, veuillez partientez...",
    );

    act(() => screen.getByText("العربية").click());
    expect(screen.getByRole("heading").textContent).toBe("النبي تولمار");
    expect(screen.getByTestId("waiting").textContent).toBe("جارٍ التحميل، يرجى الانتظار...");
    expect(screen.getByTestId("selection").textContent).toBe("sa-ar العربية");
    // Screen readers take the voice, and the browser the fonts, from the page's language.
    expect(document.documentElement.getAttribute("dir")).not.toBe("rtl");
    expect(document.documentElement.lang).toBe("ar");
  });

  it.each([
    ["not JSON", "{name: fr}"],
    ["JSON null", "null"],
    ["a JSON text", '"fr-fr"'],
    ["an array", '["Français","fr-fr","fr"]'],
    ["a member missing", '{"name":"Français","lang":"fr-fr"}'],
    ["a member that is not text", '{"name":"Français","lang":"fr-fr","tr":7}'],
    ["an empty catalogue code", '{"name":"Français","lang":"fr-fr","tr":""}'],
    ["a locale without hyphen", '{"name":"Français","lang":"frfr","tr":"fr"}'],
    ["a locale with a one-letter part", '{"name":"Français","lang":"f-fr","tr":"fr"}'],
    ["a locale with a five-letter part", '{"name":"Français","lang":"fr-frnce","tr":"fr"}'],
    ["a locale that climbs folders", '{"name":"x","lang":"../../etc","tr":"fr"}'],
  ])("ignores a stored value that is %s", (_case, stored) => {
    localStorage.setItem(LANGUAGE_STORAGE_KEY, stored);
    const { result } = renderHook(() => useLanguage(), { wrapper });
    expect(result.current).toMatchObject({
      lng: "en-en",
      langName: "English",
      webTranslation: "en",
    });
    expect(i18n.language).toBe("en");
  });

  it.each([
    ["a four-letter second part", '{"name":"中文","lang":"cn-hans","tr":"zh"}', "cn-hans", "zh"],
    [
      "a catalogue outside the nineteen",
      '{"name":"Kiswahili","lang":"tz-sw","tr":"sw"}',
      "tz-sw",
      "sw",
    ],
  ])("accepts a stored value with %s", (_case, stored, lng, webTranslation) => {
    localStorage.setItem(LANGUAGE_STORAGE_KEY, stored);
    render(
      <LanguageProvider>
        <Probe />
      </LanguageProvider>,
    );
    expect(screen.getByTestId("selection").textContent?.startsWith(`${lng} `)).toBe(true);
    expect(i18n.language).toBe(webTranslation);
    // An unknown catalogue shows English texts.
    if (webTranslation === "sw")
      expect(screen.getByRole("heading").textContent).toBe("Zevozad Tolmar");
  });

  it("keeps the choice in force when storage refuses to write", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    // The web view's storage cannot be made to fail here; a throwing setItem stands in for a full disk.
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("quota", "QuotaExceededError");
    });
    const { result } = renderHook(() => useLanguage(), { wrapper });
    act(() => result.current.setDefaultLangue(landing("Español")));
    expect(result.current.lng).toBe("es-es");
    expect(i18n.language).toBe("es");
    expect(console.error).toHaveBeenCalled();
  });

  it("refuses to be used outside its provider", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => renderHook(() => useLanguage())).toThrow(/LanguageProvider/);
  });
});
