// The gate that stands before "Publish": sign in, confirm the e-mail, or the seller account with
// its application form.
import { useState } from 'react';
import { SITE_HOST } from '../../../config/build-settings';
import { getLanguage, pickText } from '../../../i18n';
import { siteErrorText, toSiteError } from '../../../ipc/site';
import { Button, Spinner, TextField } from '../../../ui';
import { github_host } from './fix-list';
import { FlowField } from './flow-field';
import { check_application, PITCH_MAX, seller_view, SELLER_IN_REVIEW, type PublishGate, type SellerState } from './publish-gates';
import type { PublishServices } from './publish-services';

export interface PublishGateViewProps {
  gate: PublishGate;
  email: string | null;
  services: PublishServices;
  onSignIn: () => void;
  onSellerRetry: () => void;
  onSellerStatus: (status: string) => void;
  onVerified: () => void;
}

const failure_text = (error: unknown) => siteErrorText(toSiteError(error));

function GateStatus({ text }: { text: string }) {
  return (
    <p className="dv-gate-status" role="status" tabIndex={-1}>
      <Spinner size="sm" /> {text}
    </p>
  );
}

function SignInGate({ checking, onSignIn }: { checking: boolean; onSignIn: () => void }) {
  if (checking) return <GateStatus text={pickText('Checking your account…', 'Hesabın kontrol ediliyor…')} />;
  return (
    <>
      <h3>{pickText('Sign in to publish', 'Yayınlamak için giriş yap')}</h3>
      <p>
        {pickText(
          `Publishing sends your skill to your ${SITE_HOST} account. Your work is saved on this computer meanwhile.`,
          `Yayınlamak skill’ini ${SITE_HOST} hesabına gönderir. Bu arada çalışman bu bilgisayarda kayıtlı kalır.`,
        )}
      </p>
      <Button variant="primary" onClick={onSignIn}>
        {pickText('Sign in', 'Giriş yap')}
      </Button>
    </>
  );
}

function EmailGate({ email, services, onVerified }: Pick<PublishGateViewProps, 'email' | 'services' | 'onVerified'>) {
  const [link, setLink] = useState('');
  const [busy, setBusy] = useState(false);
  const [resent, setResent] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const run = async (action: () => Promise<unknown>, done: () => void) => {
    setBusy(true);
    setFailure(null);
    try {
      await action();
      done();
    } catch (error) {
      setFailure(failure_text(error));
    } finally {
      setBusy(false);
    }
  };
  const address = email ?? pickText('your e-mail', 'e-posta adresin');
  return (
    <>
      <h3>{pickText('Confirm your e-mail to sell', 'Satış için e-postanı doğrula')}</h3>
      <p>
        {pickText(
          `We sent a link to ${address}. Copy the link from that mail and paste it here.`,
          `${address} adresine bir bağlantı gönderdik. O e-postadaki bağlantıyı kopyala ve buraya yapıştır.`,
        )}
      </p>
      <FlowField controlId="dv-verify-link" label={pickText('Link from the e-mail', 'E-postadaki bağlantı')} problem={failure}>
        <TextField
          id="dv-verify-link"
          value={link}
          invalid={Boolean(failure)}
          placeholder={`https://${SITE_HOST}/hesap#verify=…`}
          onChange={(event) => setLink(event.target.value)}
        />
      </FlowField>
      <div className="dv-gate-buttons">
        <Button variant="primary" disabled={link.trim() === ''} loading={busy} onClick={() => void run(() => services.verify(link.trim()), onVerified)}>
          {pickText('Confirm', 'Doğrula')}
        </Button>
        <Button variant="secondary" disabled={busy} onClick={() => void run(() => services.resend(getLanguage()), () => setResent(true))}>
          {pickText('Send a new link', 'Yeni bağlantı gönder')}
        </Button>
      </div>
      {resent ? <p role="status">{pickText('Sent. Check your inbox.', 'Gönderildi. Gelen kutuna bak.')}</p> : null}
    </>
  );
}

