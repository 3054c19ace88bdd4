// Every catalogue must offer the same keys as English, with a real text for each, and the
// English and French catalogues must read exactly as the product's texts below.
import { readdirSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";

const folder = dirname(fileURLToPath(import.meta.url));

const CODES = [
  "en",
  "fr",
  "es",
  "pt",
  "ar",
  "nl",
  "pl",
  "de",
  "fa",
  "hi",
  "it",
  "ja",
  "ro",
  "ru",
  "ta",
  "zh",
  "tr",
  "id",
  "no",
];

type Catalogue = Record<string, Record<string, unknown>>;

function load(code: string): Catalogue {
  return JSON.parse(readFileSync(join(folder, `${code}.json`), "utf8")) as Catalogue;
}

/** group.key → text, failing on anything that is not group → key → text. */
function flatten(catalogue: Catalogue): Map<string, unknown> {
  const texts = new Map<string, unknown>();
  for (const [group, entries] of Object.entries(catalogue)) {
    expect(typeof entries, `group ${group}`).toBe("object");
    expect(Array.isArray(entries), `group ${group}`).toBe(false);
    for (const [key, text] of Object.entries(entries)) texts.set(`${group}.${key}`, text);
  }
  return texts;
}

// key, English, French
const EXPECTED: [string, string, string][] = [
  ["home.title", "Zevozad Tolmar", "Prophète Tolmar"],
  ["home.home", "Home", "Accueil"],
  ["home.confidentiality_clause", "Privacy Policy", "Politique de confidentialité"],
  ["home.choose_langue", "Click on your language (Flag)", "Cliquez sur votre langue (Drapeau)"],
  ["home.first_image_title", "Miracles and healings", "Des miracles et guérisons"],
  ["home.second_image_title", "OF PROPHET TOLMAR AURENT", "DU PROPHÈTE TOLMAR AURENT"],
  ["home.third_image_title", "CONFIRMING HIS MESSAGE", "CONFIRMANT SON MESSAGE"],
  [
    "home.image_message",
    "My word and preaching did not consist of persuasive words of wisdom, but in demonstration of the Spirit and of power.",
    "Ma parole et ma prédication n'ont pas consisté en paroles persuasives de sagesse, mais en démonstration de l'Esprit et de puissance.",
  ],
  [
    "home.share_message",
    "To send this App to everyone you love",
    "Pour envoyer cette App à tous ceux que vous aimez",
  ],
  ["home.share_button_title", "Click here", "Cliquez ici"],
  ["home.update_button_message", "Update", "Mise à jour"],
  ["home.sermon", "Sermons", "Prédications"],
  ["home.menu", "Menu", "Menu"],
  ["home.lng", "Languages", "Langues"],
  ["home.all_lng", "All languages", "Toutes les langues"],
  ["home.sermon_num", "N° Sermon", "N° Préd."],
  ["home.verset_num", "N° Verse", "N° Verset"],
  ["home.waiting", "Loading, please wait...", "En cours de chargement, veuillez partientez..."],
  [
    "home.sermon_unvailable",
    "There is currently no sermon available in:",
    "Il n'y a actuellement aucune prédication disponible en:",
  ],
  ["home.search_not_found_title", "Search not found!", "Recherche introuvable !"],
  [
    "home.search_not_found_pred_message",
    "is not available at the moment",
    "n'est pas disponible pour le moment",
  ],
  ["home.search_not_found_vers_message", "does not contain verse", "ne contient pas de verset"],
  ["home.hymns", "Hymns", "Cantiques"],
  ["home.church", "Assemblies", "Assemblées"],
  ["home.biography", "Biography", "Biographie"],
  ["home.photos", "Photos", "Photos"],
  ["home.videos", "Videos", "Vidéos"],
  // Offline, why the video players stay empty.
  [
    "home.videos_need_network",
    "The videos play from the internet: connect to watch them.",
    "Les vidéos sont lues depuis Internet : connectez-vous pour les regarder.",
  ],
  ["button.search", "Search", "Chercher"],
  ["button.pdf", "Download pdf", "Télécharger pdf"],
  ["button.audio", "Download mp3", "Télécharger mp3"],
  ["button.close", "Close", "Fermer"],
  ["button.see_more", "See more", "Voir plus"],
  ["button.cancel", "Cancel", "Annuler"],
  ["button.confirm", "Confirm", "Confirmer"],
  ["button.continue", "Continue", "Continuer"],
  ["button.download", "Download", "Télécharger"],
  ["button.play", "Play", "Jouer"],
  ["button.pause", "Pause", "Pause"],
  ["button.stop", "Stop", "Arrêter"],
  ["button.fullscreen", "Fullscreen", "Plein écran"],
  ["button.exit_fullscreen", "Exit fullscreen", "Quitter le plein écran"],
  ["button.toggle_theme", "Toggle theme", "Changer de thème"],
  ["button.mute", "Mute", "Couper le son"],
  ["button.unmute", "Unmute", "Réactiver le son"],
  ["button.volume", "Volume", "Volume"],
  ["button.reset", "Reset", "Réinitialiser"],
  ["button.copy", "Copy", "Copier"],
  ["button.select_all", "Select all", "Sélectionner tout"],
  ["button.deselect_all", "Deselect all", "Désélectionner tout"],
  ["button.show_columns", "Show columns", "Afficher les colonnes"],
  ["button.hide_columns", "Hide columns", "Masquer les colonnes"],
  ["button.zoom_in", "Zoom in", "Zoom avant"],
  ["button.zoom_out", "Zoom out", "Zoom arrière"],
  ["button.reset_zoom", "Reset zoom", "Réinitialiser le zoom"],
  ["button.sort_asc", "Sort ascending", "Trier par ordre croissant"],
  ["button.sort_desc", "Sort descending", "Trier par ordre décroissant"],
  ["button.remove_sort", "Remove sort", "Supprimer le tri"],
  ["button.back", "Back", "Retour"],
  ["button.next", "Next", "Suivant"],
  ["button.previous", "Previous", "Précédent"],
  ["button.first", "First", "Premier"],
  ["button.last", "Last", "Dernier"],
  ["button.go_to_page", "Go to page", "Aller à la page"],
  ["button.open_player", "Open audio player", "Ouvrir le lecteur audio"],
  ["button.close_player", "Close audio player", "Fermer le lecteur audio"],
  [
    "button.clear_all_history",
    "Clear download history.",
    "Vider l'historique des téléchargements.",
  ],
  [
    "button.confirm_action",
    "Are you sure you want to perform this action?",
    "Voulez-vous vraiment effectuer cette action ?",
  ],
  // The player's controls, named for screen readers.
  ["button.seek", "Position", "Position"],
  ["button.repeat_none", "Repeat: off", "Répétition : désactivée"],
  ["button.repeat_one", "Repeat: this track", "Répétition : cette piste"],
  ["button.repeat_all", "Repeat: all", "Répétition : tout"],
  ["button.try_again", "Try again", "Réessayer"],
  ["table.select_all", "Select all", "Sélect tout"],
  ["table.name", "Name", "Nom"],
  ["table.select", "Select", "Sélect."],
  ["table.address", "Address", "Addresse"],
  ["table.username", "Leader", "Dirigeant"],
  ["table.username_info", "Leader informations", "Informations dirigeant"],
  ["table.phone", "Phone", "Téléphone"],
  ["table.actions", "Actions", "Actions"],
  ["table.filter_by_name", "Filter by name...", "Filtrer par nom..."],
  ["table.columns", "Columns", "Colonnes"],
  ["table.selected", "selected", "Sélectionné(es)"],
  ["table.no_result", "No results.", "Aucun résultat."],
  ["table.row", "row(s)", "line(s)"],
  ["table.previous", "previous", "précédent"],
  ["table.next", "next", "suivant"],
  ["table.countries", "Countries", "Pays"],
  ["table.cities", "Cities", "Villes"],
  ["table.titre", "Title", "Titre"],
  ["table.lien_audio", "Download", "Télécharger"],
  ["table.listen", "Listen to the associated audio", "Ecouter l'audio associé"],
  ["table.filter_by_title", "Filter by title...", "Filtrer par titre..."],
  ["table.singers", "Singers", "Chantres"],
  ["table.line_per_page", "Lines per page", "Lignes par page"],
  ["table.page", "Page", "Page"],
  // The directory's empty country and its failure, in place of a loader that would wait for ever.
  [
    "table.no_assembly_in_country",
    "No assembly is listed in {{country}} yet.",
    "{{country}} : aucune assemblée n'est encore répertoriée.",
  ],
  [
    "table.directory_failed",
    "The directory of assemblies could not be read.",
    "L'annuaire des assemblées n'a pas pu être lu.",
  ],
  [
    "download.waiting_for_downloaded_langue",
    "Language is being downloaded, please wait.",
    "Téléchargement de la langue en cours, veuillez patienter.",
  ],
  [
    "download.waiting_for_downloaded_audio",
    "Audio is downloading, please wait.",
    "Téléchargement de l'audio en cours, veuillez patienter.",
  ],
  [
    "download.langue_is_downloaded",
    "Download complete! Please close the window!",
    "Téléchargement terminé! Veuillez fermer la fenêtre!",
  ],
  [
    "download.langue_not_found",
    "You must download the language first!",
    "Vous devez d'abord télécharger la langue!",
  ],
  ["download.pdf_download_title", "Download complete", "Téléchargement terminé"],
  [
    "download.pdf_download_message",
    "Your PDF file has been saved in the Downloads folder.",
    "Votre fichier PDF a été enregistré dans le dossier Téléchargements.",
  ],
  [
    "download.audio_failed",
    "The recording could not be downloaded. Check your connection and try again.",
    "L'enregistrement n'a pas pu être téléchargé. Vérifiez votre connexion et réessayez.",
  ],
  // An empty download history, in place of a lone search box.
  [
    "download.none_yet",
    "Nothing downloaded yet: the recordings and documents you download are listed here.",
    "Rien n'a encore été téléchargé : les enregistrements et documents que vous téléchargez s'affichent ici.",
  ],
  // What a failed long operation names, and why it failed.
  ["download.status_failed", "Failed", "Échoué"],
  ["download.status_cancelled", "Cancelled", "Annulé"],
  [
    "failure.audio",
    "The recording could not be downloaded.",
    "L'enregistrement n'a pas pu être téléchargé.",
  ],
  [
    "failure.language",
    "The language could not be downloaded.",
    "La langue n'a pas pu être téléchargée.",
  ],
  ["failure.pdf", "The PDF file could not be saved.", "Le fichier PDF n'a pas pu être enregistré."],
  ["failure.track", "This recording cannot be played.", "Cet enregistrement ne peut pas être lu."],
  [
    "failure.no_space",
    "There is no space left on the disk.",
    "Il n'y a plus de place sur le disque.",
  ],
  [
    "failure.no_connection",
    "The connection to the service failed or was lost.",
    "La connexion au service a échoué ou a été perdue.",
  ],
  [
    "failure.bad_answer",
    "The service answered with something that cannot be used.",
    "Le service a répondu quelque chose d'inutilisable.",
  ],
  [
    "failure.bad_name",
    "The file name cannot be used on this disk.",
    "Ce nom de fichier ne peut pas être utilisé sur ce disque.",
  ],
  ["failure.unknown", "An unexpected error occurred.", "Une erreur inattendue s'est produite."],
  ["text.font_size", "Text size", "Taille du texte"],
  // Names read out for icon buttons, and the links that skip to the content or the player.
  ["button.delete_language", "Delete {{language}}", "Supprimer {{language}}"],
  ["button.remove", "Remove", "Retirer"],
  ["button.open", "Open", "Ouvrir"],
  ["button.skip_to_content", "Skip to content", "Aller au contenu"],
  ["button.skip_to_player", "Skip to player", "Aller au lecteur"],
  // The Control key as that language's keyboards label it.
  ["text.ctrl_key", "Ctrl", "Ctrl"],
  [
    "alert.cannot_download",
    "You are offline. Please connect to the internet to download.",
    "Vous êtes hors ligne. Veuillez vous connecter à Internet pour télécharger.",
  ],
  [
    "alert.stop_playing",
    "Do you really want to stop the audio and close the player?",
    "Voulez-vous vraiment arrêter l'audio et fermer le lecteur?",
  ],
  ["notification.notification", "notification", "notification"],
  ["notification.notifications", "notifications", "notifications"],
  ["notification.mark_all_as_read", "Mark all as read", "Marquer tout comme lu"],
  ["notification.unread", "unread", "non lu"],
  ["notification.all", "all", "tout"],
  ["notification.deleted", "deleted", "supprimée"],
  ["notification.no_notification", "No notification", "Aucune notification"],
  ["notification.read_all", "Read all", "Tout lire"],
  ["notification.delete_all", "Delete all", "Tout supprimer"],
  ["notification.see", "See", "Voir"],
  ["notification.make_as_read", "Mark as read", "Marquer comme lu"],
  // Update failures in plain words (the updater's own texts go to the log) and the release's date.
  [
    "update.check_failed",
    "Could not check for updates: the update service did not answer correctly. Try again later.",
    "Impossible de vérifier les mises à jour : le service de mise à jour n'a pas répondu correctement. Réessayez plus tard.",
  ],
  [
    "update.install_failed",
    "The update could not be installed: it did not download completely or failed its safety check. Your current version is unchanged.",
    "La mise à jour n'a pas pu être installée : elle n'a pas été téléchargée entièrement ou n'a pas passé le contrôle de sécurité. Votre version actuelle est inchangée.",
  ],
  ["update.released_on", "Released on {{date}}", "Publiée le {{date}}"],
  ["marks_io.group", "Marks file", "Fichier des marques"],
  ["marks_io.export", "Export marks", "Exporter les marques"],
  ["marks_io.export_markdown", "Export as Markdown", "Exporter en Markdown"],
  ["marks_io.import", "Import marks", "Importer des marques"],
  [
    "marks_io.exported",
    "{{count}} marks saved to Downloads/{{path}}.",
    "{{count}} marques enregistrées dans Téléchargements/{{path}}.",
  ],
  [
    "marks_io.exported_markdown",
    "Your marks were saved to Downloads/{{path}}.",
    "Vos marques ont été enregistrées dans Téléchargements/{{path}}.",
  ],
  [
    "marks_io.imported",
    "{{added}} marks imported, {{skipped}} already there.",
    "{{added}} marques importées, {{skipped}} déjà présentes.",
  ],
  [
    "marks_io.not_json",
    "This file cannot be read as a marks file.",
    "Ce fichier ne peut pas être lu comme un fichier de marques.",
  ],
  [
    "marks_io.not_marks",
    "This file is not a marks file from this program.",
    "Ce fichier n’est pas un fichier de marques de ce programme.",
  ],
  [
    "marks_io.newer_version",
    "This marks file comes from a newer version of the program. Update the program to import it.",
    "Ce fichier de marques vient d’une version plus récente du programme. Mettez le programme à jour pour l’importer.",
  ],
  [
    "marks_io.export_failed",
    "The marks could not be saved.",
    "Les marques n’ont pas pu être enregistrées.",
  ],
  [
    "marks_io.import_failed",
    "The marks could not be imported.",
    "Les marques n’ont pas pu être importées.",
  ],
  ["marks_io.verse", "v.{{number}}", "v.{{number}}"],
  ["marks_io.unplaced", "not found in the current text", "introuvable dans le texte actuel"],
  ["marks_io.bookmark", "Bookmark", "Signet"],
  [
    "marks_io.pdf_with_marks",
    "PDF with my highlights and notes",
    "PDF avec mes surlignages et notes",
  ],
  ["marks_io.pdf_note", "Note", "Note"],
  // The reader's own marks: the bar over chosen words, a mark's dialog, the panel of marks.
  ["marks.bar", "Mark the chosen words", "Marquer les mots choisis"],
  ["marks.highlight", "Highlight", "Surligner"],
  ["marks.highlight_in", "Highlight in {{colour}}", "Surligner en {{colour}}"],
  ["marks.colour_yellow", "yellow", "jaune"],
  ["marks.colour_green", "green", "vert"],
  ["marks.colour_blue", "blue", "bleu"],
  ["marks.colour_pink", "pink", "rose"],
  ["marks.note", "Note", "Note"],
  ["marks.note_text", "Your note", "Votre note"],
  ["marks.bookmark", "Bookmark", "Signet"],
  ["marks.bookmarked", "Bookmarked verse", "Verset marqué d'un signet"],
  ["marks.copy", "Copy with its reference", "Copier avec la référence"],
  ["marks.save", "Save", "Enregistrer"],
  ["marks.delete", "Delete", "Supprimer"],
  ["marks.delete_question", "Delete?", "Supprimer ?"],
  ["marks.deleted", "Mark deleted.", "Marque supprimée."],
  ["marks.undo", "Undo", "Annuler"],
  ["marks.save_failed", "The mark could not be saved.", "La marque n'a pas pu être enregistrée."],
  ["marks.panel", "Highlights, notes and bookmarks", "Surlignages, notes et signets"],
  ["marks.filter_language", "Language", "Langue"],
  ["marks.filter_sermon", "Sermon number", "N° de prédication"],
  ["marks.filter_colour", "Colour", "Couleur"],
  ["marks.filter_text", "Search the marks", "Chercher dans les marques"],
  ["marks.all_marks", "All marks", "Toutes les marques"],
  ["marks.unplaced", "Not found in the current text", "Introuvable dans le texte actuel"],
  [
    "marks.other_language",
    "Choose this language to open it.",
    "Choisissez cette langue pour l'ouvrir.",
  ],
  [
    "marks.none_yet",
    "No marks yet: select words in a sermon to highlight them or add a note.",
    "Aucune marque pour l'instant : sélectionnez des mots d'une prédication pour les surligner ou y ajouter une note.",
  ],
  ["marks.none_found", "No mark matches.", "Aucune marque ne correspond."],
  // Told once when the user's own store could not be read and a new one was started.
  [
    "user_store.moved_aside",
    "Your saved reading places, history and notes could not be read. They were kept aside, unchanged, in the file {{file}}, and a new record was started.",
    "Vos positions de lecture, votre historique et vos notes enregistrés n'ont pas pu être lus. Ils ont été mis de côté, intacts, dans le fichier {{file}}, et un nouvel enregistrement a commencé.",
  ],
  ["parallel.second_language", "Second language", "Deuxième langue"],
  ["parallel.single_language", "One language", "Une seule langue"],
  ["parallel.preview", "Preview: {{label}}", "Aperçu : {{label}}"],
  ["parallel.open", "Open", "Ouvrir"],
  [
    "parallel.missing_sermon",
    "Sermon {{sermon}} does not exist.",
    "La prédication {{sermon}} n'existe pas.",
  ],
  [
    "parallel.missing_verse",
    "Sermon {{sermon}} has no verse {{verse}}.",
    "La prédication {{sermon}} n'a pas de verset {{verse}}.",
  ],
  [
    "parallel.missing_here",
    "This sermon does not exist in this language.",
    "Cette prédication n'existe pas dans cette langue.",
  ],
  ["search.exact_accents", "Exact accents", "Accents exacts"],
  ["search.hits", "Verses found: {{count}}", "Versets trouvés : {{count}}"],
  // The player's steps, speed and sleep timer: names read out for its buttons, and the choices.
  ["player_more.back_30", "Back 30 seconds", "Reculer de 30 secondes"],
  ["player_more.back_10", "Back 10 seconds", "Reculer de 10 secondes"],
  ["player_more.forward_10", "Forward 10 seconds", "Avancer de 10 secondes"],
  ["player_more.forward_30", "Forward 30 seconds", "Avancer de 30 secondes"],
  ["player_more.speed_current", "Playback speed: {{speed}}", "Vitesse de lecture : {{speed}}"],
  ["player_more.sleep_current", "Sleep timer: {{choice}}", "Minuterie de sommeil : {{choice}}"],
  [
    "player_more.sleep_left",
    "Sleep timer: {{choice}}, {{minutes}} min left",
    "Minuterie de sommeil : {{choice}}, encore {{minutes}} min",
  ],
  ["player_more.sleep_off", "Off", "Désactivée"],
  ["player_more.sleep_15", "15 minutes", "15 minutes"],
  ["player_more.sleep_30", "30 minutes", "30 minutes"],
  ["player_more.sleep_60", "1 hour", "1 heure"],
  ["player_more.sleep_end", "End of track", "Fin de la piste"],
  // Where the reader was, the history's buttons and the navigator's read marks.
  [
    "reading.continue",
    "Continue: Tl.{{sermon}}, verse {{verse}}",
    "Reprendre : Tl.{{sermon}}, verset {{verse}}",
  ],
  ["reading.back", "Go back", "Revenir en arrière"],
  ["reading.forward", "Go forward", "Aller en avant"],
  ["reading.read", "Read to the end", "Lu jusqu'à la fin"],
  ["reading.heard", "Heard to the end", "Écouté jusqu'à la fin"],
  ["reading.mark_unread", "Mark as unread", "Marquer comme non lu"],
];

const GROUP_SIZES = {
  home: 28,
  button: 50,
  table: 26,
  download: 10,
  text: 2,
  alert: 2,
  notification: 11,
  update: 3,
  failure: 9,
  marks_io: 17,
  marks: 28,
  user_store: 1,
  parallel: 7,
  search: 2,
  player_more: 12,
  reading: 6,
};

function placeholders(text: string): string[] {
  return [...text.matchAll(/{{\s*[^}]*}}|\$t\([^)]*\)/g)].map((m) => m[0]).sort();
}

