// Popovers, menus, dialogs and sheets, each with its trigger.
import { useRef, useState } from 'react';
import { ChevronDown, Copy, Filter, FolderOpen, MoreHorizontal, Pencil, Trash2 } from 'lucide-react';
import { pickText } from '../../src/i18n';
import { showToast } from '../../src/shell';
import { Button, Dialog, FormField, IconButton, Menu, type MenuItem, Popover, Select, Sheet, TextField } from '../../src/ui';
import { Demo, Row } from './demo';

export function PopoverDemos() {
  const [auto, setAuto] = useState(false);
  return (
    <Demo id="popovers" title="Popover">
      <Row>
        <Popover
          trigger={
            <Button data-demo-part="filter-trigger" leadingIcon={<Filter aria-hidden />}>
              {pickText('Filters', 'Filtreler')}
            </Button>
          }
          title={pickText('Filters', 'Filtreler')}
          meta={pickText('3 active', '3 etkin')}
          footer={(close) => (
            <>
              <Button size="sm" variant="ghost" onClick={close}>
                {pickText('Cancel', 'Vazgeç')}
              </Button>
              <Button size="sm" variant="primary" data-demo-part="filter-apply" onClick={close}>
                {pickText('Apply', 'Uygula')}
              </Button>
            </>
          )}
        >
          <div className="gl-kit-stack">
            <TextField data-demo-part="filter-input" placeholder={pickText('Author', 'Yazar')} />
            <FormField label={pickText('Sort', 'Sırala')}>
              <Select
                value="popular"
                onValueChange={() => undefined}
                options={[
                  { value: 'popular', label: pickText('Most installed', 'En çok kurulan') },
                  { value: 'newest', label: pickText('Newest', 'En yeni') },
                ]}
              />
            </FormField>
          </div>
        </Popover>
        <Popover
          open={auto}
          onOpenChange={setAuto}
          width="auto"
          label={pickText('About this list', 'Bu liste hakkında')}
          placement="bottom-end"
          trigger={<Button variant="ghost">{pickText('Auto width, end', 'Otomatik genişlik, son')}</Button>}
        >
          <p className="gl-kit-note">{pickText('Sorted by installs this week.', 'Bu haftaki kurulumlara göre sıralı.')}</p>
        </Popover>
        <Popover
          label={pickText('Never opens', 'Hiç açılmaz')}
          trigger={
            <Button data-demo-part="prevented-trigger" onClick={(event) => event.preventDefault()}>
              {pickText('Handler prevents', 'İşleyici engeller')}
            </Button>
          }
        >
          <p>{pickText('Not shown', 'Gösterilmez')}</p>
        </Popover>
        <Button data-demo-part="after-popovers">{pickText('Next control', 'Sonraki denetim')}</Button>
      </Row>
    </Demo>
  );
}

/** The keyboard demo's items: A, a separator, B (disabled) and C. */
function plainItems(onPick: (what: string) => void): MenuItem[] {
  return [
    { id: 'a', label: pickText('Open folder', 'Klasörü aç'), icon: <FolderOpen aria-hidden />, shortcut: 'Ctrl O', onSelect: () => onPick('a') },
    { type: 'separator', id: 'line' },
    { id: 'b', label: pickText('Rename', 'Yeniden adlandır'), icon: <Pencil aria-hidden />, disabled: true, onSelect: () => onPick('b') },
    { id: 'c', label: pickText('Copy link', 'Bağlantıyı kopyala'), icon: <Copy aria-hidden />, onSelect: () => onPick('c') },
  ];
}

function richItems(onPick: (what: string) => void, pinned: boolean, setPinned: (pinned: boolean) => void): MenuItem[] {
  return [
    { type: 'label', id: 'heading', label: pickText('Skill', 'Skill') },
    ...plainItems(onPick),
    { id: 'pin', label: pickText('Pinned', 'Sabitlendi'), checked: pinned, onSelect: () => setPinned(!pinned) },
    { id: 'unpin', label: pickText('Show in dock', 'Dock’ta göster'), checked: false, onSelect: () => onPick('dock') },
    { type: 'separator', id: 'line-2' },
    { id: 'remove', label: pickText('Remove', 'Kaldır'), icon: <Trash2 aria-hidden />, tone: 'danger', onSelect: () => onPick('remove') },
  ];
}

export function MenuDemos() {
  const [picked, setPicked] = useState('');
  const [pinned, setPinned] = useState(true);
  return (
    <Demo id="menus" title="Menu">
      <Row>
        <Menu
          label={pickText('Skill actions', 'Skill işlemleri')}
          items={plainItems(setPicked)}
          trigger={
            <Button data-demo-part="menu-trigger" trailingIcon={<ChevronDown aria-hidden />}>
              {pickText('Actions', 'İşlemler')}
            </Button>
          }
        />
        <Button data-demo-part="after-menu">{pickText('Next control', 'Sonraki denetim')}</Button>
        <Menu
          label={pickText('More', 'Daha fazla')}
          placement="bottom-end"
          header={<p className="gl-kit-menu-header">pdf-tools · v1.4.2</p>}
          items={richItems(setPicked, pinned, setPinned)}
          trigger={<IconButton data-demo-part="rich-menu-trigger" label={pickText('More', 'Daha fazla')} icon={<MoreHorizontal aria-hidden />} />}
        />
        <span className="gl-kit-label" data-demo-part="menu-picked">
          {picked}
        </span>
      </Row>
    </Demo>
  );
}

