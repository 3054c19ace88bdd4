// The desktop's side of the media controls: `gdbus`, the command-line client of the session bus,
// calling and reading the application's media player as a media panel or a media key does.
import { execFile } from "node:child_process";
import { promisify } from "node:util";

import { eventually } from "./scenario";

const run = promisify(execFile);

const PATH = "/org/mpris/MediaPlayer2";
export const ROOT = "org.mpris.MediaPlayer2";
export const PLAYER = `${ROOT}.Player`;
const NAME = /^org\.mpris\.MediaPlayer2\.zevozad_tolmar\.instance\d+$/;

async function gdbus(busAddress: string, args: string[]): Promise<string> {
  const { stdout } = await run("gdbus", ["call", "--session", ...args], {
    env: { DBUS_SESSION_BUS_ADDRESS: busAddress, PATH: "/usr/bin:/bin" },
    timeout: 10000,
  });
  return stdout.trim();
}

/** The bus name the application's player took, once it has one. */
export async function playerBusName(busAddress: string): Promise<string> {
  const names = await eventually(
    async () =>
      (
        await gdbus(busAddress, [
          "--dest",
          "org.freedesktop.DBus",
          "--object-path",
          "/org/freedesktop/DBus",
          "--method",
          "org.freedesktop.DBus.ListNames",
        ])
      ).match(/'[^']+'/g) ?? [],
    (found) => found.some((n) => NAME.test(n.slice(1, -1))),
    "the media player's name on the session bus",
    15000,
  );
  return names.map((n) => n.slice(1, -1)).find((n) => NAME.test(n))!;
}

export interface MediaPlayer {
  /** Calls `interface.method` with gdbus's own text for its arguments; answers gdbus's text. */
  call(method: string, ...args: string[]): Promise<string>;
  /** A property of the Player interface (or `iface`), as gdbus prints it ("(<'Playing'>,)"). */
  property(name: string, iface?: string): Promise<string>;
}

export function mediaPlayer(busAddress: string, name: string): MediaPlayer {
  const call = (method: string, ...args: string[]) =>
    gdbus(busAddress, [
      "--dest",
      name,
      "--object-path",
      PATH,
      "--method",
      method,
      ...args,
    ]);
  return {
    call,
    property: (property, iface = PLAYER) =>
      call("org.freedesktop.DBus.Properties.Get", iface, property),
  };
}
