// Buttons, icon buttons, badges, chips, key caps and counts in each of their states.
import { useState } from 'react';
import { Bell, Download, Plus, Search, Settings, Sparkles, Trash2 } from 'lucide-react';
import { pickText } from '../../src/i18n';
import { Button, type ButtonVariant, Chip, Count, IconButton, Kbd, LabelBadge, type BadgeTone } from '../../src/ui';
import { Demo, Row } from './demo';

const VARIANTS: ButtonVariant[] = ['primary', 'secondary', 'ghost', 'danger', 'ink'];
const TONES: BadgeTone[] = ['neutral', 'outline', 'success', 'info', 'warning', 'danger'];

export function ButtonDemos() {
  return (
    <Demo id="buttons" title="Button" wide>
      {VARIANTS.map((variant) => (
        <Row key={variant} label={variant}>
          <Button variant={variant} size="sm">
            {pickText('Small', 'Küçük')}
          </Button>
          <Button variant={variant} leadingIcon={<Download aria-hidden />}>
            {pickText('Install', 'Kur')}
          </Button>
          <Button variant={variant} size="lg" trailingIcon={<Sparkles aria-hidden />}>
            {pickText('Large', 'Büyük')}
          </Button>
          <Button variant={variant} loading>
            {pickText('Saving', 'Kaydediliyor')}
          </Button>
          <Button variant={variant} disabled>
            {pickText('Disabled', 'Devre dışı')}
          </Button>
        </Row>
      ))}
      <Row label="block">
        <div className="gl-kit-narrow">
          <Button variant="primary" block>
            {pickText('A block button with a long label that clips', 'Uzun etiketi kırpılan tam genişlikte bir düğme')}
          </Button>
        </div>
      </Row>
    </Demo>
  );
}

export function IconButtonDemos() {
  const [pressed, setPressed] = useState(true);
  return (
    <Demo id="icon-buttons" title="IconButton">
      <Row label="ghost">
        <IconButton size="sm" label={pickText('Search', 'Ara')} icon={<Search aria-hidden />} />
        <IconButton label={pickText('Settings', 'Ayarlar')} icon={<Settings aria-hidden />} />
        <IconButton size="lg" label={pickText('Add', 'Ekle')} icon={<Plus aria-hidden />} />
        <IconButton shape="round" label={pickText('Notifications', 'Bildirimler')} icon={<Bell aria-hidden />} />
        <IconButton
          label={pickText('Pinned', 'Sabitlendi')}
          icon={<Sparkles aria-hidden />}
          aria-pressed={pressed}
          onClick={() => setPressed(!pressed)}
        />
        <IconButton disabled label={pickText('Delete', 'Sil')} icon={<Trash2 aria-hidden />} />
      </Row>
      <Row label="secondary">
        <IconButton variant="secondary" size="sm" label={pickText('Search', 'Ara')} icon={<Search aria-hidden />} />
        <IconButton variant="secondary" label={pickText('Settings', 'Ayarlar')} icon={<Settings aria-hidden />} />
        <IconButton variant="secondary" shape="round" size="lg" label={pickText('Add', 'Ekle')} icon={<Plus aria-hidden />} />
      </Row>
      <Row label="tooltip">
        <IconButton
          label={pickText('Search', 'Ara')}
          icon={<Search aria-hidden />}
          tooltip={pickText('Search the catalog', 'Katalogda ara')}
          shortcut="Ctrl K"
        />
        <IconButton label={pickText('Settings', 'Ayarlar')} icon={<Settings aria-hidden />} tooltip />
      </Row>
    </Demo>
  );
}

export function BadgeDemos() {
  return (
    <Demo id="badges" title="LabelBadge · Kbd · Count">
      <Row label="tones">
        {TONES.map((tone) => (
          <LabelBadge key={tone} tone={tone}>
            {tone}
          </LabelBadge>
        ))}
      </Row>
      <Row label="kinds">
        <LabelBadge kind="skill" />
        <LabelBadge kind="mcp" tone="outline" />
        <LabelBadge kind="bundle" tone="info" />
        <LabelBadge dot tone="outline">
          {pickText('New', 'Yeni')}
        </LabelBadge>
        <LabelBadge icon={<Sparkles aria-hidden />} tone="warning">
          {pickText('Featured', 'Öne çıkan')}
        </LabelBadge>
      </Row>
      <Row label="keys">
        <Kbd>Ctrl</Kbd>
        <Kbd>K</Kbd>
        <Kbd>⌘ ⇧ P</Kbd>
      </Row>
      <Row label="counts">
        <Count value={3} label={pickText('unread', 'okunmamış')} />
        <Count value={128} label={pickText('skills', 'skill')} />
        <Count value={12480} />
      </Row>
    </Demo>
  );
}

export function ChipDemos() {
  const [chosen, setChosen] = useState<string[]>(['mcp']);
  const [filters, setFilters] = useState(['Python', 'MIT']);
  const toggle = (id: string) => setChosen(chosen.includes(id) ? chosen.filter((one) => one !== id) : [...chosen, id]);
  return (
    <Demo id="chips" title="Chip">
      <Row label="toggle">
        <Chip selected={chosen.includes('skill')} count={412} onClick={() => toggle('skill')}>
          Skill
        </Chip>
        <Chip selected={chosen.includes('mcp')} count={87} onClick={() => toggle('mcp')}>
          MCP
        </Chip>
        <Chip icon={<Sparkles aria-hidden />} selected={chosen.includes('new')} onClick={() => toggle('new')}>
          {pickText('New', 'Yeni')}
        </Chip>
        <Chip disabled count={0}>
          {pickText('Bundles', 'Paketler')}
        </Chip>
      </Row>
      <Row label="removable">
        {filters.map((filter) => (
          <Chip key={filter} facet={pickText('Tag', 'Etiket')} onRemove={() => setFilters(filters.filter((one) => one !== filter))}>
            {filter}
          </Chip>
        ))}
        <Chip onRemove={() => undefined}>
          <strong>{pickText('Verified', 'Doğrulanmış')}</strong>
        </Chip>
        <Button size="sm" variant="ghost" onClick={() => setFilters(['Python', 'MIT'])}>
          {pickText('Reset', 'Sıfırla')}
        </Button>
      </Row>
    </Demo>
  );
}
