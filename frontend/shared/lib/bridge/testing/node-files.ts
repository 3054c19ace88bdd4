// The file and path services of the test double, over real folders under one temporary root.
// Paths are relative to a base folder; anything that would leave that folder is refused, as the
// host's scope check does.
import {
  copyFileSync,
  existsSync,
  mkdirSync,
  readdirSync,
  readFileSync,
  renameSync,
  rmSync,
  statSync,
  writeFileSync,
} from "node:fs";
import path from "node:path";
import type { BaseDirectory } from "../fs";

const BASE_FOLDERS: Record<BaseDirectory, string> = {
  AppData: "AppData",
  Download: "Download",
  Audio: "Audio",
  Home: "Home",
};

type Args = Record<string, unknown>;

function text(args: Args, key: string): string {
  const value = args[key];
  if (typeof value !== "string") throw new Error(`missing or mistyped argument: ${key}`);
  return value;
}

function options(args: Args): Record<string, unknown> {
  const o = args.options;
  return typeof o === "object" && o !== null ? (o as Record<string, unknown>) : {};
}

export class NodeFiles {
  constructor(private readonly root: string) {
    for (const folder of Object.values(BASE_FOLDERS)) {
      mkdirSync(path.join(root, folder), { recursive: true });
    }
  }

  directory(base: BaseDirectory): string {
    const folder = BASE_FOLDERS[base];
    if (!folder) throw new Error(`unknown base directory: ${String(base)}`);
    return path.join(this.root, folder);
  }

  /** The absolute path of `rel` under `base`, refused when it escapes the folder. */
  resolve(op: string, rel: string, base: unknown): string {
    const inBase = typeof base === "string";
    const dir = inBase ? this.directory(base as BaseDirectory) : this.root;
    if (!inBase && !path.isAbsolute(rel)) {
      throw new Error(`${op}: a relative path needs a base directory`);
    }
    const full = inBase ? path.resolve(dir, rel) : path.resolve(rel);
    if (full !== dir && !full.startsWith(dir + path.sep)) {
      throw new Error(`${op}: path not allowed: ${rel}`);
    }
    // The user store is changed only through its own operations; its folder stays listable.
    const store = path.join(this.directory("AppData"), "user");
    if (full.startsWith(store + path.sep)) {
      throw new Error(`path ${full} refused: the user store's folder is the host's alone`);
    }
    return full;
  }

  /** A removed or renamed entry takes everything below it: never the user store's folder. */
  private sparingTheStore(op: string, full: string): string {
    const store = path.join(this.directory("AppData"), "user");
    if (store === full || store.startsWith(full + path.sep)) {
      throw new Error(`${op} ${full} refused: it would take the user store along`);
    }
    return full;
  }

  fs(op: string, args: Args, body?: Uint8Array): unknown {
    const o = options(args);
    const at = (key: string, baseKey = "baseDir") => this.resolve(op, text(args, key), o[baseKey]);
    switch (op) {
      case "exists":
        return existsSync(at("path"));
      case "mkdir":
        mkdirSync(at("path"), { recursive: o.recursive === true });
        return null;
      case "remove":
        rmSync(this.sparingTheStore("remove", at("path")), { recursive: o.recursive === true });
        return null;
      case "read_dir":
        return readdirSync(at("path"), { withFileTypes: true }).map((e) => ({
          name: e.name,
          isFile: e.isFile(),
          isDirectory: e.isDirectory(),
          isSymlink: e.isSymbolicLink(),
        }));
      case "read_file":
        return new Uint8Array(readFileSync(at("path")));
      case "read_text_file":
        return readFileSync(at("path"), "utf8");
      case "write_file":
        if (!body) throw new Error("write_file: no bytes");
        this.replace(at("path"), body);
        return null;
      case "write_text_file":
        this.replace(at("path"), Buffer.from(text(args, "contents"), "utf8"));
        return null;
      case "rename":
        renameSync(
          this.sparingTheStore("rename", at("oldPath", "oldPathBaseDir")),
          this.sparingTheStore("rename", at("newPath", "newPathBaseDir")),
        );
        return null;
      case "copy_file":
        copyFileSync(at("fromPath", "fromPathBaseDir"), at("toPath", "toPathBaseDir"));
        return null;
      case "stat": {
        const st = statSync(at("path"));
        return {
          size: st.size,
          isFile: st.isFile(),
          isDirectory: st.isDirectory(),
          mtime: st.mtimeMs,
        };
      }
      default:
        throw new Error(`unknown file operation: ${op}`);
    }
  }

  path(op: string, args: Args): unknown {
    const paths = () => {
      const list = args.paths;
      if (!Array.isArray(list) || !list.every((p) => typeof p === "string")) {
        throw new Error("missing or mistyped argument: paths");
      }
      return list as string[];
    };
    switch (op) {
      case "resolve_directory":
        return this.directory(text(args, "directory") as BaseDirectory);
      case "join":
        return path.posix.join(...paths());
      case "resolve":
        return path.posix.resolve(...paths());
      case "basename": {
        const ext = args.ext;
        return path.posix.basename(text(args, "path"), typeof ext === "string" ? ext : undefined);
      }
      case "dirname":
        return path.posix.dirname(text(args, "path"));
      case "extname":
        return path.posix.extname(text(args, "path"));
      case "normalize":
        return path.posix.normalize(text(args, "path"));
      case "is_absolute":
        return path.posix.isAbsolute(text(args, "path"));
      default:
        throw new Error(`unknown path operation: ${op}`);
    }
  }

  /** Whole-file replacement the way the host does it: temporary file, then rename. */
  private replace(full: string, bytes: Uint8Array): void {
    const temp = `${full}.${process.pid}.partial`;
    writeFileSync(temp, bytes);
    renameSync(temp, full);
  }
}