describe("catalogues", () => {
  const english = flatten(load("en"));

  it("are exactly the nineteen files", () => {
    const files = readdirSync(folder).filter((name) => name.endsWith(".json"));
    expect(files.sort()).toEqual(CODES.map((code) => `${code}.json`).sort());
  });

  it("English has 214 keys in sixteen groups of the expected sizes", () => {
    const catalogue = load("en");
    expect(
      Object.fromEntries(Object.entries(catalogue).map(([g, e]) => [g, Object.keys(e).length])),
    ).toEqual(GROUP_SIZES);
    expect(english.size).toBe(214);
  });

  it.each(CODES)("%s has exactly the English keys, each with a non-empty plain text", (code) => {
    const texts = flatten(load(code));
    expect([...texts.keys()].sort()).toEqual([...english.keys()].sort());
    for (const [key, text] of texts) {
      expect(typeof text, key).toBe("string");
      expect((text as string).trim(), key).not.toBe("");
      expect(text, key).toBe((text as string).trim());
      // Texts are shown as they stand: markup would appear literally.
      expect(text, key).not.toMatch(/<[a-z/!]/i);
      expect(placeholders(text as string), key).toEqual(placeholders(english.get(key) as string));
    }
  });

  it.each([
    ["en", 1],
    ["fr", 2],
  ] as const)("%s reads exactly as the product's texts", (code, column) => {
    const texts = flatten(load(code));
    expect(EXPECTED).toHaveLength(214);
    for (const row of EXPECTED) expect(texts.get(row[0]), row[0]).toBe(row[column]);
  });

  // Reviewed word choices: a recording rather than a song, states rather than commands, the
  // player's position rather than a place; and the Control key as German keyboards print it.
  it.each([
    ["ja", "button.repeat_one", "リピート: この音声"],
    ["zh", "button.repeat_one", "重复：当前音频"],
    ["pl", "button.repeat_one", "Powtarzanie: to nagranie"],
    ["ro", "button.repeat_one", "Repetare: această înregistrare"],
    ["nl", "button.repeat_one", "Herhalen: deze opname"],
    ["ta", "button.repeat_none", "மீண்டும் இயக்கு: முடக்கப்பட்டது"],
    ["es", "button.repeat_none", "Repetir: desactivado"],
    ["it", "button.repeat_none", "Ripeti: disattivato"],
    ["pt", "button.repeat_none", "Repetir: desativado"],
    ["ar", "button.repeat_none", "التكرار: غير مفعّل"],
    ["ru", "button.repeat_none", "Повтор: выключен"],
    ["hi", "button.seek", "प्लेबैक स्थिति"],
    ["ta", "button.seek", "இயக்க நிலை"],
    ["tr", "button.seek", "Oynatma konumu"],
    ["de", "text.ctrl_key", "Strg"],
  ] as const)("%s %s reads %s", (code, key, text) => {
    expect(flatten(load(code)).get(key)).toBe(text);
  });

  it.each(CODES.filter((code) => code !== "en" && code !== "fr"))(
    "%s is translated: its titles differ from English and French",
    (code) => {
      const texts = flatten(load(code));
      for (const key of [
        "home.title",
        "home.second_image_title",
        "home.image_message",
        "button.confirm_action",
        "button.delete_language",
        "button.skip_to_content",
      ]) {
        expect(texts.get(key), key).not.toBe(english.get(key));
        expect(texts.get(key), key).not.toBe(flatten(load("fr")).get(key));
      }
    },
  );
});
