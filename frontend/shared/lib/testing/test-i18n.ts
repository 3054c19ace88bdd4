import i18next, { type i18n } from "i18next";
import { initReactI18next } from "react-i18next";

// A small catalogue of our own for component tests, so they do not depend on the full catalogues.
const resources = {
  en: {
    translation: {
      home: { title: "Zevozad Tolmar", sermon: "Sermons", menu: "Menu", home: "Home" },
      button: { close: "Close", confirm: "Confirm", cancel: "Cancel" },
      download: { langue_is_downloaded: "Download complete! Please close the window!" },
    },
  },
  fr: {
    translation: {
      home: { title: "Prophète Tolmar", sermon: "Prédications", menu: "Menu", home: "Accueil" },
      button: { close: "Fermer", confirm: "Confirmer", cancel: "Annuler" },
      download: { langue_is_downloaded: "Téléchargement terminé! Veuillez fermer la fenêtre!" },
    },
  },
};

let instance: i18n | undefined;

/** An i18next instance wired into react-i18next, in English. */
export async function testI18n(): Promise<i18n> {
  if (!instance) {
    instance = i18next.createInstance();
    await instance.use(initReactI18next).init({
      resources,
      lng: "en",
      fallbackLng: "en",
      interpolation: { escapeValue: false },
    });
  }
  if (instance.language !== "en") await instance.changeLanguage("en");
  return instance;
}
