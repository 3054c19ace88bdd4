// An order from a caller, accepted only for a known column of the table and ASC or DESC: both
// are placed into SQL text.
import { checkedDirection, type Order } from "../data/pagination";
import { checkedColumn } from "../data/table-columns";

export function checkedOrder(
  table: string,
  order: Order | undefined,
  extraColumns: readonly string[] = [],
): Order | undefined {
  if (!order) return undefined;
  const column = extraColumns.includes(order.column)
    ? order.column
    : checkedColumn(table, order.column);
  return { column, direction: checkedDirection(order.direction) };
}

/** The table a list function reads, refusing any other name. */
export function expectTable(given: string, expected: string): void {
  if (given !== expected) throw new Error(`Unexpected table ${given}: expected ${expected}`);
}
