// The "support" section: the desk of the user's requests and reports, the form of a new
// request and the thread of one request, behind the sign-in and verification gates. It starts
// in the thread when a support link named a ticket; the frame makes it afresh for every link.
import { useCallback, useEffect, useRef, useState } from 'react';
import { SITE_HOST } from '../../config/build-settings';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import { sessionStore, type SessionStore } from '../../ipc/session-store';
import type { SiteErrorRecord } from '../../ipc/site-errors';
import type { CreatedTicket } from '../../ipc/support-types';
import { useSessionGate } from '../../shell/site-kit/session-gate';
import { useSiteData } from '../../shell/site-kit/site-data-loader';
import { Button } from '../../ui';
import { DeskView } from './desk-view';
import { NewRequestForm } from './new-request-form';
import { isDeskEmpty, programSupportCalls, type SupportCalls } from './support-calls';
import { LoadingRows, StatePanel } from './support-parts';
import { isDeskMissing, supportErrorText } from './support-texts';
import { TicketThreadView } from './ticket-thread';
import './help-desk.css';

type View = { name: 'desk'; back: boolean } | { name: 'new' } | { name: 'thread'; id: string; notice: string | null; n: number };

export interface HelpDeskProps {
  /** The ticket of the support link that opened the section. */
  ticket?: string | null;
  requestSignIn?: () => Promise<boolean>;
  requestVerification?: () => Promise<boolean>;
  calls?: SupportCalls;
  store?: SessionStore;
}

const ASK_NOTHING = () => Promise.resolve(false);

