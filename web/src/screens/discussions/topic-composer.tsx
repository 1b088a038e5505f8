// The new-topic dialog: the channel (none to choose in a community), Write and Preview, the
// title and text with their counters and messages, the failure or the rate wait under the form,
// and the send shortcut. A post closes the dialog and hands the posting view the new topic.
import { useEffect, useId, useRef, useState, type ReactNode } from 'react';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import type { Created } from '../../ipc/discussion-types';
import { toSiteError } from '../../ipc/site-call';
import { channelOf } from '../../shell/site-kit/channel-labels';
import { communityErrorText } from '../../shell/site-kit/community-error-text';
import { GatePanel } from '../../shell/site-kit/gate-panel';
import { useSessionGate, useSessionSnapshot } from '../../shell/site-kit/session-gate';
import { isMac } from '../../shell/links/platform-keys';
import { Button, Dialog, FormField, Segmented, TextField } from '../../ui';
import { siteDiscussionWriter } from './discussion-loaders';
import type { DiscussionWriter, TopicView } from './discussion-model';
import { BODY_LIMIT, TITLE_INPUT_MAX, TITLE_LIMIT, checkLength, checkMessage, counterText, postableChannels, type CheckResult } from './form-limits';
import { postErrorOutcome, rateText, waitText, type PostOutcome } from './post-outcome';
import { ChannelChip } from './row-parts';
import { SiteText } from './site-text';
import { isSendKey, TextArea } from './text-area';
import { useCountdown } from './use-countdown';

export interface ComposerCommunity {
  name: string;
  create: (topic: { title: string; text: string }) => Promise<Created>;
}

export interface TopicComposerProps {
  open: boolean;
  onClose: () => void;
  onPosted: (topic: TopicView) => void;
  writer?: DiscussionWriter;
  initialChannel?: string;
  onSignIn?: () => void;
  community?: ComposerCommunity;
}

type View = 'write' | 'preview';
type Field = 'channel' | 'title' | 'body';

const POSTED_GATE = { en: 'post a topic', tr: 'Konu açmak' };

function fieldOf(name: string): Field | null {
  if (name === 'channel' || name === 'kanal') return 'channel';
  if (name === 'title' || name === 'baslik') return 'title';
  if (name === 'body' || name === 'text' || name === 'metin') return 'body';
  return null;
}

