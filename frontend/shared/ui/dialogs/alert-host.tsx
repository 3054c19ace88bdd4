import { lazy, Suspense, useSyncExternalStore } from "react";
import { currentAlert, subscribeAlerts } from "./alert-store";

const AlertDialog = lazy(() =>
  import("./alert-dialog").then((module) => ({ default: module.AlertDialog })),
);

/** Shows the messages of `showAlert`; mounted once in the application. */
export function AlertHost() {
  const request = useSyncExternalStore(subscribeAlerts, currentAlert, currentAlert);
  return request ? (
    <Suspense fallback={null}>
      <AlertDialog key={request.id} request={request} />
    </Suspense>
  ) : null;
}
