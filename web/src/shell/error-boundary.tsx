// Wraps the whole interface (or a part given its own failure view). When rendering anything
// inside throws, it shows the failure for good: only a reload rebuilds what it wraps.
import { Component, type ReactNode } from 'react';
import { BoundaryFailure } from './boundary-failure';

interface ErrorBoundaryProps {
  children?: ReactNode;
  /** What shows after a failure; the whole interface's failure screen by default. */
  fallback?: ReactNode;
}

interface ErrorBoundaryState {
  failed: boolean;
}

export class ErrorBoundary extends Component<ErrorBoundaryProps, ErrorBoundaryState> {
  override state: ErrorBoundaryState = { failed: false };

  static getDerivedStateFromError(): ErrorBoundaryState {
    return { failed: true };
  }

  override render(): ReactNode {
    return this.state.failed ? (this.props.fallback ?? <BoundaryFailure />) : this.props.children;
  }
}
