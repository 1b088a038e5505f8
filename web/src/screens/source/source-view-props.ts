// What the tool page hands the source screen, and what the screen hands either of its views.
import type { ReactNode } from 'react';
import type { Item } from '../../ipc';
import type { SourceReader } from './source-data';
import type { SourceSection } from './source-links';

export interface SourceDetailProps {
  item: Item;
  favorite: boolean;
  onToggleFavorite: () => void;
  section: string;
  onSection: (section: string) => void;
  /** The install rail, placed in the hero. */
  rail?: ReactNode;
  /** Told whether the rail's main control is in view; "visible" when the screen closes. */
  onRailVisible?: (visible: boolean) => void;
  /** The item's update notes card, from its own part of the interface. */
  updateNotes?: ReactNode;
  /** The source reader; the command-call layer's by default. */
  read?: SourceReader;
  /** Whether live data can be read; whether the interface runs in the desktop app by default. */
  live?: boolean;
}

export interface SourceViewProps extends Omit<SourceDetailProps, 'section' | 'read' | 'live'> {
  section: SourceSection;
  read: SourceReader;
  live: boolean;
}
