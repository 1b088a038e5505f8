// Keeps a failure inside one document to that document's area: a text that cannot be shown says
// so where it would stand, and the page around it stays. Another text tries again.
import { Component, type ReactNode } from 'react';
import { pickText, useLanguage } from '../../i18n';

interface DocumentBoundaryProps {
  /** The document's text: a new text is rendered afresh. */
  text: string;
  prose: boolean;
  children?: ReactNode;
}

interface DocumentBoundaryState {
  failed: boolean;
  /** The text the state belongs to. */
  text: string;
}

function DocumentFailure({ prose }: { prose: boolean }) {
  useLanguage();
  return (
    <p className={prose ? 'dt-doc-failure' : 'document-failure'} role="status">
      {pickText('This document could not be shown.', 'Bu belge gösterilemedi.')}
    </p>
  );
}

export class DocumentBoundary extends Component<DocumentBoundaryProps, DocumentBoundaryState> {
  override state: DocumentBoundaryState = { failed: false, text: this.props.text };

  static getDerivedStateFromProps(props: DocumentBoundaryProps, state: DocumentBoundaryState): DocumentBoundaryState | null {
    return props.text === state.text ? null : { failed: false, text: props.text };
  }

  static getDerivedStateFromError(): Partial<DocumentBoundaryState> {
    return { failed: true };
  }

  override render(): ReactNode {
    return this.state.failed ? <DocumentFailure prose={this.props.prose} /> : this.props.children;
  }
}
