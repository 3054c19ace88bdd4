// Singular of a table name, as relation keys and attached fields are named.
export function singular(table: string): string {
  if (table.endsWith("ies")) return `${table.slice(0, -3)}y`;
  return table.slice(0, -1);
}
