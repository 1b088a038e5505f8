// Text fields, labelled form rows and selects.
import { useState } from 'react';
import { Search, X } from 'lucide-react';
import { pickText } from '../../src/i18n';
import { FormField, IconButton, Select, type SelectOption, TextField } from '../../src/ui';
import { Demo } from './demo';

export function TextFieldDemos() {
  const [query, setQuery] = useState('pdf');
  return (
    <Demo id="text-fields" title="TextField · FormField">
      <div className="gl-kit-stack">
        <TextField
          data-demo-part="search-input"
          leadingIcon={<Search aria-hidden />}
          placeholder={pickText('Search skills', 'Skill ara')}
          value={query}
          onChange={(event) => setQuery(event.target.value)}
          trailing={
            <IconButton
              size="sm"
              data-demo-part="clear-search"
              label={pickText('Clear', 'Temizle')}
              icon={<X aria-hidden />}
              onClick={() => setQuery('')}
            />
          }
          kbd="/"
        />
        <TextField size="lg" placeholder={pickText('Large field', 'Büyük alan')} />
        <TextField mono defaultValue="~/.config/agents/skills" aria-label={pickText('Folder', 'Klasör')} />
        <TextField disabled defaultValue={pickText('Disabled', 'Devre dışı')} aria-label={pickText('Disabled', 'Devre dışı')} />
        <FormField label={pickText('Display name', 'Görünen ad')} help={pickText('Shown on your profile.', 'Profilinde görünür.')}>
          <TextField placeholder="octocat" />
        </FormField>
        <FormField label={pickText('E-mail', 'E-posta')} error={pickText('Enter a valid address.', 'Geçerli bir adres gir.')}>
          <TextField defaultValue="name@" />
        </FormField>
      </div>
    </Demo>
  );
}

function sortOptions(): SelectOption[] {
  return [
    { value: 'popular', label: pickText('Most installed', 'En çok kurulan'), description: pickText('All time', 'Tüm zamanlar') },
    { value: 'newest', label: pickText('Newest', 'En yeni') },
    { value: 'trending', label: pickText('Trending', 'Yükselen'), description: pickText('Last 7 days', 'Son 7 gün') },
    { value: 'archived', label: pickText('Archived', 'Arşivlenmiş'), disabled: true },
    { value: 'name', label: pickText('Name', 'Ad') },
  ];
}

export function SelectDemos() {
  const [sort, setSort] = useState('popular');
  const [agent, setAgent] = useState<string | undefined>(undefined);
  return (
    <Demo id="selects" title="Select">
      <div className="gl-kit-stack">
        <Select
          data-demo-part="sort-select"
          aria-label={pickText('Sort', 'Sırala')}
          lead={pickText('Sort', 'Sırala')}
          value={sort}
          onValueChange={setSort}
          options={sortOptions()}
        />
        <FormField label={pickText('Agent', 'Ajan')} help={pickText('Where the skill goes.', 'Skill’in kurulacağı yer.')}>
          <Select
            size="lg"
            block
            placeholder={pickText('Choose an agent', 'Bir ajan seç')}
            value={agent}
            onValueChange={setAgent}
            options={[
              { value: 'claude', label: 'Claude Code' },
              { value: 'codex', label: 'Codex' },
              { value: 'gemini', label: 'Gemini CLI' },
            ]}
          />
        </FormField>
        <Select invalid aria-label={pickText('Invalid', 'Geçersiz')} value="newest" onValueChange={() => undefined} options={sortOptions()} />
        <Select disabled aria-label={pickText('Disabled', 'Devre dışı')} value="name" onValueChange={() => undefined} options={sortOptions()} />
      </div>
    </Demo>
  );
}
