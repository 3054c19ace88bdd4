// Where a content database lives: the host computes the names, the path service the folder.
import { type DbInfo, resolveDbInfo } from "../bridge/commands";
import { appDataDir, join } from "../bridge/path";

export const APP_DB_NAME = "vigil9q4x";
export const COMMON_DB_NAME = "common";

export function locateDatabase(locale: string, isCommon: boolean): Promise<DbInfo> {
  return resolveDbInfo({
    initial: locale,
    isCommon,
    appDbName: APP_DB_NAME,
    commonDbName: COMMON_DB_NAME,
  });
}

export async function absoluteDatabasePath(info: DbInfo): Promise<string> {
  return join(await appDataDir(), info.subdir, info.dbname);
}
