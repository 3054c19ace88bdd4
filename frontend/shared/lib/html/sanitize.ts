import DOMPurify, { type DOMPurify as Purifier } from "dompurify";
import { formattingStyle } from "./formatting-style";

// Formatting markup only: everything else (scripts, frames, forms, media, style sheets) is dropped.
const allowedTags = (
  "a abbr b blockquote br caption cite code del div em h1 h2 h3 h4 h5 h6 hr i ins li mark ol p " +
  "pre q s small span strong sub sup table tbody td tfoot th thead tr u ul"
).split(" ");

// No `class`: the application's own style sheet must not lend content its layout.
const allowedAttributes = "href title style dir lang colspan rowspan align".split(" ");

// Plain-value attributes. DOMPurify holds every attribute it does not know to carry no address
// to the address rule below, which would drop a right-to-left paragraph's `dir`.
const plainValueAttributes = "dir lang colspan rowspan align".split(" ");

// Links may lead to web pages, mail and phone numbers, or within the fragment.
const safeUri = /^(?:(?:https?|mailto|tel):|#)/i;

let purifier: Purifier | undefined;

function instance(): Purifier {
  if (purifier) return purifier;
  // An instance of our own, so hooks added here never touch other users of DOMPurify.
  const own = DOMPurify(window);
  own.addHook("uponSanitizeAttribute", (_node, data) => {
    if (data.attrName !== "style") return;
    // Inline styles keep only text formatting (colours, emphasis, alignment).
    data.attrValue = formattingStyle(data.attrValue);
    if (data.attrValue === "") data.keepAttr = false;
  });
  // Set once: passed with each call, the settings would be parsed again for every fragment
  // (a sermon sanitises each of its verses).
  own.setConfig({
    ALLOWED_TAGS: allowedTags,
    ALLOWED_ATTR: allowedAttributes,
    ALLOWED_URI_REGEXP: safeUri,
    ADD_URI_SAFE_ATTR: plainValueAttributes,
    ALLOW_DATA_ATTR: false,
    ALLOW_UNKNOWN_PROTOCOLS: false,
  });
  purifier = own;
  return own;
}

/** Stored or received HTML reduced to formatting markup, safe to put into the page. */
export function sanitizeHtml(html: string): string {
  return instance().sanitize(html);
}
