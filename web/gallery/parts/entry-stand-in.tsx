// A stand-in for the entry screen, for reviewing the scene and the bubble headline: a bar with
// the wordmark and switches, the headline with its accent words, and (optionally) a sign-in card
// whose fields call `typed`, whose empty submission calls `puzzled` and whose full one awaits
// `cheer`.
import { type FormEvent, useRef, useState } from 'react';
import { BubbleTitle, EntryHero, type EntryHeroHandle, Wordmark } from '../../src/art';
import { pickText, useLanguage } from '../../src/i18n';
import { useDocumentTheme, applyTheme } from '../../src/theme';
import './entry-stand-in.css';

export interface EntryStandInProps {
  withCard: boolean;
}

function toggleMotion(): void {
  const root = document.documentElement;
  root.setAttribute('data-motion', root.getAttribute('data-motion') === 'reduced' ? 'full' : 'reduced');
}

export function EntryStandIn({ withCard }: EntryStandInProps) {
  useLanguage();
  const theme = useDocumentTheme();
  const card = useRef<HTMLFormElement>(null);
  const key = useRef<HTMLSpanElement>(null);
  const hero = useRef<EntryHeroHandle>(null);
  const [status, setStatus] = useState('');
  const keyText = pickText('a new skill.', 'yeni bir yetenek.');

  const submit = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    const data = new FormData(event.currentTarget);
    if (String(data.get('email') ?? '') === '' || String(data.get('password') ?? '') === '') {
      hero.current?.puzzled();
      setStatus(pickText('Fill in both fields.', 'İki alanı da doldur.'));
      return;
    }
    setStatus(pickText('Celebrating…', 'Kutlanıyor…'));
    await hero.current?.cheer();
    setStatus(pickText('Done.', 'Tamam.'));
  };

  return (
    <div className="en-entry gh-entry" data-entry-stand-in={withCard ? 'card' : 'bare'}>
      <EntryHero card={card} ref={hero} />
      <header className="en-bar gh-bar">
        <span className="gh-mark">
          <Wordmark />
        </span>
        <span className="gh-switches">
          <button type="button" data-stand-in-switch="theme" onClick={() => applyTheme(theme === 'dark' ? 'light' : 'dark')}>
            {theme === 'dark' ? pickText('Dark', 'Koyu') : pickText('Light', 'Açık')}
          </button>
          <button type="button" data-stand-in-switch="motion" onClick={toggleMotion}>
            {pickText('Motion', 'Hareket')}
          </button>
        </span>
      </header>
      <main className="gh-content">
        <div className="en-copy gh-copy">
          <h1 className="gh-title">
            {pickText('Teach your agents', 'Ajanlarına öğret:')}{' '}
            <span className="en-key gh-key" ref={key}>
              {keyText}
            </span>
          </h1>
          <p className="gh-lead">
            {pickText(
              'Find, install and look after skills for every coding agent on this computer.',
              'Bu bilgisayardaki her kodlama ajanı için yetenek bul, kur ve bakımını yap.',
            )}
          </p>
        </div>
        {withCard ? (
          <form className="en-card gh-card" ref={card} onSubmit={submit} noValidate>
            <h2 className="gh-card-title">{pickText('Sign in', 'Giriş yap')}</h2>
            <label className="gh-field">
              <span>{pickText('E-mail', 'E-posta')}</span>
              <input name="email" type="email" autoComplete="off" onInput={() => hero.current?.typed()} />
            </label>
            <label className="gh-field">
              <span>{pickText('Password', 'Parola')}</span>
              <input name="password" type="password" onInput={() => hero.current?.typed()} />
            </label>
            <button type="submit" className="gh-submit">
              {pickText('Sign in', 'Giriş yap')}
            </button>
            <p className="gh-status" role="status">
              {status}
            </p>
          </form>
        ) : null}
      </main>
      <BubbleTitle target={key} text={keyText} />
    </div>
  );
}
