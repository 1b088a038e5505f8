// The storefront's head: kicker, title, the lead with the catalogue's total, and the search form
// that opens Browse with the trimmed text.
import { type FormEvent, useId, useState } from 'react';
import { Search } from 'lucide-react';
import { formatNumber, pickText } from '../../../i18n';
import { Button, TextField } from '../../../ui';

export function CollectionsHead({ total, onSearch }: { total: number; onSearch: (text: string) => void }) {
  const [text, setText] = useState('');
  const fieldId = useId();
  const n = formatNumber(total);
  const submit = (event: FormEvent) => {
    event.preventDefault();
    onSearch(text.trim());
  };
  return (
    <header className="co-head dk-page-head">
      <p className="ts-kicker">{pickText('The storefront', 'Vitrin')}</p>
      <h1 id="co-title" className="co-title dk-page-title">
        {pickText('Collections', 'Koleksiyonlar')}
      </h1>
      <p className="co-head-lead dk-page-lede">
        {pickText(
          `Stories, staff picks and bundles from ${n} open-source skills and MCP servers. Read the source, then install.`,
          `${n} açık kaynak skill ve MCP sunucusundan hikâyeler, seçkiler ve paketler. Önce kaynağı oku, sonra kur.`,
        )}
      </p>
      <form className="co-search" role="search" aria-label={pickText('Search the catalog', 'Katalogda ara')} onSubmit={submit}>
        <label htmlFor={fieldId} className="ui-sr-only">
          {pickText('Search the catalog', 'Katalogda ara')}
        </label>
        <TextField
          id={fieldId}
          type="search"
          frameClassName="co-search-field"
          value={text}
          leadingIcon={<Search aria-hidden />}
          placeholder={pickText('Search for a task, tool or publisher', 'Bir iş, araç ya da yayıncı ara')}
          onChange={(event) => setText(event.currentTarget.value)}
        />
        <Button type="submit" variant="primary">
          {pickText('Search', 'Ara')}
        </Button>
      </form>
    </header>
  );
}
