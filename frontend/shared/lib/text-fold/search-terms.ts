// What the user typed, as the terms a search must find: text in double quotes is one term, spaces
// kept; the rest is split at white space into words. A quote left open runs to the end.

export function searchTerms(typed: string): string[] {
  const terms: string[] = [];
  const words = (text: string) => terms.push(...text.split(/\s+/u).filter((w) => w !== ""));
  let rest = typed;
  for (let open = rest.indexOf('"'); open >= 0; open = rest.indexOf('"')) {
    words(rest.slice(0, open));
    const close = rest.indexOf('"', open + 1);
    const phrase = close < 0 ? rest.slice(open + 1) : rest.slice(open + 1, close);
    if (phrase.trim() !== "") terms.push(phrase);
    rest = close < 0 ? "" : rest.slice(close + 1);
  }
  words(rest);
  return [...new Set(terms)];
}
