// Apart from the source lookup, so that the player can let go of a copy without loading it.

/** Lets go of an in-memory copy made by `keptCopyAddress`; other addresses need nothing. */
export function releaseSource(url: string): void {
  if (url.startsWith("blob:")) URL.revokeObjectURL(url);
}
