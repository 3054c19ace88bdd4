// The highlights must stay readable and visible in both themes: the words on each colour at the
// AAA contrast ratio, and each highlight's edge at least 3:1 against the page, the least a
// visible sign needs. The colours are read from the very classes the reader puts on the page.
import { describe, expect, it } from "vitest";
import { HIGHLIGHT_CLASSES } from "./mark-colours";

// The page's backgrounds (app/index.css: --page, sand in the light theme, near black in the dark).
const PAGE = { light: "#e4cdaa", dark: "#171717" };

function luminance(hex: string): number {
  const channel = (i: number) => {
    const c = Number.parseInt(hex.slice(i, i + 2), 16) / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * channel(1) + 0.7152 * channel(3) + 0.0722 * channel(5);
}

function contrast(a: string, b: string): number {
  const [dark, light] = [luminance(a), luminance(b)].sort((x, y) => x - y);
  return (light! + 0.05) / (dark! + 0.05);
}

/** The colour a class list gives `property` ("bg", "text", "border") in a theme. */
function colourOf(classes: string, theme: "light" | "dark", property: string): string {
  const prefix = theme === "dark" ? "dark:" : "";
  const found = classes
    .split(" ")
    .find((c) => c.startsWith(`${prefix}${property}-[#`) && (theme === "dark" || !c.includes(":")));
  if (!found) throw new Error(`no ${theme} ${property} colour in "${classes}"`);
  return found.slice(found.indexOf("#"), -1);
}

describe("highlight colours", () => {
  const rows = HIGHLIGHT_CLASSES.flatMap((classes, color) =>
    (["light", "dark"] as const).map((theme) => [color, theme, classes] as const),
  );

  it.each(rows)(
    "colour %i in the %s theme: readable words, a visible edge",
    (_c, theme, classes) => {
      const background = colourOf(classes, theme, "bg");
      expect(contrast(colourOf(classes, theme, "text"), background)).toBeGreaterThanOrEqual(7);
      expect(contrast(colourOf(classes, theme, "border"), PAGE[theme])).toBeGreaterThanOrEqual(3);
    },
  );

  it("are four colours, each its own in both themes", () => {
    for (const theme of ["light", "dark"] as const)
      expect(new Set(HIGHLIGHT_CLASSES.map((c) => colourOf(c, theme, "bg"))).size).toBe(4);
  });

  it("measures contrast as the guidelines do", () => {
    expect(contrast("#000000", "#ffffff")).toBeCloseTo(21, 5);
    expect(contrast("#777777", "#ffffff")).toBeCloseTo(4.48, 2);
  });
});