type OpenSurface = 'none' | 'dialog' | 'strict' | 'focus' | 'small' | 'large' | 'sheet' | 'sheet-left';

export function DialogDemos() {
  const [shown, setShown] = useState<OpenSurface>('none');
  const [closeAsked, setCloseAsked] = useState(0);
  const [agent, setAgent] = useState('claude');
  const nameField = useRef<HTMLInputElement>(null);
  const close = () => setShown('none');
  const opener = (surface: OpenSurface, text: string) => (
    <Button data-demo-part={`open-${surface}`} onClick={() => setShown(surface)}>
      {text}
    </Button>
  );
  const footer = (
    <>
      <Button variant="ghost" onClick={close}>
        {pickText('Cancel', 'Vazgeç')}
      </Button>
      <Button variant="primary" data-demo-part="dialog-confirm" onClick={close}>
        {pickText('Save', 'Kaydet')}
      </Button>
    </>
  );
  return (
    <Demo id="dialogs" title="Dialog · Sheet">
      <Row>
        {opener('dialog', pickText('Dialog', 'İletişim kutusu'))}
        {opener('strict', pickText('Not dismissible', 'Kapatılamaz'))}
        {opener('focus', pickText('Initial focus', 'İlk odak'))}
        {opener('small', pickText('Small', 'Küçük'))}
        {opener('large', pickText('Large', 'Büyük'))}
        {opener('sheet', pickText('Sheet', 'Yan panel'))}
        {opener('sheet-left', pickText('Sheet, left', 'Yan panel, sol'))}
        <span className="gl-kit-label" data-demo-part="close-asked">
          {closeAsked}
        </span>
      </Row>
      <Dialog
        open={shown === 'dialog'}
        onClose={close}
        title={pickText('Rename skill', 'Skill’i yeniden adlandır')}
        description={pickText('The folder keeps its place.', 'Klasör yerinde kalır.')}
        footer={footer}
      >
        <div className="gl-kit-stack">
          <FormField label={pickText('Name', 'Ad')}>
            <TextField defaultValue="pdf-tools" />
          </FormField>
          <FormField label={pickText('Agent', 'Ajan')}>
            <Select
              data-demo-part="dialog-select"
              value={agent}
              onValueChange={setAgent}
              options={[
                { value: 'claude', label: 'Claude Code' },
                { value: 'codex', label: 'Codex' },
              ]}
            />
          </FormField>
          <Row>
            <Button data-demo-part="notice-in-dialog" onClick={() => showToast(pickText('Saved.', 'Kaydedildi.'))}>
              {pickText('Show a notice', 'Bildirim göster')}
            </Button>
            <Menu
              label={pickText('More', 'Daha fazla')}
              items={plainItems(() => undefined)}
              trigger={<Button data-demo-part="dialog-menu-trigger">{pickText('More', 'Daha fazla')}</Button>}
            />
          </Row>
        </div>
      </Dialog>
      <Dialog
        open={shown === 'strict'}
        dismissible={false}
        onClose={() => {
          setCloseAsked((count) => count + 1);
          close();
        }}
        title={pickText('Finish the setup', 'Kurulumu bitir')}
        footer={footer}
      >
        <p>{pickText('A press on the backdrop does not close this dialog.', 'Arka plana basmak bu kutuyu kapatmaz.')}</p>
      </Dialog>
      <Dialog
        open={shown === 'focus'}
        onClose={close}
        initialFocus={nameField}
        title={pickText('Profile', 'Profil')}
        footer={footer}
      >
        <div className="gl-kit-stack">
          <FormField label={pickText('E-mail', 'E-posta')}>
            <TextField defaultValue="name@example.com" />
          </FormField>
          <FormField label={pickText('Display name', 'Görünen ad')}>
            <TextField ref={nameField} data-demo-part="focus-target" defaultValue="octocat" />
          </FormField>
        </div>
      </Dialog>
      <Dialog open={shown === 'small'} size="sm" onClose={close} title={pickText('Remove skill?', 'Skill kaldırılsın mı?')} footer={footer}>
        <p>{pickText('Its folder moves to the trash.', 'Klasörü çöp kutusuna taşınır.')}</p>
      </Dialog>
      <Dialog open={shown === 'large'} size="lg" onClose={close} title={pickText('Release notes', 'Sürüm notları')}>
        <p>{pickText('A large dialog for long reading.', 'Uzun metinler için büyük bir kutu.')}</p>
      </Dialog>
      <Sheet open={shown === 'sheet'} onClose={close} title={pickText('Install queue', 'Kurulum kuyruğu')} footer={footer}>
        <p>{pickText('Three skills wait for their turn.', 'Üç skill sırasını bekliyor.')}</p>
      </Sheet>
      <Sheet open={shown === 'sheet-left'} side="left" onClose={close} title={pickText('Filters', 'Filtreler')}>
        <p>{pickText('A sheet along the left edge.', 'Sol kenarda bir yan panel.')}</p>
      </Sheet>
    </Demo>
  );
}
