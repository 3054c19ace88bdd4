/** The page sizes both pagination bars offer, in this order. */
export const PAGE_SIZES = [10, 20, 30, 40, 50, 100, 150, 200, 500, 1000, 2000, 5000] as const;

export const DEFAULT_PAGE_SIZE = 10;
