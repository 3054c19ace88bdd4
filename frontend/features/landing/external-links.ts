import { settings } from "../../shared/lib/settings/app-settings";

/** The web site's download page; always the English one, whatever the interface language. */
export function downloadPageAddress(): string {
  return `${settings().website.replace(/\/+$/, "")}/en-en/download`;
}
