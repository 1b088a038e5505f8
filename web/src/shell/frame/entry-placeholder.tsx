// The entry screen until sign-in arrives: the entry bar and the hero on the entry palette, a
// line that sign-in is not available yet and, in a plain browser, the local preview.
import { useRef } from 'react';
import { EntryHero } from '../../art';
import { isDesktop } from '../../ipc';
import { pickText } from '../../i18n/text';
import { useLanguage } from '../../i18n/language';
import type { ResolvedTheme } from '../../theme';
import { Button } from '../../ui';
import { EntryBar } from '../topbar/entry-bar';

export interface EntryPlaceholderProps {
  theme: ResolvedTheme;
  onToggleTheme: () => void;
  /** Only in a plain browser: enter the local preview without an account. */
  onPreview?: () => void;
}

export function EntryPlaceholder({ theme, onToggleTheme, onPreview }: EntryPlaceholderProps) {
  useLanguage();
  // Without a card the hero's figures stand on the floor.
  const card = useRef<HTMLElement>(null);
  return (
    <div className="en-entry en-placeholder">
      <EntryHero card={card} />
      <EntryBar theme={theme} onToggleTheme={onToggleTheme} />
      <main className="en-placeholder-content">
        <div className="en-copy en-placeholder-copy">
          <p className="en-placeholder-note" role="status">
            {pickText('Sign-in is not available yet.', 'Giriş henüz kullanılamıyor.')}
          </p>
          {!isDesktop && onPreview ? (
            <Button variant="primary" onClick={onPreview}>
              {pickText('Open the local preview', 'Yerel önizlemeyi aç')}
            </Button>
          ) : null}
        </div>
      </main>
    </div>
  );
}
