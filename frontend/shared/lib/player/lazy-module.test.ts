// @vitest-environment node
// Loaded once and then used in the caller's own task; a failed load is tried again.
import { describe, expect, it, vi } from "vitest";
import { lazyModule, withModule } from "./lazy-module";

describe("lazyModule", () => {
  it("loads once, then hands the module over without waiting", async () => {
    const importer = vi.fn(() => Promise.resolve({ answer: 42 }));
    const lazy = lazyModule(importer);
    expect(lazy.loaded()).toBeUndefined();
    const [a, b] = await Promise.all([lazy.load(), lazy.load()]);
    expect(a).toBe(b);
    expect(importer).toHaveBeenCalledTimes(1);

    let ran = false;
    void withModule(lazy, (m) => {
      ran = m.answer === 42;
      return Promise.resolve();
    });
    expect(ran).toBe(true);
  });

  it("tries a failed load again at the next use", async () => {
    const importer = vi
      .fn<() => Promise<{ answer: number }>>()
      .mockRejectedValueOnce(new Error("chunk missing"))
      .mockResolvedValueOnce({ answer: 1 });
    const lazy = lazyModule(importer);
    await expect(withModule(lazy, (m) => Promise.resolve(m.answer))).rejects.toThrow(
      "chunk missing",
    );
    expect(lazy.loaded()).toBeUndefined();
    await expect(withModule(lazy, (m) => Promise.resolve(m.answer))).resolves.toBe(1);
    expect(importer).toHaveBeenCalledTimes(2);
  });
});
