// The rules of the reader's history, as plain values: a visit adds a step after the current one
// (dropping the steps ahead), back and forward move within the steps, the oldest fall off past the
// limit. Steps of another language are passed over: the reader only moves within its language.

// A type rather than an interface: the store takes any JSON object as a step.
export type Step = {
  lang: string;
  sermon: number;
  verse: number;
};

export interface History {
  steps: Step[];
  /** The current step; -1 while there is none. */
  index: number;
}

export const HISTORY_LIMIT = 200;

export const EMPTY_HISTORY: History = { steps: [], index: -1 };

function sameStep(a: Step | undefined, b: Step): boolean {
  return a !== undefined && a.lang === b.lang && a.sermon === b.sermon && a.verse === b.verse;
}

/** `step` becomes the current step, unless it is the current one already. */
export function visit(history: History, step: Step): History {
  if (sameStep(history.steps[history.index], step)) return history;
  const steps = [...history.steps.slice(0, history.index + 1), step];
  const dropped = Math.max(0, steps.length - HISTORY_LIMIT);
  return { steps: steps.slice(dropped), index: steps.length - 1 - dropped };
}

/**
 * The current step now stands at `verse` (the reader scrolled): going back to it returns there.
 * Only while the current step is that sermon of that language.
 */
export function moveCurrent(history: History, lang: string, sermon: number, verse: number) {
  const current = history.steps[history.index];
  if (!current || current.lang !== lang || current.sermon !== sermon || current.verse === verse)
    return history;
  const steps = [...history.steps];
  steps[history.index] = { ...current, verse };
  return { steps, index: history.index };
}

/** The nearest step of `lang` before (-1) or after (+1) the current one. */
function neighbour(history: History, lang: string, direction: -1 | 1): number | undefined {
  for (let i = history.index + direction; i >= 0 && i < history.steps.length; i += direction)
    if (history.steps[i]!.lang === lang) return i;
  return undefined;
}

export function canMove(history: History, lang: string, direction: -1 | 1): boolean {
  return neighbour(history, lang, direction) !== undefined;
}

/** The history moved one step back (-1) or forward (+1), or undefined when there is none. */
export function move(history: History, lang: string, direction: -1 | 1): History | undefined {
  const index = neighbour(history, lang, direction);
  return index === undefined ? undefined : { steps: history.steps, index };
}

function isStep(value: unknown): value is Step {
  if (typeof value !== "object" || value === null) return false;
  const { lang, sermon, verse } = value as Record<string, unknown>;
  return (
    typeof lang === "string" &&
    lang !== "" &&
    Number.isInteger(sermon) &&
    Number.isInteger(verse) &&
    (sermon as number) > 0 &&
    (verse as number) >= 0
  );
}

/**
 * The history as stored, checked: steps of another shape are left out (and the index follows
 * the steps it pointed between), an index out of range stands on the last step.
 */
export function storedHistory(stored: { steps: unknown[]; index: number } | null): History {
  if (!stored || !Array.isArray(stored.steps)) return EMPTY_HISTORY;
  const steps: Step[] = [];
  let index = -1;
  stored.steps.forEach((value, i) => {
    if (!isStep(value)) return;
    steps.push({ lang: value.lang, sermon: value.sermon, verse: value.verse });
    if (i <= stored.index) index = steps.length - 1;
  });
  if (!Number.isInteger(stored.index) || stored.index >= stored.steps.length)
    index = steps.length - 1;
  return { steps, index };
}
