// The Manage menu of the community view's header: the incoming ownership offer, the invitation
// dialog and the way into the management frame.
import { useState } from 'react';
import { ChevronDown } from 'lucide-react';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import type { CommunityDetail } from '../../ipc/community-types';
import { useSessionSnapshot } from '../../shell/site-kit';
import { Button, Dialog, Menu, type MenuItem } from '../../ui';
import { CommunityEditForm } from './community-edit-form';
import { IncomingOffer } from './incoming-offer';
import { InviteForm } from './invite-form';
import { ManagePromptsProvider } from './manage-prompts';
import { useManagePage } from './page-store';
import { capabilitiesOf, sectionsOfCapabilities } from './permissions';
import { transferStateOf } from './transfer-state';

export interface ManageMenuProps {
  community: CommunityDetail;
  /** Switches the community view to its Manage tab at the given section. */
  onOpen?: (section: string) => void;
  onReload?: () => void;
  flash?: (text: string) => void;
  /** The page's sign-in and e-mail verification prompts. */
  onSignIn?: () => void;
  onVerify?: () => void;
}

export function ManageMenu({ community, onOpen, onReload, flash, onSignIn, onVerify }: ManageMenuProps) {
  useLanguage();
  const session = useSessionSnapshot();
  const caps = capabilitiesOf(community);
  const sections = sectionsOfCapabilities(caps);
  const page = useManagePage(community.id, caps.manage);
  const [inviting, setInviting] = useState(false);
  const [editing, setEditing] = useState(false);
  const [offer, setOffer] = useState(false);
  const transfer = transferStateOf(page.data, { id: session.user?.id ?? null, owner: caps.owner }, [], Date.now());
  const items: MenuItem[] = [];
  if (caps.editInfo && !caps.frozen) items.push({ id: 'edit', label: pickText('Edit community', 'Topluluğu düzenle'), onSelect: () => setEditing(true) });
  if (caps.requests && !caps.frozen) items.push({ id: 'invite', label: pickText('Invite someone', 'Birini davet et'), onSelect: () => setInviting(true) });
  const first = sections[0];
  if (first !== undefined && onOpen) items.push({ id: 'open', label: pickText('Open management', 'Yönetimi aç'), onSelect: () => onOpen(first) });
  const reload = onReload ?? (() => undefined);
  return (
    <ManagePromptsProvider value={{ onSignIn, onVerify }}>
      {transfer.kind === 'incoming' ? (
        <Button variant="primary" onClick={() => setOffer(true)}>
          {pickText('Ownership offered', 'Sahiplik teklifi')}
        </Button>
      ) : null}
      {items.length > 0 ? (
        <Menu
          label={pickText('Manage', 'Yönet')}
          placement="bottom-start"
          items={items}
          trigger={
            <Button variant="secondary" trailingIcon={<ChevronDown aria-hidden />}>
              {pickText('Manage', 'Yönet')}
            </Button>
          }
        />
      ) : null}
      <Dialog
        open={editing}
        onClose={() => setEditing(false)}
        size="md"
        title={pickText(`Edit ${community.name}`, `${community.name} topluluğunu düzenle`)}
        {...(caps.owner ? {} : { description: pickText('Name, visibility and slow mode stay with the owner.', 'Ad, görünürlük ve yavaş mod sahipte kalır.') })}
      >
        <CommunityEditForm
          community={community}
          onClose={() => setEditing(false)}
          onSaved={(text) => {
            flash?.(text);
            reload();
            setEditing(false);
          }}
        />
      </Dialog>
      <Dialog open={inviting} onClose={() => setInviting(false)} size="sm" title={pickText(`Invite to ${community.name}`, `${community.name} topluluğuna davet et`)}>
        <InviteForm communityId={community.id} />
      </Dialog>
      <Dialog open={offer && transfer.kind === 'incoming'} onClose={() => setOffer(false)} size="sm" title={pickText('Ownership offer', 'Sahiplik teklifi')}>
        {transfer.kind === 'incoming' ? (
          <IncomingOffer community={community} until={transfer.until} reloadPage={page.reload} onReloadCommunity={reload} {...(flash ? { flash } : {})} onDone={() => setOffer(false)} />
        ) : null}
      </Dialog>
    </ManagePromptsProvider>
  );
}
