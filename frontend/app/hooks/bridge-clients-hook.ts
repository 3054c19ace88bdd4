// Developer and test builds only (a release build leaves this file out of the program): puts the
// bridge clients the page has loaded on `window`, so the end-to-end contract test calls the very
// modules the screens call, with the transport the page installed.
import * as links from "../../shared/lib/bridge/open-link";
import * as commands from "../../shared/lib/bridge/commands";
import * as events from "../../shared/lib/bridge/events";
import * as fs from "../../shared/lib/bridge/fs";
import * as path from "../../shared/lib/bridge/path";
import * as process from "../../shared/lib/bridge/process";
import * as sql from "../../shared/lib/bridge/sql";
import * as updater from "../../shared/lib/bridge/updater";

export interface BridgeClients {
  commands: typeof commands;
  sql: typeof sql;
  fs: typeof fs;
  path: typeof path;
  events: typeof events;
  updater: typeof updater;
  process: typeof process;
  links: typeof links;
}

declare global {
  interface Window {
    __TOLMAR_BRIDGE_CLIENTS__?: BridgeClients;
  }
}

window.__TOLMAR_BRIDGE_CLIENTS__ = { commands, sql, fs, path, events, updater, process, links };
