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

/**
 * Shows stored or received HTML as formatting markup only, in the direction its own text takes
 * (Arabic and Persian right to left in a left-to-right page) unless `dir` is given.
 */
export function SafeHtml({ html, as = "div", dir = "auto", ...rest }: SafeHtmlProps) {
  const clean = useMemo(() => sanitizeHtml(html), [html]);
  return createElement(as, { ...rest, dir, dangerouslySetInnerHTML: { __html: clean } });
}
