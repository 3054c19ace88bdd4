#!/usr/bin/env node
// Sample notifications for demos and tests: several languages, HTML with links and an image,
// records with and without an address, one without content, one inactive, one of another type,
// one for a language the reader may not have, one with active content that must never run, and
// enough English ones (120 unread in all) to pass the badge's limit of 99.
// Run it to print them as a messages file:
//   tools/content-server/samples/messages.mjs > messages.json

import { pathToFileURL } from "node:url";

/** How many numbered English messages fill the list beyond the hand-written ones. */
const DAILY_COUNT = 116;

/** @param {number} n */
const day = (n) => new Date(Date.UTC(2026, 0, 1, 8, 30) + n * 3_600_000).toISOString();

/** @returns {Record<string, unknown>[]} */
export function sampleMessages() {
  const written = [
    {
      id: 1,
      content:
        "<p>Bienvenue dans l'application. Retrouvez les <strong>prédications</strong> et les cantiques dans votre langue.</p>",
      url: null,
      web_translation: "fr",
      langue: "fr-fr",
      updated_at: "2026-05-10T09:15:00.000Z",
    },
    {
      id: 2,
      content:
        '<p>Nouvelle prédication disponible : <a href="https://prophettolmar.org/predications/42">https://prophettolmar.org/predications/42</a></p>',
      url: "https://prophettolmar.org/predications/42",
      web_translation: "fr",
      langue: "common",
      updated_at: "2026-05-09T18:00:00.000Z",
    },
    {
      id: 10,
      content:
        '<p>Welcome! A new recording of <em>The Light</em> is ready to download, with its full text.</p><p><img src="https://prophettolmar.org/cover.jpg" alt="cover"> Enjoy.</p>',
      url: null,
      web_translation: "en",
      langue: "en-en",
      updated_at: "2026-05-10T10:00:00.000Z",
    },
    {
      id: 11,
      content:
        "<p>Our meeting in 2026: see https://prophettolmar.org/news/assembly for the programme, or write to contact@prophettolmar.org.</p>",
      url: "https://prophettolmar.org/news/assembly",
      web_translation: "en",
      langue: "common",
      updated_at: "2026-05-08T07:45:00.000Z",
    },
    {
      id: 12,
      content:
        "<p>Security notice<img src=\"x\" onerror=\"window.__notificationRan = 'onerror'\"><script>window.__notificationRan = 'script'</script> for every reader.</p>",
      url: null,
      web_translation: "en",
      langue: "common",
      updated_at: "2026-05-07T12:00:00.000Z",
    },
    // Counts as unread, but there is nothing to list.
    {
      id: 13,
      content: null,
      url: null,
      web_translation: "en",
      updated_at: "2026-05-06T12:00:00.000Z",
    },
    {
      id: 20,
      content: "<p>Bienvenidos a la aplicación.</p>",
      url: null,
      web_translation: "es",
      langue: "es-es",
      updated_at: "2026-05-05T12:00:00.000Z",
    },
    {
      id: 21,
      content: '<p dir="rtl">مرحبا بكم في التطبيق</p>',
      url: null,
      web_translation: "ar",
      langue: "common",
      updated_at: "2026-05-05T11:00:00.000Z",
    },
    // Only for readers with German installed.
    {
      id: 30,
      content: "<p>Willkommen</p>",
      url: null,
      web_translation: "de",
      langue: "de-de",
      updated_at: "2026-05-05T10:00:00.000Z",
    },
    {
      id: 40,
      content: "<p>Withdrawn message</p>",
      url: null,
      web_translation: "en",
      langue: "common",
      is_active: false,
      updated_at: "2026-05-04T10:00:00.000Z",
    },
    {
      id: 41,
      content: "<p>Push only</p>",
      url: null,
      web_translation: "en",
      langue: "common",
      type: "push",
      updated_at: "2026-05-04T09:00:00.000Z",
    },
  ];
  const daily = Array.from({ length: DAILY_COUNT }, (_, i) => ({
    id: 100 + i,
    content: `<p>Daily verse ${i + 1}: read it again and keep it in your heart.</p>`,
    url: null,
    web_translation: "en",
    langue: "common",
    updated_at: day(i),
  }));
  return [...written, ...daily];
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? "").href) {
  process.stdout.write(`${JSON.stringify(sampleMessages(), null, 2)}\n`);
}
