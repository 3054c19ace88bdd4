import { useLocation, useNavigate, useRouteError } from "react-router";
import { ErrorScreen } from "./error-screen";

/** The root route's error element. */
export function RouteErrorScreen() {
  const error = useRouteError();
  const navigate = useNavigate();
  const location = useLocation();
  return (
    <ErrorScreen
      error={error}
      // Going to the same address again clears the router's error and runs the route afresh.
      onRetry={() => void navigate(location, { replace: true })}
      onNavigate={(path) => void navigate(path)}
    />
  );
}
