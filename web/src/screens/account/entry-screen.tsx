// The screen for a user without an active account: the entry bar and the hero's scene, the
// headline with its bubbling accent words, and the card with the entry form. The card's
// events reach the hero; a finished sign-in waits for the hero's cheer before the frame takes
// the account. In a plain browser the local preview is offered beside the form.
import { useRef } from 'react';
import './account.css';
import { BubbleTitle, EntryHero, type EntryHeroHandle } from '../../art';
import { isDesktop } from '../../ipc';
import { sessionStore } from '../../ipc/session-store';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import { Button } from '../../ui';
import { EntryBar } from '../../shell/topbar/entry-bar';
import type { EntrySlotProps } from '../../shell/frame/slot-contract';
import { EntryForm } from './entry-form';
import { LegalLinks } from './legal-links';

/** What the interface's root hands the screen, through its slot. */
export type EntryScreenProps = EntrySlotProps;

export function EntryScreen({ account, preview, theme, onToggleTheme, store = sessionStore }: EntryScreenProps) {
  useLanguage();
  const card = useRef<HTMLElement>(null);
  const hero = useRef<EntryHeroHandle>(null);
  const accent = useRef<HTMLSpanElement>(null);
  const accentText = pickText('a new skill.', 'yeni bir yetenek.');
  const finish = async () => {
    await hero.current?.cheer();
    account();
  };
  return (
    <div className="en-entry ac-entry">
      <EntryHero card={card} ref={hero} />
      <EntryBar theme={theme} onToggleTheme={onToggleTheme} />
      <main className="ac-entry-content">
        <div className="en-copy ac-entry-copy">
          <h1 className="ac-headline">
            {pickText('Teach your agents ', 'Ajanlarına öğret: ')}
            <span className="en-key" ref={accent}>
              {accentText}
            </span>
          </h1>
          <BubbleTitle target={accent} text={accentText} />
          <p className="ac-lede">
            {pickText(
              'Find skills and MCP servers, install them for every agent you use, and keep them up to date.',
              'Skill ve MCP sunucularını bul, kullandığın her ajana kur ve güncel tut.',
            )}
          </p>
        </div>
        <section className="en-card ac-card" ref={card} aria-label={pickText('Your account', 'Hesabın')}>
          <EntryForm
            store={store}
            onDone={finish}
            onTyped={() => hero.current?.typed()}
            onRefused={() => hero.current?.puzzled()}
            github="wait"
          />
          <LegalLinks />
          {!isDesktop && preview ? (
            <div className="ac-preview">
              <p>
                {pickText(
                  'Signing in needs the desktop program. You can look around in the local preview.',
                  'Giriş için masaüstü programı gerekir. Yerel önizlemede göz atabilirsin.',
                )}
              </p>
              <Button variant="secondary" block onClick={preview}>
                {pickText('Open the local preview', 'Yerel önizlemeyi aç')}
              </Button>
            </div>
          ) : null}
        </section>
      </main>
    </div>
  );
}
