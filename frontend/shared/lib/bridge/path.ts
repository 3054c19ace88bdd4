// The path service.
import type { BaseDirectory } from "./fs";
import { transport } from "./transport";

const call = (op: string, args: Record<string, unknown>) =>
  transport().call(`plugin:path|${op}`, args) as Promise<string>;

const resolveDirectory = (directory: BaseDirectory) => call("resolve_directory", { directory });
export const appDataDir = () => resolveDirectory("AppData");
export const downloadDir = () => resolveDirectory("Download");
export const join = (...paths: string[]) => call("join", { paths });
export const basename = (path: string, ext?: string) => call("basename", { path, ext });
export const dirname = (path: string) => call("dirname", { path });
export const extname = (path: string) => call("extname", { path });
export const normalize = (path: string) => call("normalize", { path });
export const resolve = (...paths: string[]) => call("resolve", { paths });
export const isAbsolute = (path: string) =>
  transport().call("plugin:path|is_absolute", { path }) as Promise<boolean>;
