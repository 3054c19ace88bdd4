/** The name shown for the movement's web site: its address without scheme, "www." or a path. */
export function siteNameOf(address: string): string {
  try {
    return new URL(address).hostname.replace(/^www\./, "");
  } catch {
    return address;
  }
}