function SellerForm({ status, services, onSellerStatus }: { status: string } & Pick<PublishGateViewProps, 'services' | 'onSellerStatus'>) {
  const [pitch, setPitch] = useState('');
  const [links, setLinks] = useState('');
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const length = pitch.trim().length;
  const send = async () => {
    const checked = check_application(pitch, links);
    if (!checked.ok) {
      setFailure(checked.message);
      return;
    }
    setBusy(true);
    setFailure(null);
    try {
      await services.apply(checked.pitch, checked.links);
      onSellerStatus(SELLER_IN_REVIEW);
    } catch (error) {
      setFailure(failure_text(error));
      setBusy(false);
    }
  };
  return (
    <>
      <h3>{seller_view(status) === 'reapply' ? pickText('Apply again to sell', 'Satış için yeniden başvur') : pickText('Become a seller', 'Satıcı ol')}</h3>
      <p>
        {pickText(
          'Paid skills are sold by approved sellers. Tell the team a little about you; they reply in the app.',
          'Ücretli skill’leri onaylı satıcılar satar. Ekibe kendinden biraz bahset; uygulamada yanıt verirler.',
        )}
      </p>
      <FlowField
        controlId="dv-pitch"
        label={pickText('About you and what you’ll sell', 'Sen ve satacakların hakkında')}
        counter={{ length, max: PITCH_MAX, showAbove: -1 }}
        help={pickText('30 to 600 characters.', '30 ile 600 karakter arası.')}
      >
        <textarea id="dv-pitch" className="dv-area" rows={4} value={pitch} onChange={(event) => setPitch(event.target.value)} />
      </FlowField>
      <FlowField
        controlId="dv-links"
        label={pickText('Links to your work', 'Çalışmalarına bağlantılar')}
        optional
        help={pickText('Up to 3, separated by spaces (GitHub, website…).', 'En fazla 3, boşlukla ayrılmış (GitHub, web sitesi…).')}
      >
        <TextField id="dv-links" value={links} placeholder={`https://${github_host()}/you`} onChange={(event) => setLinks(event.target.value)} />
      </FlowField>
      {failure ? (
        <p className="dv-field-problem" role="alert">
          {failure}
        </p>
      ) : null}
      <Button variant="primary" loading={busy} onClick={() => void send()}>
        {pickText('Send application', 'Başvuruyu gönder')}
      </Button>
    </>
  );
}

function SellerGate({ seller, ...props }: { seller: SellerState } & Pick<PublishGateViewProps, 'services' | 'onSellerStatus' | 'onSellerRetry'>) {
  if (seller.kind === 'loading') return <GateStatus text={pickText('Checking your seller account…', 'Satıcı hesabın kontrol ediliyor…')} />;
  if (seller.kind === 'failed') {
    return (
      <>
        <p role="alert">{seller.text}</p>
        <Button variant="secondary" onClick={props.onSellerRetry}>
          {pickText('Try again', 'Tekrar dene')}
        </Button>
      </>
    );
  }
  if (seller_view(seller.status) === 'review') {
    return (
      <>
        <h3 tabIndex={-1}>{pickText('Your seller application is being reviewed', 'Satıcı başvurun inceleniyor')}</h3>
        <p>
          {pickText(
            'You can sell once it is approved. Your skill stays saved here. Or choose Free above to publish it now.',
            'Onaylandığında satış yapabilirsin. Skill’in burada kayıtlı kalır. Ya da şimdi yayınlamak için yukarıdan Ücretsiz’i seç.',
          )}
        </p>
      </>
    );
  }
  return <SellerForm key={seller.status} status={seller.status} services={props.services} onSellerStatus={props.onSellerStatus} />;
}

export function PublishGateView({ gate, email, services, onSignIn, onSellerRetry, onSellerStatus, onVerified }: PublishGateViewProps) {
  return (
    <section className="dv-gate" data-gate={gate.kind}>
      {gate.kind === 'signin' ? <SignInGate checking={gate.checking} onSignIn={onSignIn} /> : null}
      {gate.kind === 'email' ? <EmailGate email={email} services={services} onVerified={onVerified} /> : null}
      {gate.kind === 'seller' ? (
        <SellerGate seller={gate.seller} services={services} onSellerRetry={onSellerRetry} onSellerStatus={onSellerStatus} />
      ) : null}
    </section>
  );
}

/** The gate's first control, or its first focusable line, for the focus after a refused "Publish". */
export function first_gate_control(root: ParentNode | null): HTMLElement | null {
  return root?.querySelector<HTMLElement>('.dv-gate :is(input, textarea, button:not(:disabled), [tabindex="-1"])') ?? null;
}
