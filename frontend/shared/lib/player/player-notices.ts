// How the player tells the user something (the offline notice). The player lives in the core and
// may not reach up into the screens, so the screens' alert dialog registers itself here.
type Notice = (text: string) => void;

const fallback: Notice = (text) => console.warn(text);
let current: Notice = fallback;

/** Installs the notice shown to the user; returns a function that removes it again. */
export function setPlayerNotice(notice: Notice): () => void {
  current = notice;
  return () => {
    if (current === notice) current = fallback;
  };
}

export function showPlayerNotice(text: string): void {
  current(text);
}
