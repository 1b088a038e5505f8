// Wraps the whole interface. When rendering anything inside throws, it shows the failure screen
// for good: only a reload of the page rebuilds the interface from the stored state.
import { Component, type ReactNode } from 'react';
import { BoundaryFailure } from './boundary-failure';

interface ErrorBoundaryProps {
  children?: ReactNode;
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
    return this.state.failed ? <BoundaryFailure /> : this.props.children;
  }
}