export function TopicComposer({ open, onClose, onPosted, writer = siteDiscussionWriter, initialChannel = '', onSignIn, community }: TopicComposerProps) {
  useLanguage();
  const id = useId();
  const gate = useSessionGate();
  const snapshot = useSessionSnapshot();
  const admin = snapshot.me?.admin === true;
  const channels = postableChannels(admin);
  const [channel, setChannel] = useState(() => (community ? 'genel' : channels.includes(initialChannel) ? initialChannel : ''));
  const [title, setTitle] = useState('');
  const [body, setBody] = useState('');
  const [view, setView] = useState<View>('write');
  const [tried, setTried] = useState(false);
  const [sending, setSending] = useState(false);
  const [outcome, setOutcome] = useState<PostOutcome | null>(null);
  const [siteFields, setSiteFields] = useState<Partial<Record<Field, string>>>({});
  const countdown = useCountdown();
  const titleRef = useRef<HTMLInputElement | null>(null);
  const bodyRef = useRef<HTMLTextAreaElement | null>(null);
  const channelRef = useRef<HTMLFieldSetElement | null>(null);
  const gated = gate !== null;

  useEffect(() => {
    if (community) setChannel('genel');
  }, [community]);

  const checks: Record<Field, CheckResult | null> = {
    channel: channel === '' ? 'required' : channels.includes(channel) ? null : 'kanal',
    title: checkLength(title, TITLE_LIMIT),
    body: checkLength(body, BODY_LIMIT),
  };
  const limitOf = (field: Field) => (field === 'title' ? TITLE_LIMIT : BODY_LIMIT);
  const messageOf = (field: Field) => {
    const site = siteFields[field];
    if (site) return site;
    const check = checks[field];
    return tried && check !== null ? checkMessage(check, limitOf(field)) : undefined;
  };

  const focusField = (field: Field) => {
    setView('write');
    requestAnimationFrame(() => {
      if (field === 'title') titleRef.current?.focus();
      else if (field === 'body') bodyRef.current?.focus();
      else channelRef.current?.querySelector<HTMLInputElement>('input')?.focus();
    });
  };

  const submit = async () => {
    setTried(true);
    if (gated || sending || countdown.seconds > 0) return;
    const failing = (['channel', 'title', 'body'] as const).find((field) => checks[field] !== null);
    if (failing) {
      focusField(failing);
      return;
    }
    const topic = { title: title.trim(), body: body.trim() };
    setSending(true);
    setOutcome(null);
    try {
      const created = community ? await community.create({ title: topic.title, text: topic.body }) : await writer.createTopic({ channel, ...topic });
      onPosted({
        id: created.id,
        title: topic.title,
        body: topic.body,
        channel,
        author: { name: snapshot.user?.name ?? '', id: snapshot.user?.id ?? null, staff: false },
        at: new Date().toISOString(),
        replies: 0,
        votes: 0,
        locked: false,
        voted: false,
        pinned: false,
      });
      setTitle('');
      setBody('');
      setTried(false);
      setSiteFields({});
      setView('write');
      onClose();
    } catch (failure) {
      const error = toSiteError(failure);
      const next: PostOutcome =
        community && error.kind === 'forbidden' ? { kind: 'message', retry: false, message: communityErrorText(error, 'topics') } : postErrorOutcome(error);
      setOutcome(next);
      if (next.kind === 'fields') {
        const marked: Partial<Record<Field, string>> = {};
        for (const [name, message] of Object.entries(next.fields)) {
          const field = fieldOf(name);
          if (field) marked[field] = message;
        }
        setSiteFields(marked);
        const first = (['channel', 'title', 'body'] as const).find((field) => marked[field] !== undefined);
        if (first) focusField(first);
      } else if (next.kind === 'rate') countdown.start(next.retryAfter);
    } finally {
      setSending(false);
    }
  };

  const onType = (field: Field) => setSiteFields((now) => (now[field] === undefined ? now : { ...now, [field]: undefined }));

  let note: ReactNode = null;
  if (outcome !== null && outcome.kind !== 'fields') {
    if ((outcome.kind === 'signin' || outcome.kind === 'verify') && !gated) {
      note = <GatePanel compact gate={outcome.kind} what={POSTED_GATE} {...(onSignIn ? { onSignIn } : {})} />;
    } else if (outcome.kind === 'rate') {
      note = (
        <p className="dc-note" data-tone="warning" role="alert">
          {countdown.seconds > 0 ? rateText(countdown.seconds) : outcome.message}
        </p>
      );
    } else if (outcome.kind === 'message') {
      note = (
        <p className="dc-note" data-tone="danger" role="alert">
          {outcome.message}
        </p>
      );
    }
  }

  const shortcut = isMac ? '⌘ Return' : 'Ctrl+Enter';
  const trimmedTitle = title.trim();
  const trimmedBody = body.trim();
  const description = community
    ? pickText('Members get a notification. Anyone who can see the community can read it.', 'Üyelere bildirim gider. Topluluğu görebilen herkes okuyabilir.')
    : pickText(
        'Ask a question, share a setup or suggest an idea. Topics are public in ZUV skills and on the site.',
        'Soru sor, kurulumunu paylaş ya da fikir öner. Konular ZUV skills’te ve sitede herkese açıktır.',
      );

  return (
    <Dialog
      open={open}
      onClose={onClose}
      size="lg"
      className="dc-composer"
      title={community ? pickText(`New topic in ${community.name}`, `${community.name} içinde yeni konu`) : pickText('New topic', 'Yeni konu')}
      description={description}
      {...(gated ? {} : { initialFocus: titleRef })}
      footer={
        <>
          <Button variant="ghost" onClick={onClose}>
            {pickText('Cancel', 'Vazgeç')}
          </Button>
          <Button variant="primary" loading={sending} disabled={gated || countdown.seconds > 0} onClick={() => void submit()}>
            {countdown.seconds > 0
              ? pickText(`Try again in ${waitText(countdown.seconds)}`, `${waitText(countdown.seconds)} sonra tekrar dene`)
              : pickText('Post topic', 'Konuyu paylaş')}
          </Button>
        </>
      }
    >
      <form
        className="dc-composer-form"
        onSubmit={(event) => {
          event.preventDefault();
          void submit();
        }}
        onKeyDown={(event) => {
          if (isSendKey(event)) {
            event.preventDefault();
            void submit();
          }
        }}
      >
        {gated ? <GatePanel gate={gate} what={POSTED_GATE} {...(onSignIn ? { onSignIn } : {})} /> : null}
        {community ? null : (
          <fieldset ref={channelRef} className="dc-channels" aria-invalid={messageOf('channel') ? true : undefined}>
            <legend>{pickText('Channel', 'Kanal')}</legend>
            {channels.map((code) => (
              <label key={code} className="dc-channel-choice">
                <input
                  type="radio"
                  name={`${id}-channel`}
                  value={code}
                  checked={channel === code}
                  onChange={() => {
                    setChannel(code);
                    onType('channel');
                  }}
                />
                <ChannelChip code={code} />
              </label>
            ))}
            {messageOf('channel') ? (
              <span className="ui-form-field-error" role="alert">
                {messageOf('channel')}
              </span>
            ) : null}
          </fieldset>
        )}
        <Segmented<View>
          label={pickText('Composer view', 'Yazım görünümü')}
          value={view}
          onChange={setView}
          options={[
            { value: 'write', label: pickText('Write', 'Yaz') },
            { value: 'preview', label: pickText('Preview', 'Önizle') },
          ]}
        />
        {view === 'write' ? (
          <>
            <FormField label={pickText('Title', 'Başlık')} help={counterText(title, TITLE_LIMIT)} error={messageOf('title')}>
              <TextField
                ref={titleRef}
                value={title}
                maxLength={TITLE_INPUT_MAX}
                placeholder={pickText('What is it about, in one line?', 'Tek satırda ne hakkında?')}
                onChange={(event) => {
                  setTitle(event.target.value);
                  onType('title');
                }}
              />
            </FormField>
            <FormField label={pickText('Text', 'Metin')} help={counterText(body, BODY_LIMIT)} error={messageOf('body')}>
              <TextArea
                ref={bodyRef}
                rows={8}
                value={body}
                placeholder={pickText('Give the details: what you tried, what you expected, what happened.', 'Ayrıntıları yaz: ne denedin, ne bekledin, ne oldu.')}
                onChange={(event) => {
                  setBody(event.target.value);
                  onType('body');
                }}
              />
            </FormField>
          </>
        ) : (
          <section className="dc-preview" aria-label={pickText('Preview', 'Önizleme')}>
            <p className="dc-preview-where">
              {community ? community.name : channelOf(channel) || channel !== '' ? <ChannelChip code={channel} /> : pickText('No channel yet', 'Kanal seçilmedi')}
            </p>
            <h3 className="dc-preview-title">{trimmedTitle !== '' ? trimmedTitle : pickText('No title yet', 'Başlık yok')}</h3>
            {trimmedBody !== '' ? <SiteText text={trimmedBody} /> : <p className="dc-quiet">{pickText('Nothing written yet.', 'Henüz bir şey yazılmadı.')}</p>}
          </section>
        )}
        {note}
        <p className="dc-hint">
          {pickText(`${shortcut} posts. Plain text; line breaks are kept.`, `${shortcut} ile paylaş. Düz metin; satır sonları korunur.`)}
        </p>
      </form>
    </Dialog>
  );
}
