// The shared download history: two copies of the program writing one real SQLite file, each
// through its own connection, as two programs on one home do.
import { afterEach, describe, expect, it } from "vitest";
import { NodeTransport } from "../bridge/testing/node-transport";
import { installNodeTransport } from "../bridge/testing/test-bridge";
import {
  failInterruptedDownloads,
  HISTORY_KEY,
  pullSharedHistory,
  readHistory,
  removeHistoryEntries,
  shareHistory,
  unshareHistory,
  upsertHistoryEntry,
  type DownloadRecord,
} from "./download-history";
import { openHistoryStore } from "./history-store";

const transport = installNodeTransport();
const others: NodeTransport[] = [];

/** Another copy of the program on the same home: its own connection to the same files. */
function otherCopy(): NodeTransport {
  const other = new NodeTransport(transport().root);
  others.push(other);
  return other;
}

afterEach(() => {
  unshareHistory();
  localStorage.clear();
  for (const other of others.splice(0)) other.dispose();
});

const record = (fileName: string, modelId: number, status = "completed"): DownloadRecord => ({
  fileName,
  fileOriginalName: fileName,
  url: `https://media.example/${fileName}.mp3`,
  lng: "fr-fr",
  folder: "Sermons",
  progress: status === "completed" ? 100 : 10,
  downloadedSize: 1,
  totalSize: 1,
  status: status as DownloadRecord["status"],
  modelId,
});

const names = (records: readonly DownloadRecord[]) => records.map((r) => r.fileName);

describe("the shared history file", () => {
  it("keeps every record two writers write, interleaved and at once", async () => {
    const { store: a, created } = await openHistoryStore(transport());
    expect(created).toBe(true);
    const { store: b, created: again } = await openHistoryStore(otherCopy());
    expect(again).toBe(false);

    await a.upsert(record("a1", 1, "downloading"));
    await b.upsert(record("b1", 2));
    await a.upsert(record("a1", 1)); // its download ended: the same record, in its place
    await Promise.all([
      ...Array.from({ length: 40 }, (_, i) => a.upsert(record(`a-${i}`, 100 + i))),
      ...Array.from({ length: 40 }, (_, i) => b.upsert(record(`b-${i}`, 200 + i))),
    ]);
    await b.removeModel(100);

    for (const store of [a, b]) {
      const all = await store.all();
      expect(all).toHaveLength(81);
      expect(names(all).slice(0, 2)).toEqual(["a1", "b1"]);
      expect(all[0]?.status).toBe("completed");
      expect(names(all)).not.toContain("a-0");
      expect(names(all).filter((n) => n.startsWith("b-"))).toHaveLength(40);
    }
  });

  it("shows here the records another copy writes, and never takes back a list over a change made meanwhile", async () => {
    await shareHistory();
    upsertHistoryEntry(record("mine", 1));
    const { store: other } = await openHistoryStore(otherCopy());
    await other.upsert(record("theirs", 2));

    await pullSharedHistory();
    expect(names(readHistory())).toEqual(["mine", "theirs"]);

    // A change while a read of the file is under way wins over what that read brings.
    const pulling = pullSharedHistory();
    removeHistoryEntries(1);
    await pulling;
    expect(names(readHistory())).toEqual(["theirs"]);
    await pullSharedHistory();
    expect(names(readHistory())).toEqual(["theirs"]);
    expect(names(await other.all())).toEqual(["theirs"]);
  });

  it("takes into the file the records of this copy it lacks, at each start", async () => {
    localStorage.setItem(HISTORY_KEY, JSON.stringify([record("old", 1), record("older", 2)]));
    await shareHistory();
    const { store: other } = await openHistoryStore(otherCopy());
    expect(names(await other.all())).toEqual(["old", "older"]);

    // Written here, then the program was killed before the change reached the file.
    unshareHistory();
    upsertHistoryEntry(record("cut short", 3, "downloading"));
    await other.upsert(record("theirs", 4));
    await shareHistory();
    const both = ["old", "older", "theirs", "cut short"];
    expect(names(readHistory())).toEqual(both);
    expect(names(await other.all())).toEqual(both);

    // A start ends this copy's interrupted downloads before it joins the file: the file hears it.
    unshareHistory();
    sessionStorage.clear();
    expect(failInterruptedDownloads()).toBe(1);
    await shareHistory();
    expect((await other.all()).find((r) => r.fileName === "cut short")?.status).toBe("error");
  });
});
