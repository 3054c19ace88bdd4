// Whether a verse was asked for outright (typed in the verse field, a verse-search hit, a
// concordance chip, a step of the history). A sermon opened without one returns to where its
// reader left it; one opened with one shows that verse. The request is spent by the reader when
// it shows a sermon at that verse.

let asked: string | undefined;

/** The verse `verse` (as the navigation state holds it) is wanted, whatever was read before. */
export function askForVerse(verse: string): void {
  // An emptied verse field asks for nothing.
  asked = verse.trim() === "" ? undefined : verse;
}

/** Whether `verse` is the verse asked for; a request it answers is spent. */
export function takeVerseRequest(verse: string): boolean {
  if (asked === undefined || asked !== verse) return false;
  asked = undefined;
  return true;
}
