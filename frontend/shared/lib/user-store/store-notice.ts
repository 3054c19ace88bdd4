// The store's one-time notice (it could not be read and was moved aside), told in the user's
// language. The host answers a notice once; a failed call goes to the log, never on screen.
import { storeStatus } from "./client";

type Translate = (key: string, options: { file: string }) => string;

export async function tellStoreNotice(tell: (text: string) => void, t: Translate): Promise<void> {
  try {
    const { notice } = await storeStatus();
    if (notice?.kind === "moved_aside") tell(t("user_store.moved_aside", { file: notice.file }));
  } catch (error) {
    console.error("Cannot ask the user store for its notice:", error);
  }
}
