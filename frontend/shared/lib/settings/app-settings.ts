// Settings fixed when the host was built; the host hands them to the page before any script runs
// (window.__TOLMAR_SETTINGS__). Outside the host (unit tests) the defaults below stand.

export interface AppSettings {
  productName: string;
  version: string;
  identifier: string;
  contentApiBase: string;
  website: string;
  privacyUrl: string;
  contactEmail: string;
  developerEmail: string;
  developerTelegram: string;
  developerWhatsapp: string;
  /** The video player's embed address; a card's player frame is this followed by the video id. */
  videoEmbedBase: string;
  mediaBase?: string;
  /** Where byte uploads go ("http://127.0.0.1:PORT/upload/"); empty when that server is down. */
  uploadBase?: string;
  /** How long a minute of the sleep timer lasts, in ms; set only by a developer build's override. */
  sleepMinuteMs?: number;
}

declare global {
  interface Window {
    __TOLMAR_SETTINGS__?: Partial<AppSettings>;
  }
}

const defaults: AppSettings = {
  productName: "Zevozad Tolmar",
  version: "1.1.3",
  identifier: "com.prophettolmar.org",
  contentApiBase: "https://api.prophettolmar.org",
  website: "https://prophettolmar.org",
  privacyUrl: "https://prophettolmar.org/privacy-policy",
  contactEmail: "contact@prophettolmar.org",
  developerEmail: "developer@prophettolmar.org",
  developerTelegram: "https://t.me/prophettolmar_dev",
  developerWhatsapp: "https://wa.me/0000000000",
  videoEmbedBase: "https://www.youtube.com/embed/",
};

export function settings(): AppSettings {
  const injected = typeof window === "undefined" ? undefined : window.__TOLMAR_SETTINGS__;
  return { ...defaults, ...injected };
}
