// What we use of pdfmake, which ships no types of its own.
declare module "pdfmake" {
  interface OutputDocument {
    getBuffer(): Promise<Uint8Array>;
  }
  interface PdfMake {
    createPdf(definition: Record<string, unknown>): OutputDocument;
    setFonts(fonts: Record<string, Record<string, string>>): void;
    setUrlAccessPolicy(policy: (url: string) => boolean): void;
    // Node build only: reading font files from disk.
    setLocalAccessPolicy?(policy: (path: string) => boolean): void;
    // Browser build only: registers the standard fonts' metrics.
    addFontContainer?(container: unknown): void;
  }
  const pdfmake: PdfMake;
  export default pdfmake;
}

declare module "pdfmake/build/standard-fonts/Helvetica" {
  const container: unknown;
  export default container;
}
