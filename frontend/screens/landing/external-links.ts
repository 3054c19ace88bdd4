import { settings } from "../../core/settings";

/** The web site's download page; always the English one, whatever the interface language. */
export function downloadPageAddress(): string {
  return `${settings().website.replace(/\/+$/, "")}/en-en/download`;
}
