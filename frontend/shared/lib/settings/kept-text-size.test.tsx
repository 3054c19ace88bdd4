// The text size kept across runs, through the bridge double's real SQLite file.
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { installNodeTransport } from "../bridge/testing/test-bridge";
import { settingGet, settingSet } from "../user-store/client";
import { KeptTextSize, TEXT_SIZE_SETTING } from "./kept-text-size";
import { TextSizeProvider, useTextSize } from "./text-size";

const bridge = installNodeTransport();
afterEach(cleanup);

function Size() {
  const { textSize, setTextSize } = useTextSize();
  return (
    <input
      type="range"
      min={16}
      max={60}
      aria-label="size"
      value={textSize}
      onChange={(event) => setTextSize(Number(event.target.value))}
    />
  );
}

function run() {
  return render(
    <TextSizeProvider>
      <KeptTextSize />
      <Size />
    </TextSizeProvider>,
  );
}
const slider = () => screen.getByRole<HTMLInputElement>("slider", { name: "size" });
const shown = () => slider().value;
const slide = (size: number) => fireEvent.change(slider(), { target: { value: String(size) } });

describe("the kept text size", () => {
  it("is taken at the next start after it was changed", async () => {
    const first = run();
    await waitFor(() => expect(bridge().callsOf("plugin:user|setting_get")).toHaveLength(1));
    slide(30);
    slide(42);
    await waitFor(async () => expect(await settingGet(TEXT_SIZE_SETTING)).toBe(42));
    // Written once the slider stopped, not at every step.
    expect(bridge().callsOf("plugin:user|setting_set")).toHaveLength(1);
    first.unmount();
    bridge().userStore.close();

    run();
    await waitFor(() => expect(shown()).toBe("42"));
    await new Promise((resolve) => setTimeout(resolve, 400));
    // What was read is not written back.
    expect(bridge().callsOf("plugin:user|setting_set")).toHaveLength(1);
  });

  it.each<[unknown, string]>([
    [null, "16"],
    [15, "16"],
    [61, "16"],
    [24.5, "16"],
    ["30", "16"],
    [60, "60"],
  ])("starts from a kept %j as %s", async (kept, size) => {
    if (kept !== null) await settingSet(TEXT_SIZE_SETTING, kept as number);
    run();
    await waitFor(() => expect(bridge().callsOf("plugin:user|setting_get")).toHaveLength(1));
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(shown()).toBe(size);
  });
});
