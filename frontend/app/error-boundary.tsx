import { Component, type ErrorInfo, type ReactNode } from "react";
import { ErrorScreen } from "./error-screen";

interface State {
  error: unknown;
  failed: boolean;
  componentStack?: string;
}

/**
 * The outermost boundary: catches what fails outside the router (the providers themselves).
 * It sits outside the router, so it moves between routes through the address's hash.
 */
export class AppErrorBoundary extends Component<{ children: ReactNode }, State> {
  state: State = { error: undefined, failed: false };

  static getDerivedStateFromError(error: unknown): Partial<State> {
    return { error, failed: true, componentStack: undefined };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error(error);
    this.setState({ componentStack: info.componentStack ?? undefined });
  }

  private reset = () =>
    this.setState({ error: undefined, failed: false, componentStack: undefined });

  private navigate = (path: string) => {
    window.location.hash = `#${path}`;
    this.reset();
  };

  render(): ReactNode {
    if (!this.state.failed) return this.props.children;
    return (
      <ErrorScreen
        error={this.state.error}
        componentStack={this.state.componentStack}
        onRetry={this.reset}
        onNavigate={this.navigate}
      />
    );
  }
}
