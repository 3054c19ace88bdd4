// The verses a concordance tag names: "[Tl.12v3-5, 7]" names verses 3, 4, 5 and 7 of sermon 12.

// A range wider than this is read as its first verse only: a typing slip must not list thousands.
const WIDEST_RANGE = 50;

/** The verse numbers in a tag's list, in order, each once; [] when the tag names none. */
export function referencedVerses(label: string): number[] {
  const list = /v([\d,\-\s]+)\]/.exec(label)?.[1] ?? "";
  const numbers: number[] = [];
  for (const part of list.replace(/\s/g, "").split(",")) {
    const [from, to] = part.split("-").map((n) => Number.parseInt(n, 10));
    if (from === undefined || Number.isNaN(from)) continue;
    const last = to !== undefined && !Number.isNaN(to) && to >= from ? to : from;
    const end = last - from > WIDEST_RANGE ? from : last;
    for (let n = from; n <= end; n += 1) if (!numbers.includes(n)) numbers.push(n);
  }
  return numbers;
}
