import { transport } from "./transport";

const openableLink = /^(?:https?:\/\/|mailto:|tel:)/i;

/**
 * Opens an outside address in the desktop's default application through the host. If the host
 * cannot, the address opens in a new web-view window instead, but only for web, mail and phone
 * addresses, so a stray `javascript:` or `file:` link never runs inside the application.
 */
export async function openLink(url: string): Promise<void> {
  try {
    await transport().call("plugin:shell|open", { path: url });
  } catch (error) {
    console.error("Erreur lors de l'ouverture du lien:", error);
    if (openableLink.test(url)) window.open(url, "_blank", "noopener");
  }
}
