// The update overlay over the settings section, in the download or the install; "Later" sends
// the download to the background.
import { useState } from 'react';
import { UpdateOverlayView } from '../../src/screens/app-update/update-overlay';
import { UpdateSettingsView } from '../../src/screens/app-update/update-settings-card';
import { GALLERY_NOW, namedUpdateState, STILL_ACTIONS } from './update-states';

export function UpdateOverlayPage({ phase }: { phase: 'downloading' | 'installing' }) {
  const [state, setState] = useState(() => ({ ...namedUpdateState(phase).state, foreground: true }));
  const later = () => setState((current) => ({ ...current, foreground: false }));
  return (
    <>
      <UpdateSettingsView state={state} installing={false} actions={STILL_ACTIONS} now={GALLERY_NOW} />
      <UpdateOverlayView state={state} actions={{ later }} />
    </>
  );
}
