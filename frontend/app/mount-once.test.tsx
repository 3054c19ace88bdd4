import { act } from "@testing-library/react";
import type { Root } from "react-dom/client";
import { afterEach, describe, expect, it } from "vitest";
import { mountOnce } from "./mount-once";

const roots: Root[] = [];

afterEach(() => {
  act(() => roots.splice(0).forEach((root) => root.unmount()));
  document.body.innerHTML = "";
});

function container(html = ""): HTMLElement {
  document.body.innerHTML = `<div id="root">${html}</div>`;
  return document.getElementById("root") as HTMLElement;
}

describe("mountOnce", () => {
  it("mounts once even when the entry script runs twice before React has rendered", () => {
    const element = container();
    const mounts: string[] = [];
    const mount = (name: string) =>
      mountOnce(element, (root) => {
        roots.push(root);
        mounts.push(name);
        root.render(<p>{name}</p>);
      });
    act(() => {
      expect(mount("first")).toBe(true);
      expect(mount("second")).toBe(false);
    });
    expect(mounts).toEqual(["first"]);
    expect(element.textContent).toBe("first");
  });

  it.each([["<p>already here</p>"], ["text"]])("leaves a root with content (%s) alone", (html) => {
    const element = container(html);
    expect(mountOnce(element, () => undefined)).toBe(false);
    expect(element.innerHTML).toBe(html);
  });

  it("mounts into a root holding only white space", () => {
    expect(mountOnce(container("\n  "), (root) => roots.push(root))).toBe(true);
  });

  it("says so when the page has no root", () => {
    expect(() => mountOnce(null, () => undefined)).toThrow("#root");
  });
});
