import { createRoot, type Root } from "react-dom/client";

const mountedMark = "data-mounted";

/**
 * Creates the rendering root in `container` and renders into it, unless something already did:
 * a second evaluation of the entry script must never mount the application twice. React renders
 * later, so the container is marked at once rather than judged by its content alone.
 */
export function mountOnce(container: HTMLElement | null, render: (root: Root) => void): boolean {
  if (!container) throw new Error("The page has no #root element to render into.");
  const hasContent = container.children.length > 0 || (container.textContent ?? "").trim() !== "";
  if (hasContent || container.hasAttribute(mountedMark)) return false;
  container.setAttribute(mountedMark, "");
  render(createRoot(container));
  return true;
}
