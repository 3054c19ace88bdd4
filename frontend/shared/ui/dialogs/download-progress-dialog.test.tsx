import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { testI18n } from "../../lib/testing/test-i18n";
import { DownloadProgressDialog, type DownloadProgress } from "./download-progress-dialog";

beforeAll(async () => {
  await testI18n();
});

afterEach(cleanup);

const title = "Language is being downloaded, please wait.";
const complete = "Download complete! Please close the window!";

function Harness({
  progress,
  variant,
  failure,
}: {
  progress: DownloadProgress;
  variant?: "appLoad";
  failure?: string;
}) {
  const [open, setOpen] = useState(true);
  const [cancelled, setCancelled] = useState(false);
  return (
    <>
      <p>{cancelled ? "cancelled" : "running"}</p>
      <DownloadProgressDialog
        open={open}
        onClose={() => setOpen(false)}
        title={title}
        progress={progress}
        onCancel={() => setCancelled(true)}
        variant={variant}
        failure={failure}
      />
    </>
  );
}

describe("DownloadProgressDialog", () => {
  it("shows the title, the bar and the sizes while the download runs", () => {
    render(<Harness progress={{ percent: 42, downloadSize: 12.5, totalSize: 30 }} />);
    const dialog = screen.getByRole("dialog", { name: title });
    expect(screen.getByRole("progressbar").getAttribute("aria-valuenow")).toBe("42");
    expect(dialog.textContent).toContain("42%");
    expect(dialog.textContent).toContain("12.5M / 30M");
  });

  it("leaves the sizes out while the total is unknown", () => {
    render(<Harness progress={{ percent: 0, downloadSize: 0, totalSize: 0 }} />);
    expect(screen.getByRole("dialog").textContent).not.toContain("M /");
  });

  it("cancels and closes from the delete icon before the end", async () => {
    render(<Harness progress={{ percent: 10, downloadSize: 1, totalSize: 10 }} />);
    await userEvent.setup().click(screen.getByRole("button", { name: "Cancel" }));
    expect(screen.getByText("cancelled")).toBeTruthy();
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("closes without cancelling: the download goes on", async () => {
    render(<Harness progress={{ percent: 10, downloadSize: 1, totalSize: 10 }} />);
    await userEvent.setup().click(screen.getByRole("button", { name: "Close" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.getByText("running")).toBeTruthy();
  });

  it("at 100 % says the download is complete and no longer cancels", async () => {
    render(<Harness progress={{ percent: 100, downloadSize: 30, totalSize: 30 }} />);
    expect(screen.getByRole("dialog", { name: complete })).toBeTruthy();
    const cancel = screen.getByRole("button", { name: "Cancel" }) as HTMLButtonElement;
    expect(cancel.disabled).toBe(true);
    await userEvent.setup().click(cancel);
    expect(screen.getByText("running")).toBeTruthy();
  });

  it("in the appLoad variant has no cancel icon and cannot be left before the end", async () => {
    const { rerender } = render(
      <Harness variant="appLoad" progress={{ percent: 60, downloadSize: 6, totalSize: 10 }} />,
    );
    expect(screen.queryByRole("button")).toBeNull();
    await userEvent.setup().keyboard("{Escape}");
    expect(screen.getByRole("dialog", { name: title })).toBeTruthy();

    rerender(
      <Harness variant="appLoad" progress={{ percent: 100, downloadSize: 10, totalSize: 10 }} />,
    );
    expect(screen.queryByRole("button", { name: "Cancel" })).toBeNull();
    await userEvent.setup().click(screen.getByRole("button", { name: "Close" }));
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("names the dialog in the current language", async () => {
    const i18n = await testI18n();
    await i18n.changeLanguage("fr");
    try {
      render(<Harness progress={{ percent: 100, downloadSize: 1, totalSize: 1 }} />);
      expect(
        screen.getByRole("dialog", { name: "Téléchargement terminé! Veuillez fermer la fenêtre!" }),
      ).toBeTruthy();
      expect(screen.getByRole("button", { name: "Fermer" })).toBeTruthy();
    } finally {
      await i18n.changeLanguage("en");
    }
  });

  it.each([[undefined], ["appLoad" as const]])(
    "once failed (%s) says so in place of the title, no longer cancels, and closes",
    async (variant) => {
      const failure = "The recording could not be downloaded.";
      render(
        <Harness
          variant={variant}
          failure={failure}
          progress={{ percent: 0, downloadSize: 0, totalSize: 0 }}
        />,
      );
      expect(screen.getByRole("dialog", { name: failure })).toBeTruthy();
      const cancel = screen.queryByRole("button", { name: "Cancel" }) as HTMLButtonElement | null;
      if (cancel) expect(cancel.disabled).toBe(true);
      await userEvent.setup().click(screen.getByRole("button", { name: "Close" }));
      expect(screen.queryByRole("dialog")).toBeNull();
      expect(screen.getByText("running")).toBeTruthy();
    },
  );
});