export function HelpDesk({ ticket = null, requestSignIn = ASK_NOTHING, requestVerification = ASK_NOTHING, calls = programSupportCalls, store = sessionStore }: HelpDeskProps) {
  useLanguage();
  const gate = useSessionGate(store);
  const desk = useSiteData('support-desk', calls.desk, isDeskEmpty, store);
  const [view, setView] = useState<View>(ticket ? { name: 'thread', id: ticket, notice: null, n: 0 } : { name: 'desk', back: false });
  const [opened, setOpened] = useState<ReadonlySet<string>>(() => new Set());
  const current = useRef(view);
  current.current = view;
  const { reload } = desk;

  const signIn = useCallback(() => {
    void requestSignIn().then((done) => {
      if (done) reload();
    });
  }, [requestSignIn, reload]);
  const verify = useCallback(() => {
    void requestVerification().then((done) => {
      if (done) reload();
    });
  }, [requestVerification, reload]);
  const onAccountNeeded = useCallback(
    (error: SiteErrorRecord) => {
      if (error.kind === 'unauthenticated') signIn();
      else if (error.kind === 'emailUnverified') verify();
    },
    [signIn, verify],
  );
  const toDesk = useCallback(() => {
    reload();
    setView({ name: 'desk', back: true });
  }, [reload]);
  const openThread = useCallback((id: string) => setView((now) => ({ name: 'thread', id, notice: null, n: now.name === 'thread' ? now.n + 1 : 0 })), []);
  const onLoaded = useCallback((id: string) => setOpened((set) => (set.has(id) ? set : new Set([...set, id]))), []);
  const onCreated = useCallback(
    (created: CreatedTicket) => {
      reload();
      setView({
        name: 'thread',
        id: created.id,
        notice: pickText(`Request ${created.no} sent. Replies appear here.`, `${created.no} numaralı kayıt gönderildi. Yanıtlar burada görünür.`),
        n: 0,
      });
    },
    [reload],
  );
  const isFormShown = useCallback(() => current.current.name === 'new', []);

  // Signed out under an open form or thread: what was shown belonged to that account.
  useEffect(() => {
    if (gate === 'signin') setView((now) => (now.name === 'desk' ? now : { name: 'desk', back: false }));
  }, [gate]);

  return (
    <div className="dk-page hd-page">
      <header className="dk-page-head hd-head">
        <h1 className="dk-page-title" id="hd-title" tabIndex={-1}>
          {pickText('Help & support', 'Yardım ve destek')}
        </h1>
        <p className="dk-page-lede">
          {pickText(
            'Write to the ZUV team about a problem, your account or payments, or send a suggestion. Answers arrive here.',
            'Bir sorun, hesabın ya da ödemeler hakkında ZUV ekibine yaz ya da bir öneri gönder. Yanıtlar buraya gelir.',
          )}
        </p>
      </header>
      {(() => {
        if (gate === 'checking') return <LoadingRows label={pickText('Loading your requests', 'Kayıtların yükleniyor')} />;
        if (gate === 'signin') {
          return (
            <StatePanel
              title={pickText('Sign in to contact support', 'Destek için giriş yap')}
              actions={
                <Button variant="primary" onClick={signIn}>
                  {pickText('Sign in', 'Giriş yap')}
                </Button>
              }
            >
              {pickText(
                `Requests and answers belong to your ${SITE_HOST} account, so you can follow them on any device.`,
                `Kayıtlar ve yanıtlar ${SITE_HOST} hesabına aittir; onları her cihazdan takip edebilirsin.`,
              )}
            </StatePanel>
          );
        }
        if (gate === 'verify' || desk.error?.kind === 'emailUnverified') {
          return (
            <StatePanel
              title={pickText('Verify your email first', 'Önce e-postanı doğrula')}
              actions={
                <Button variant="primary" onClick={verify}>
                  {pickText('Verify email', 'E-postayı doğrula')}
                </Button>
              }
            >
              {pickText('The team answers verified accounts, so replies reach you. It takes a minute.', 'Ekip doğrulanmış hesaplara yanıt verir; böylece yanıtlar sana ulaşır. Bir dakika sürer.')}
            </StatePanel>
          );
        }
        if (view.name === 'new') {
          return <NewRequestForm calls={calls} onBack={toDesk} onCreated={onCreated} onAccountNeeded={onAccountNeeded} isShown={isFormShown} />;
        }
        if (view.name === 'thread') {
          return <TicketThreadView key={`${view.id}:${view.n}`} id={view.id} notice={view.notice} calls={calls} onBack={toDesk} onLoaded={onLoaded} onAccountNeeded={onAccountNeeded} />;
        }
        if (desk.data === null) {
          if (desk.status === 'error' && desk.error) {
            const error = desk.error;
            if (isDeskMissing(error)) {
              return (
                <StatePanel
                  title={pickText('Support is not open yet', 'Destek masası henüz açık değil')}
                  actions={
                    error.kind === 'desktopOnly' ? null : (
                      <Button variant="secondary" onClick={reload}>
                        {pickText('Try again', 'Tekrar dene')}
                      </Button>
                    )
                  }
                >
                  {error.kind === 'desktopOnly'
                    ? pickText('Help & support works in the ZUV skills desktop app.', 'Yardım ve destek ZUV skills masaüstü uygulamasında çalışır.')
                    : pickText(`The support desk is coming to ${SITE_HOST}. Please try again later.`, `Destek masası yakında ${SITE_HOST} üzerinde. Lütfen daha sonra tekrar dene.`)}
                </StatePanel>
              );
            }
            return (
              <StatePanel
                title={pickText('Your requests did not load', 'Kayıtların yüklenmedi')}
                tone="alert"
                actions={
                  <Button variant="secondary" onClick={reload}>
                    {pickText('Try again', 'Tekrar dene')}
                  </Button>
                }
              >
                {supportErrorText(error, 'thread')}
              </StatePanel>
            );
          }
          return <LoadingRows label={pickText('Loading your requests', 'Kayıtların yükleniyor')} />;
        }
        return (
          <DeskView
            desk={desk.data}
            reloadError={desk.status === 'error' && desk.error ? supportErrorText(desk.error, 'thread') : null}
            onRetry={reload}
            opened={opened}
            onOpen={openThread}
            onNew={() => setView({ name: 'new' })}
            focusHeading={view.back}
          />
        );
      })()}
    </div>
  );
}

/** The slot's face: what the frame hands the support view. */
export function HelpDeskSlot(props: Record<string, unknown>) {
  return (
    <HelpDesk
      ticket={typeof props.ticket === 'string' ? props.ticket : null}
      requestSignIn={typeof props.requestSignIn === 'function' ? (props.requestSignIn as () => Promise<boolean>) : undefined}
      requestVerification={typeof props.requestVerification === 'function' ? (props.requestVerification as () => Promise<boolean>) : undefined}
    />
  );
}
