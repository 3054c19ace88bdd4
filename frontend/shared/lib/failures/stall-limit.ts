// How long a long operation may receive nothing before it fails: the host's download limit
// (kDownloadStallLimit), kept by the page's own requests too.
export const STALL_LIMIT_MS = 20_000;
