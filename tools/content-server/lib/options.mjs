// Command-line options of the content server.

import path from "node:path";

/**
 * @typedef {object} Options
 * @property {string} host
 * @property {number} port
 * @property {string | null} dataDir
 * @property {string | null} secret
 * @property {number} urlTtl signed database addresses stay valid this many seconds
 * @property {string | null} publicUrl
 * @property {number | null} storagePort a second listener that signed addresses point to
 * @property {string | null} storageHost its address; default the same as `host`
 * @property {string | null} releasesFile
 * @property {string | null} messagesFile
 * @property {string | null} updatesDir
 * @property {string | null} filesDir
 * @property {string[]} corsOrigins
 * @property {boolean} testFaults delivery parameters (slow, stall, status, ...) are obeyed
 * @property {number} idleLimit seconds a connection may pass without a byte either way
 * @property {number} answerLimit seconds any one answer may take
 * @property {boolean} exitOnStdinClose
 * @property {boolean} help
 */

export const DEFAULT_PORT = 8787;
export const DEFAULT_URL_TTL = 600;
// Past both limits a connection is cut, so no client (nor a stalled test answer) holds a socket
// for ever. The idle limit stays above the reader's own stall limit of 20 s.
export const DEFAULT_IDLE_LIMIT = 30;
export const DEFAULT_ANSWER_LIMIT = 3600;

export const HELP = `Usage: content-server.mjs [options]

Serves a folder of content databases, release dates, notifications, application
updates and plain files in the forms the Zevozad Tolmar reader expects.

Options:
  --host HOST            address to listen on (default 127.0.0.1)
  --port N               port to listen on (default ${DEFAULT_PORT}); 0 picks a free port.
                         The first line printed is "listening on http://HOST:PORT".
  --data DIR             folder of databases laid out like the reader's data folder:
                         common/common.db and <folder>/vigil9q4x_<lang>.db
  --secret S             key for signing database download addresses (HMAC-SHA256).
                         Prefer the environment variable CONTENT_SERVER_SECRET, which
                         other users of the machine cannot read from the process list.
                         Without either, a random key is made for this run only.
  --url-ttl SECONDS      how long a signed database address stays valid
                         (default ${DEFAULT_URL_TTL})
  --public-url URL       base address put in front of signed addresses (for a server
                         behind a proxy); default: the listening address (never the
                         request's Host header). Needed when --host listens on every
                         address (0.0.0.0, ::)
  --storage-port N       also listen on this port (0 picks a free one), answering the
                         same addresses, and sign database addresses for it: a stand-in
                         for a storage or CDN host apart from the API. The second line
                         printed is then "storage on http://HOST:PORT".
  --storage-host HOST    address of that second listener (default: --host), e.g.
                         127.0.0.2 for another host on the loopback network
  --releases FILE        JSON release dates, read again on every request: an array of
                         {"langue", "updated_at", ...} records or an object
                         {"<langue>": "<updated_at>"}. Without it the dates come from
                         the langue_last_updateds table of common/common.db, and a
                         database without a row there reports its file's change time.
  --messages FILE        JSON notifications, read again on every request: an array of
                         records (or {"data": [...]}) with id, content, url,
                         web_translation, updated_at and optionally langue, type and
                         is_active, which the query parameters filter on
  --updates DIR          folder with manifest.json (the update manifest, served as it
                         is) and the update packages, served under /updates/
  --files DIR            folder of plain files (audio, video, documents) served under
                         /files/
  --cors-origin ORIGIN   another origin allowed to read answers besides app://localhost;
                         may be repeated; "*" allows every origin
  --test-faults          obey the delivery parameters (nolength, norange, slow, status,
                         stall, html, truncate, garble, claim) for testing clients;
                         without it they are ignored
  --idle-limit SECONDS   cut a connection that sends and receives nothing for this long
                         (default ${DEFAULT_IDLE_LIMIT}), a stalled answer included
  --answer-limit SECONDS cut any answer still running after this long
                         (default ${DEFAULT_ANSWER_LIMIT})
  --exit-on-stdin-close  stop when standard input closes (for supervisors and tests
                         that must not leave the server behind)
  --help                 show this text

Endpoints (see README.md): /api/common/download-url, /api/<code>/download-url,
/db/<code>, /api/<code>/langue-releases/all-new-updates, /api/auth/messages,
/update/prophet-tolmar/prophet-tolmar/<target>-<arch>/<version>,
/api/desktop/release/<target>/<arch>/<version>, /updates/<file>, /files/<path>.
`;

export class UsageError extends Error {}

