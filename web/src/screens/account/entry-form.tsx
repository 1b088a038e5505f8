// The entry form, the same on the entry screen and in the sign-in dialog: sign in or create an
// account, ask for and use a reset link, confirm the e-mail. Its own checks run on submit and
// then live; a refused call is shown under its field, as a banner or as a countdown.
import { type FormEvent, useEffect, useRef, useState, useSyncExternalStore } from 'react';
import { siteForgotPassword, siteResetPassword, toSiteError, type SiteErrorRecord, siteErrorText } from '../../ipc/site';
import type { SessionStore } from '../../ipc/session-store';
import { getLanguage, useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import { Button, FormField, TextField } from '../../ui';
import {
  checkEmail,
  checkLink,
  checkName,
  checkPasswordField,
  EMAIL_MAX,
  type EntryField,
  type FieldMarks,
  LINK_MAX,
  marksOf,
  NAME_MAX,
} from './entry-checks';
import { failureMark } from './failure-marks';
import { GitHubSignIn, type GitHubMode, type FormNotice } from './github-sign-in';
import { PasswordChecklist } from './password-checklist';
import { PASSWORD_MAX } from './password-rules';
import { retryButtonText } from './retry-countdown';
import { useCountdown } from './use-countdown';

export type EntryMode = 'signin' | 'signup';
export type EntryStep = 'form' | 'forgot' | 'reset' | 'verify';

type Banner = FormNotice;

interface SiteMark {
  field: EntryField;
  error: SiteErrorRecord;
}

export interface EntryFormProps {
  store: SessionStore;
  initialStep?: 'form' | 'verify';
  /** The user signed in with a confirmed e-mail, confirmed it, or went on without. */
  onDone: () => void | Promise<void>;
  /** A field changed. */
  onTyped?: () => void;
  /** A submission failed its own checks or the site refused it. */
  onRefused?: () => void;
  /** "Continue with GitHub": wait for its outcome, or only open the flow. */
  github?: GitHubMode;
}

const LANGUAGE = () => getLanguage();

export function EntryForm({ store, initialStep = 'form', onDone, onTyped, onRefused, github }: EntryFormProps) {
  useLanguage();
  const session = useSyncExternalStore(store.subscribe, store.snapshot, store.snapshot);
  const [mode, setMode] = useState<EntryMode>('signin');
  const [step, setStep] = useState<EntryStep>(initialStep);
  const [values, setValues] = useState({ name: '', email: '', password: '', token: '' });
  const [checked, setChecked] = useState(false);
  const [siteMark, setSiteMark] = useState<SiteMark | null>(null);
  const [banner, setBanner] = useState<Banner | null>(null);
  const [busy, setBusy] = useState(false);
  const countdown = useCountdown(() => setBanner(null));
  const fields = useRef<Partial<Record<EntryField, HTMLInputElement | null>>>({});
  const focusAfter = useRef<{ field: EntryField; select: boolean } | null>(null);

  useEffect(() => {
    const wanted = focusAfter.current;
    if (!wanted) return;
    focusAfter.current = null;
    const input = fields.current[wanted.field];
    input?.focus();
    if (wanted.select) input?.select();
  });

  const newPassword = (mode === 'signup' && step === 'form') || step === 'reset';
  const ownMarks = (): FieldMarks => {
    if (step === 'form') {
      return marksOf([
        ['name', mode === 'signup' ? checkName(values.name) : null],
        ['email', checkEmail(values.email)],
        ['password', checkPasswordField(values.password, values.email, mode === 'signup')],
      ]);
    }
    if (step === 'forgot') return marksOf([['email', checkEmail(values.email)]]);
    if (step === 'reset') {
      return marksOf([
        ['token', checkLink(values.token)],
        ['password', checkPasswordField(values.password, values.email, true)],
      ]);
    }
    return marksOf([['token', checkLink(values.token)]]);
  };
  const marks: FieldMarks = checked ? ownMarks() : {};
  if (siteMark && !marks[siteMark.field]) marks[siteMark.field] = siteErrorText(siteMark.error);

  const change = (field: EntryField, value: string) => {
    setValues((current) => ({ ...current, [field]: value }));
    if (siteMark?.field === field) setSiteMark(null);
    onTyped?.();
  };

  const moveTo = (next: EntryStep, nextBanner: Banner | null = null) => {
    setStep(next);
    setChecked(false);
    setSiteMark(null);
    setBanner(nextBanner);
    setValues((current) => ({ ...current, password: '', token: '' }));
  };

  const refuse = (failure: unknown) => {
    const mark = failureMark(toSiteError(failure));
    if (mark.kind === 'field') {
      setSiteMark({ field: mark.field, error: toSiteError(failure) });
      focusAfter.current = { field: mark.field, select: mark.select };
    } else if (mark.kind === 'wait') {
      const seconds = mark.seconds;
      countdown.start(seconds);
      setBanner({ tone: 'error', text: () => failureMarkText(failure) });
    } else {
      setBanner({ tone: mark.tone, text: () => failureMarkText(failure) });
    }
    onRefused?.();
  };

  const reportVerified = async (verified: boolean) => {
    if (verified) {
      setBanner({ tone: 'success', text: () => pickText('Email verified.', 'E-posta doğrulandı.') });
      await onDone();
      return;
    }
    setBanner({
      tone: 'info',
      text: () =>
        pickText(
          'Not verified yet. Open the link in the email, then check again.',
          'Henüz doğrulanmadı. E-postadaki bağlantıyı açıp tekrar kontrol et.',
        ),
    });
  };

  const submitStep = async () => {
    const email = values.email.trim();
    if (step === 'form') {
      const created = mode === 'signup';
      const ok = created
        ? await store.signUp({ name: values.name.trim(), email, password: values.password, locale: LANGUAGE() })
        : await store.signIn(email, values.password, LANGUAGE());
      if (!ok) {
        refuse(store.snapshot().error ?? { kind: 'internal' });
        return;
      }
      if (store.snapshot().user?.emailVerified) {
        await onDone();
        return;
      }
      moveTo(
        'verify',
        created
          ? {
              tone: 'success',
              text: () => pickText('Account created. One more step: verify your email.', 'Hesap oluşturuldu. Bir adım kaldı: e-postanı doğrula.'),
            }
          : null,
      );
      return;
    }
    if (step === 'forgot') {
      await siteForgotPassword(email, LANGUAGE());
      moveTo('reset', {
        tone: 'info',
        text: () =>
          getLanguage() === 'tr'
            ? `${email} için bir hesap varsa sıfırlama bağlantısı yolda. Bağlantı 30 dakika geçerli.`
            : `If an account exists for ${email}, a reset link is on its way. It works for 30 minutes.`,
      });
      return;
    }
    if (step === 'reset') {
      await siteResetPassword(values.token.trim(), values.password);
      setMode('signin');
      moveTo('form', {
        tone: 'success',
        text: () =>
          pickText(
            'Password changed. You were signed out everywhere; sign in with the new password.',
            'Şifre değişti. Her yerde oturumun kapandı; yeni şifrenle giriş yap.',
          ),
      });
      return;
    }
    const me = await store.verify(values.token.trim());
    await reportVerified(Boolean((me.user ?? store.snapshot().user)?.emailVerified));
  };

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (busy || countdown.left > 0) return;
    setChecked(true);
    setSiteMark(null);
    const failed = Object.keys(ownMarks()) as EntryField[];
    if (failed.length > 0) {
      const order: EntryField[] = ['name', 'email', 'token', 'password'];
      focusAfter.current = { field: order.find((field) => failed.includes(field)) ?? failed[0]!, select: false };
      onRefused?.();
      return;
    }
    if (!countdown.left) setBanner(null);
    setBusy(true);
    try {
      await submitStep();
    } catch (failure) {
      refuse(failure);
    } finally {
      setBusy(false);
    }
  };

  const resend = async () => {
    setBusy(true);
    try {
      await store.resend(LANGUAGE());
      const email = store.snapshot().user?.email ?? '';
      setBanner({
        tone: 'info',
        text: () =>
          getLanguage() === 'tr'
            ? `${email} adresine yeniden gönderildi. Spam klasörüne de bak.`
            : `Sent again to ${email}. Check spam too.`,
      });
    } catch (failure) {
      refuse(failure);
    } finally {
      setBusy(false);
    }
  };

  const checkAgain = async () => {
    setBusy(true);
    try {
      await store.refresh();
      await reportVerified(Boolean(store.snapshot().user?.emailVerified));
    } finally {
      setBusy(false);
    }
  };

  const bind = (field: EntryField) => ({
    ref: (input: HTMLInputElement | null) => {
      fields.current[field] = input;
    },
    value: values[field],
    onChange: (event: { target: { value: string } }) => change(field, event.target.value),
  });

  const waiting = countdown.left > 0;
  const submitText = (label: string) => (waiting ? retryButtonText(countdown.left) : label);

  const linkField = (
    <FormField label={pickText('Link from the email', 'E-postadaki bağlantı')} error={marks.token}>
      <TextField {...bind('token')} name="token" autoComplete="off" spellCheck={false} maxLength={LINK_MAX} mono />
    </FormField>
  );

  const passwordField = (
    <FormField label={step === 'reset' ? pickText('New password', 'Yeni şifre') : pickText('Password', 'Şifre')} error={marks.password}>
      <TextField
        {...bind('password')}
        name="password"
        type="password"
        autoComplete={newPassword ? 'new-password' : 'current-password'}
        maxLength={PASSWORD_MAX}
      />
    </FormField>
  );

  return (
    <form className="ac-form" data-step={step} data-mode={mode} onSubmit={(event) => void submit(event)} noValidate>
      {step === 'form' ? (
        <div className="ac-modes" role="tablist" aria-label={pickText('Account', 'Hesap')}>
          {(['signin', 'signup'] as const).map((each) => (
            <button
              key={each}
              type="button"
              role="tab"
              className="ac-mode"
              aria-selected={mode === each}
              onClick={() => {
                setMode(each);
                setChecked(false);
                setSiteMark(null);
                if (!waiting) setBanner(null);
              }}
            >
              {each === 'signin' ? pickText('Sign in', 'Giriş yap') : pickText('Create account', 'Hesap oluştur')}
            </button>
          ))}
        </div>
      ) : (
        <h2 className="ac-step-title">{stepTitle(step)}</h2>
      )}
      {banner ? (
        <p className="ac-banner" data-tone={banner.tone} role={banner.tone === 'error' ? 'alert' : 'status'}>
          {banner.text()}
        </p>
      ) : null}
      {step === 'form' && mode === 'signup' ? (
        <FormField label={pickText('Display name', 'Görünen ad')} error={marks.name}>
          <TextField {...bind('name')} name="name" autoComplete="nickname" maxLength={NAME_MAX} />
        </FormField>
      ) : null}
      {step === 'form' || step === 'forgot' ? (
        <FormField label={pickText('Email', 'E-posta')} error={marks.email}>
          <TextField {...bind('email')} name="email" type="email" autoComplete="email" maxLength={EMAIL_MAX} />
        </FormField>
      ) : null}
      {step === 'reset' || step === 'verify' ? linkField : null}
      {step === 'form' || step === 'reset' ? passwordField : null}
      {newPassword ? <PasswordChecklist password={values.password} email={values.email} /> : null}
      {step === 'verify' && session.user ? (
        <p className="ac-note">
          {pickText('We sent a link to ', 'Bağlantıyı şu adrese gönderdik: ')}
          <strong>{session.user.email}</strong>
        </p>
      ) : null}
      <Button type="submit" variant="primary" block loading={busy} disabled={waiting}>
        {submitText(submitLabel(step, mode))}
      </Button>
      {step === 'form' && mode === 'signin' ? (
        <button type="button" className="ac-link" onClick={() => moveTo('forgot')}>
          {pickText('Forgot password?', 'Şifreni mi unuttun?')}
        </button>
      ) : null}
      {step === 'form' && github ? (
        <GitHubSignIn
          mode={github}
          store={store}
          onStart={() => {
            setChecked(false);
            setSiteMark(null);
            if (!waiting) setBanner(null);
          }}
          onNotice={setBanner}
          onDone={onDone}
          onVerify={() => moveTo('verify')}
          onRefused={onRefused}
        />
      ) : null}
      {step === 'forgot' ? (
        <button type="button" className="ac-link" onClick={() => moveTo('reset')}>
          {pickText('I already have a reset link', 'Sıfırlama bağlantım var')}
        </button>
      ) : null}
      {step === 'forgot' || step === 'reset' ? (
        <button type="button" className="ac-link" onClick={() => moveTo('form')}>
          {pickText('Back to sign in', 'Girişe dön')}
        </button>
      ) : null}
      {step === 'verify' ? (
        <div className="ac-verify-actions">
          <Button type="button" variant="secondary" disabled={busy || waiting} onClick={() => void resend()}>
            {pickText('Resend email', 'E-postayı yeniden gönder')}
          </Button>
          <Button type="button" variant="secondary" disabled={busy} onClick={() => void checkAgain()}>
            {pickText('I clicked the link, check again', 'Bağlantıya tıkladım, tekrar kontrol et')}
          </Button>
          <button type="button" className="ac-link" onClick={() => void onDone()}>
            {pickText('Continue without verifying', 'Doğrulamadan devam et')}
          </button>
        </div>
      ) : null}
    </form>
  );
}

function failureMarkText(failure: unknown): string {
  return failureMark(toSiteError(failure)).text;
}

function stepTitle(step: EntryStep): string {
  if (step === 'forgot') return pickText('Reset your password', 'Şifreni sıfırla');
  if (step === 'reset') return pickText('Choose a new password', 'Yeni bir şifre seç');
  return pickText('Verify your email', 'E-postanı doğrula');
}

function submitLabel(step: EntryStep, mode: EntryMode): string {
  if (step === 'forgot') return pickText('Send reset link', 'Sıfırlama bağlantısı gönder');
  if (step === 'reset') return pickText('Set new password', 'Yeni şifreyi kaydet');
  if (step === 'verify') return pickText('Verify', 'Doğrula');
  return mode === 'signup' ? pickText('Create account', 'Hesap oluştur') : pickText('Sign in', 'Giriş yap');
}
