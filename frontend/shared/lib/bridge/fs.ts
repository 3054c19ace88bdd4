// The file service. Paths are relative to a base folder and use "/" separators.
import { transport } from "./transport";

export type BaseDirectory = "AppData" | "Download" | "Audio" | "Home";

export interface DirEntry {
  name: string;
  isFile: boolean;
  isDirectory: boolean;
  isSymlink: boolean;
}

type Base = { baseDir: BaseDirectory };

const call = (op: string, args: Record<string, unknown>) =>
  transport().call(`plugin:fs|${op}`, args);

export const exists = (path: string, o: Base) =>
  call("exists", { path, options: o }) as Promise<boolean>;
export const mkdir = (path: string, o: Base & { recursive?: boolean }) =>
  call("mkdir", { path, options: o }) as Promise<null>;
export const remove = (path: string, o: Base & { recursive?: boolean }) =>
  call("remove", { path, options: o }) as Promise<null>;
export const readDir = (path: string, o: Base) =>
  call("read_dir", { path, options: o }) as Promise<DirEntry[]>;
export const readFile = (path: string, o: Base) =>
  transport().callBytes("plugin:fs|read_file", { path, options: o });
export const writeFile = async (path: string, data: Uint8Array, o: Base): Promise<void> => {
  await transport().callBytes("plugin:fs|write_file", { path, options: o }, data);
};
export const rename = (
  oldPath: string,
  newPath: string,
  o: { oldPathBaseDir: BaseDirectory; newPathBaseDir: BaseDirectory },
) => call("rename", { oldPath, newPath, options: o }) as Promise<null>;
export const stat = (path: string, o: Base) =>
  call("stat", { path, options: o }) as Promise<{
    size: number;
    isFile: boolean;
    isDirectory: boolean;
    mtime: number | null;
  }>;
