// The source reader's screen, split off as a script of its own and loaded the first time a tool
// page needs it. Its stylesheet stays in the one stylesheet of the interface, loaded at start.
import type { ComponentType } from 'react';
import type { SourceDetailProps } from '../../screens/source/source-view-props';
import '../../screens/source/source.css';

export type { SourceDetailProps };

export type SourceScreen = ComponentType<SourceDetailProps>;

export function loadSourceScreen(): Promise<SourceScreen> {
  return import('../../screens/source/source-detail').then((module) => module.SourceDetail);
}
