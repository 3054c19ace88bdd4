// Puts text on the clipboard. The page's own copy command is tried first: it needs no
// permission and keeps the reader's selection; the asynchronous clipboard is the fallback.
export async function copyText(text: string): Promise<boolean> {
  let copied = false;
  const onCopy = (event: ClipboardEvent) => {
    if (!event.clipboardData) return;
    event.clipboardData.setData("text/plain", text);
    event.preventDefault();
    copied = true;
  };
  document.addEventListener("copy", onCopy);
  try {
    // Deprecated, yet the one way that needs no clipboard permission.
    document.execCommand("copy");
  } finally {
    document.removeEventListener("copy", onCopy);
  }
  if (copied) return true;
  if (!navigator.clipboard) return false;
  await navigator.clipboard.writeText(text);
  return true;
}
