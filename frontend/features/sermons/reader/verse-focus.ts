// A verse opened from the verse search takes the focus once the reader shows it, so the keyboard
// and a screen reader carry on from the verse rather than from the page itself. The reader may
// show it at once (the same sermon) or only once the sermon has loaded.

interface Wanted {
  sermon: string;
  verse: string;
}

let wanted: Wanted | undefined;

/** Asks for verse `verse` of sermon `sermon` to take the focus when it is shown. */
export function requestVerseFocus(sermon: string, verse: string): void {
  wanted = { sermon, verse };
}

/** Whether a verse waits for the focus. */
export function verseFocusWanted(): boolean {
  return wanted !== undefined;
}

/** Gives the focus to the verse asked for when the reader shows it now. */
export function focusWantedVerse(): void {
  if (!wanted) return;
  // Compared as values rather than spliced into a selector: they come from the content.
  const { sermon, verse } = wanted;
  const block = [...document.querySelectorAll<HTMLElement>("[data-sermon]")]
    .filter((section) => section.dataset.sermon === sermon)
    .flatMap((section) => [...section.querySelectorAll<HTMLElement>("[data-verse]")])
    .find((element) => element.dataset.verse === verse);
  if (!block) return;
  wanted = undefined;
  // The reader scrolls it to the middle itself.
  block.focus({ preventScroll: true });
}
