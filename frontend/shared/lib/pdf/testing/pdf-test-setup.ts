// Tests that render with pdfmake run in Vitest's Node environment: its jsdom environment replaces
// the typed arrays that pdfkit (inside pdfmake) checks its byte chunks against, and pdfkit finds
// its own files from the page's address when a document exists. So pdfmake is loaded first, and
// only then does jsdom lend the HTML parser (window, document, Node) to the converter.
import { JSDOM } from "jsdom";
import { afterAll, beforeAll, vi } from "vitest";

export function installPdfmakeWithHtmlParser(): void {
  beforeAll(async () => {
    await import("pdfmake");
    const { window } = new JSDOM("");
    vi.stubGlobal("window", window);
    vi.stubGlobal("document", window.document);
    vi.stubGlobal("Node", window.Node);
  });
  afterAll(() => {
    vi.unstubAllGlobals();
  });
}
