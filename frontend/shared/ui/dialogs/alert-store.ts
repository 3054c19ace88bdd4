// Requests of `showAlert`, shown one at a time by <AlertHost/>.

export interface AlertRequest {
  id: number;
  html: string;
  closeOnly: boolean;
  onConfirm?: () => unknown;
  settle: (confirmed: boolean) => void;
}

type Listener = () => void;

let queue: readonly AlertRequest[] = [];
let nextId = 1;
const listeners = new Set<Listener>();

function publish(next: readonly AlertRequest[]): void {
  queue = next;
  for (const listener of listeners) listener();
}

export function subscribeAlerts(listener: Listener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function currentAlert(): AlertRequest | undefined {
  return queue[0];
}

/**
 * Asks or tells the user something in a modal message. `text` may hold formatting markup; anything
 * active in it is dropped. With `closeOnly` (the default) the only button is "Close"; otherwise
 * "Confirm" runs `onConfirm` and "Cancel" only closes. Resolves with whether the user confirmed.
 * The application's <AlertHost/> shows the messages, one after another.
 */
export function showAlert(
  text: string,
  closeOnly = true,
  onConfirm?: () => unknown,
): Promise<boolean> {
  return new Promise((resolve) => {
    publish([...queue, { id: nextId++, html: text, closeOnly, onConfirm, settle: resolve }]);
  });
}

/** Removes the shown message, running its confirm action when the user confirmed. */
export function settleAlert(id: number, confirmed: boolean): void {
  const request = queue.find((entry) => entry.id === id);
  if (!request) return;
  publish(queue.filter((entry) => entry.id !== id));
  if (confirmed && request.onConfirm) {
    try {
      const result = request.onConfirm();
      if (result instanceof Promise) result.catch((error) => console.error(error));
    } catch (error) {
      console.error(error);
    }
  }
  request.settle(confirmed);
}
