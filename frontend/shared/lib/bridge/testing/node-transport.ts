// A bridge transport for unit tests. It stands in for the host because the web view cannot run
// inside Vitest: real files in a temporary folder (AppData, Download, Audio and Home all under
// it), a real SQLite engine, and the host commands with the host's rules and error texts.
// JSON calls go through a JSON round trip both ways, as they do on the wire.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import type { BaseDirectory } from "../fs";
import type { EventHandler, Transport } from "../transport";
import { fetchBlob, NodeDownloads, openFile, resolveDbInfo } from "./node-commands";
import { NodeFiles } from "./node-files";
import { NodeSql } from "./node-sql";
import { NodeUserStore } from "./node-user-store";

export interface CallRecord {
  cmd: string;
  args: Record<string, unknown>;
}

function values(args: Record<string, unknown>): unknown[] {
  const v = args.values ?? [];
  if (!Array.isArray(v)) throw new Error("missing or mistyped argument: values");
  return v;
}

function rowForm(args: Record<string, unknown>): "objects" | "arrays" {
  const form = args.form ?? "objects";
  if (form !== "objects" && form !== "arrays")
    throw new Error('select: argument "form" must be "objects" or "arrays"');
  return form;
}

function query(args: Record<string, unknown>): string {
  if (typeof args.query !== "string") throw new Error("missing or mistyped argument: query");
  return args.query;
}

export class NodeTransport implements Transport {
  readonly root: string;
  /** Every call in order, for tests that check what reached the host. */
  readonly calls: CallRecord[] = [];
  private readonly files: NodeFiles;
  private readonly sql = new NodeSql();
  private readonly downloads: NodeDownloads;
  /** The user store, in <AppData>/user; close() it to start a new run on the same files. */
  readonly userStore: NodeUserStore;
  private readonly handlers = new Map<string, Set<EventHandler>>();

  constructor(root?: string) {
    this.root = root ?? mkdtempSync(path.join(tmpdir(), "tolmar-bridge-"));
    this.files = new NodeFiles(this.root);
    this.downloads = new NodeDownloads((event, payload) => this.emit(event, payload));
    this.userStore = new NodeUserStore(path.join(this.files.directory("AppData"), "user"));
  }

  /** Absolute path of a base folder, the same as `resolve_directory` answers. */
  directory(base: BaseDirectory): string {
    return this.files.directory(base);
  }

  callsOf(cmd: string): CallRecord[] {
    return this.calls.filter((c) => c.cmd === cmd);
  }

  async call(cmd: string, args: Record<string, unknown>): Promise<unknown> {
    const wireArgs = JSON.parse(JSON.stringify(args)) as Record<string, unknown>;
    this.calls.push({ cmd, args: wireArgs });
    const result = await this.dispatch(cmd, wireArgs);
    if (result instanceof Uint8Array) throw new Error(`${cmd} answers bytes: use callBytes`);
    return result === undefined ? null : JSON.parse(JSON.stringify(result));
  }

  async callBytes(
    cmd: string,
    args: Record<string, unknown>,
    body?: Uint8Array,
  ): Promise<Uint8Array> {
    if (body !== undefined && !(body instanceof Uint8Array)) {
      throw new Error(`${cmd}: the body must be raw bytes`);
    }
    const wireArgs = JSON.parse(JSON.stringify(args)) as Record<string, unknown>;
    this.calls.push({ cmd, args: wireArgs });
    const result = await this.dispatch(cmd, wireArgs, body ? new Uint8Array(body) : undefined);
    if (result instanceof Uint8Array) return result;
    return new TextEncoder().encode(JSON.stringify(result ?? null));
  }

  async listen(event: string, handler: EventHandler): Promise<() => void> {
    let set = this.handlers.get(event);
    if (!set) this.handlers.set(event, (set = new Set()));
    set.add(handler);
    return () => {
      set.delete(handler);
    };
  }

  /** Sends a host event to every listener, as the host does. */
  emit(event: string, payload: unknown): void {
    const copy = JSON.parse(JSON.stringify(payload ?? null)) as unknown;
    for (const handler of [...(this.handlers.get(event) ?? [])]) handler({ payload: copy });
  }

  /** Closes every database and removes the temporary folder. */
  dispose(): void {
    this.sql.closeAll();
    this.userStore.close();
    rmSync(this.root, { recursive: true, force: true });
  }

  private async dispatch(
    cmd: string,
    args: Record<string, unknown>,
    body?: Uint8Array,
  ): Promise<unknown> {
    const [service, op = ""] = cmd.split("|");
    switch (service) {
      case "resolve_db_info":
        return resolveDbInfo(args);
      case "fetch_blob":
        return fetchBlob(args);
      case "open_file":
        return openFile(args);
      case "download_audio":
        return this.downloads.download(args);
      case "download_database":
        return this.downloads.downloadDatabase(args, this.files.directory("AppData"));
      case "cancel_download":
        return this.downloads.cancel(args);
      case "plugin:sql":
        return this.sqlCall(op, args);
      case "plugin:fs":
        return this.files.fs(op, args, body);
      case "plugin:user":
        return this.userStore.call(op, args);
      case "plugin:path":
        return this.files.path(op, args);
      case "plugin:event":
        if (op !== "emit" || typeof args.event !== "string")
          throw new Error(`unknown command: ${cmd}`);
        this.emit(args.event, args.payload);
        return null;
      case "plugin:mpris":
        // The desktop's media controls: the host only shows what it is told.
        if (op !== "update") throw new Error(`unknown command: ${cmd}`);
        return null;
      default:
        throw new Error(`unknown command: ${cmd}`);
    }
  }

  private sqlCall(op: string, args: Record<string, unknown>): unknown {
    switch (op) {
      case "load":
        return this.sql.load(args.db);
      case "select":
        return this.sql.select(args.db, query(args), values(args), rowForm(args));
      case "execute":
        return this.sql.execute(args.db, query(args), values(args));
      case "close":
        return this.sql.close(args.db);
      default:
        throw new Error(`unknown SQL operation: ${op}`);
    }
  }
}
