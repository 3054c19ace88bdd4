import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { i18n, initI18n, translate } from "./i18n";

describe("text lookup", () => {
  beforeAll(() => {
    initI18n();
    // A key only English carries, and one a catalogue holds with an empty text.
    i18n.addResource("en", "translation", "probe.english_only", "Only in English");
    i18n.addResource("en", "translation", "probe.blank_elsewhere", "English stands in");
    i18n.addResource("ja", "translation", "probe.blank_elsewhere", "");
    i18n.addResource("en", "translation", "probe.value", "Value: {{value}}");
  });

  afterEach(() => {
    void i18n.changeLanguage("en");
  });

  it("starts in English with every catalogue loaded", () => {
    expect(i18n.language).toBe("en");
    expect(translate("home.title")).toBe("Zevozad Tolmar");
    for (const code of ["fr", "zh", "ar", "no"])
      expect(i18n.hasResourceBundle(code, "translation")).toBe(true);
  });

  it.each([
    ["the catalogue in force has the key", "fr", "home.home", "Accueil"],
    ["the catalogue in force lacks the key", "fr", "probe.english_only", "Only in English"],
    [
      "the catalogue in force holds an empty text",
      "ja",
      "probe.blank_elsewhere",
      "English stands in",
    ],
    ["the catalogue code names no catalogue", "xx", "home.home", "Home"],
    ["no catalogue has the key", "fr", "home.no_such_key", "home.no_such_key"],
    ["no catalogue has the group", "de", "nothing.here", "nothing.here"],
    ["the key names a whole group", "en", "home", "home"],
    ["the key holds a colon", "en", "home:title", "home:title"],
  ])("when %s", (_case, catalogue, key, expected) => {
    void i18n.changeLanguage(catalogue);
    expect(translate(key)).toBe(expected);
    expect(i18n.t(key)).toBe(expected);
  });

  it("does not escape interpolated values", () => {
    expect(i18n.t("probe.value", { value: "<b>Tom & Jerry</b>" })).toBe(
      "Value: <b>Tom & Jerry</b>",
    );
  });

  it("is not reset by a second initialisation", () => {
    void i18n.changeLanguage("ru");
    expect(initI18n()).toBe(i18n);
    expect(i18n.language).toBe("ru");
    expect(translate("home.home")).toBe("Главная");
    expect(translate("probe.english_only")).toBe("Only in English");
  });
});
