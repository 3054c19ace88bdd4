import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { PageLoader } from "./page-loader";

afterEach(cleanup);

describe("page-loader", () => {
  it.each([
    ["while the query runs", "Loading, please wait..."],
    ["after the query failed", "is not available at the moment"],
  ])("keeps the skeleton and shows the caller's message %s", (_, message) => {
    render(
      <PageLoader loadMessage={message} isLoading>
        <p>rows</p>
      </PageLoader>,
    );
    const status = screen.getByRole("status");
    expect(status.textContent).toBe(message);
    // A title bar, a subtitle bar and eight pairs of line bars.
    expect(status.querySelectorAll(".animate-pulse div[class*='h-']")).toHaveLength(18);
    expect(screen.queryByText("rows")).toBeNull();
  });

  it("shows the content once loaded", () => {
    render(
      <PageLoader loadMessage="Loading, please wait..." isLoading={false}>
        <p>rows</p>
      </PageLoader>,
    );
    expect(screen.getByText("rows")).toBeTruthy();
    expect(screen.queryByRole("status")).toBeNull();
    expect(screen.queryByText("Loading, please wait...")).toBeNull();
  });
});
