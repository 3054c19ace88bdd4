import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { testI18n } from "../../lib/testing/test-i18n";
import { MessageDialog } from "./message-dialog";

beforeAll(async () => {
  await testI18n();
});

afterEach(cleanup);

function Harness() {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        choose language
      </button>
      <MessageDialog
        open={open}
        onClose={() => setOpen(false)}
        title="You must download the language first!"
        message="Deutsch"
      />
    </>
  );
}

describe("MessageDialog", () => {
  it.each([
    [
      "Close",
      (user: ReturnType<typeof userEvent.setup>) =>
        user.click(screen.getByRole("button", { name: "Close" })),
    ],
    ["Escape", (user: ReturnType<typeof userEvent.setup>) => user.keyboard("{Escape}")],
  ])(
    "is named by its title, takes focus, and on %s closes and gives focus back",
    async (_, close) => {
      render(<Harness />);
      const user = userEvent.setup();
      const opener = screen.getByRole("button", { name: "choose language" });
      await user.click(opener);

      const dialog = screen.getByRole("dialog", { name: "You must download the language first!" });
      expect(dialog.textContent).toContain("Deutsch");
      expect(dialog.contains(document.activeElement)).toBe(true);

      await close(user);
      expect(screen.queryByRole("dialog")).toBeNull();
      await new Promise((resolve) => setTimeout(resolve, 0));
      expect(document.activeElement).toBe(opener);
    },
  );
});