/** Options that take a value, by flag. */
const VALUE_FLAGS = new Map([
  ["--host", "host"],
  ["--port", "port"],
  ["--data", "dataDir"],
  ["--secret", "secret"],
  ["--url-ttl", "urlTtl"],
  ["--public-url", "publicUrl"],
  ["--storage-port", "storagePort"],
  ["--storage-host", "storageHost"],
  ["--releases", "releasesFile"],
  ["--messages", "messagesFile"],
  ["--updates", "updatesDir"],
  ["--files", "filesDir"],
  ["--cors-origin", "corsOrigins"],
  ["--idle-limit", "idleLimit"],
  ["--answer-limit", "answerLimit"],
]);

const WILDCARD_HOSTS = new Set(["0.0.0.0", "::", "[::]", "0:0:0:0:0:0:0:0"]);

const PATH_KEYS = new Set(["dataDir", "releasesFile", "messagesFile", "updatesDir", "filesDir"]);

/**
 * @param {string[]} argv arguments after the script name
 * @param {NodeJS.ProcessEnv} env
 * @returns {Options}
 */
export function parseOptions(argv, env) {
  /** @type {Options} */
  const options = {
    host: "127.0.0.1",
    port: DEFAULT_PORT,
    dataDir: null,
    secret: env.CONTENT_SERVER_SECRET || null,
    urlTtl: DEFAULT_URL_TTL,
    publicUrl: null,
    storagePort: null,
    storageHost: null,
    releasesFile: null,
    messagesFile: null,
    updatesDir: null,
    filesDir: null,
    corsOrigins: [],
    testFaults: false,
    idleLimit: DEFAULT_IDLE_LIMIT,
    answerLimit: DEFAULT_ANSWER_LIMIT,
    exitOnStdinClose: false,
    help: false,
  };

  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    if (arg === "--help" || arg === "-h") {
      options.help = true;
      continue;
    }
    if (arg === "--exit-on-stdin-close") {
      options.exitOnStdinClose = true;
      continue;
    }
    if (arg === "--test-faults") {
      options.testFaults = true;
      continue;
    }
    const eq = arg.indexOf("=");
    const flag = eq > 0 ? arg.slice(0, eq) : arg;
    const key = VALUE_FLAGS.get(flag);
    if (!key) throw new UsageError(`unknown option: ${arg}`);
    let value;
    if (eq > 0) {
      value = arg.slice(eq + 1);
    } else {
      value = argv[++i];
      if (value === undefined) throw new UsageError(`${flag} needs a value`);
    }
    applyValue(options, key, flag, value);
  }
  if (options.storageHost !== null && options.storagePort === null) {
    throw new UsageError("--storage-host needs --storage-port");
  }
  if (options.storagePort !== null && options.publicUrl !== null) {
    throw new UsageError("--storage-port and --public-url both name the signed addresses' base");
  }
  // Signed addresses name the listening address unless told otherwise; a wildcard names none.
  if (options.storagePort !== null) {
    const storageHost = options.storageHost ?? options.host;
    if (WILDCARD_HOSTS.has(storageHost)) {
      throw new UsageError(`the storage listener on ${storageHost} needs one address to sign for`);
    }
  } else if (options.publicUrl === null && WILDCARD_HOSTS.has(options.host)) {
    throw new UsageError(`--host ${options.host} listens on every address: give --public-url`);
  }
  return options;
}

/**
 * @param {Options} options
 * @param {string} key
 * @param {string} flag
 * @param {string} value
 */
function applyValue(options, key, flag, value) {
  if (value === "") throw new UsageError(`${flag} needs a value`);
  if (key === "port" || key === "storagePort") {
    options[key] = parseInteger(flag, value, 0, 65535);
  } else if (key === "urlTtl") {
    options.urlTtl = parseInteger(flag, value, 1, 365 * 24 * 3600);
  } else if (key === "idleLimit" || key === "answerLimit") {
    options[key] = parseInteger(flag, value, 1, 24 * 3600);
  } else if (key === "corsOrigins") {
    options.corsOrigins.push(value);
  } else if (key === "publicUrl") {
    let url;
    try {
      url = new URL(value);
    } catch {
      throw new UsageError(`${flag} is not an address: ${value}`);
    }
    if (url.protocol !== "http:" && url.protocol !== "https:") {
      throw new UsageError(`${flag} must be an http or https address`);
    }
    options.publicUrl = value.replace(/\/+$/, "");
  } else if (PATH_KEYS.has(key)) {
    /** @type {Record<string, unknown>} */ (/** @type {unknown} */ (options))[key] =
      path.resolve(value);
  } else {
    /** @type {Record<string, unknown>} */ (/** @type {unknown} */ (options))[key] = value;
  }
}

/**
 * @param {string} flag
 * @param {string} value
 * @param {number} min
 * @param {number} max
 */
function parseInteger(flag, value, min, max) {
  if (!/^\d+$/.test(value)) throw new UsageError(`${flag} must be a whole number: ${value}`);
  const n = Number(value);
  if (n < min || n > max) throw new UsageError(`${flag} must be between ${min} and ${max}`);
  return n;
}
