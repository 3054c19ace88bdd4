import { createElement, useMemo, type HTMLAttributes } from "react";
import { sanitizeHtml } from "./sanitize";

export interface SafeHtmlProps extends Omit<
  HTMLAttributes<HTMLElement>,
  "children" | "dangerouslySetInnerHTML"
> {
  html: string;
  /** The element that holds the markup; a div unless given. */
  as?: "div" | "span" | "p" | "section" | "article";
}

/** Shows stored or received HTML as formatting markup only. */
export function SafeHtml({ html, as = "div", ...rest }: SafeHtmlProps) {
  const clean = useMemo(() => sanitizeHtml(html), [html]);
  return createElement(as, { ...rest, dangerouslySetInnerHTML: { __html: clean } });
}
