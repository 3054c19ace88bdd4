import { useSyncExternalStore } from "react";
import { useLocation, useNavigate, useRouteError } from "react-router";
import { componentStackOf, subscribeComponentStacks } from "./component-stacks";
import { ErrorScreen } from "./error-screen";

/** The root route's error element. */
export function RouteErrorScreen() {
  const error = useRouteError();
  const navigate = useNavigate();
  const location = useLocation();
  const stackOf = () => componentStackOf(error);
  const componentStack = useSyncExternalStore(subscribeComponentStacks, stackOf, stackOf);
  return (
    <ErrorScreen
      error={error}
      componentStack={componentStack}
      // Going to the same address again clears the router's error and runs the route afresh.
      onRetry={() => void navigate(location, { replace: true })}
      onNavigate={(path) => void navigate(path)}
    />
  );
}
