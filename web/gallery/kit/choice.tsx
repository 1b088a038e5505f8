// Segmented controls and tabs.
import { useState } from 'react';
import { LayoutGrid, List, Rows3 } from 'lucide-react';
import { pickText } from '../../src/i18n';
import { Segmented, type SegmentedOption, Tabs } from '../../src/ui';
import { Demo, Row } from './demo';

type Layout = 'grid' | 'list' | 'rows';

function layoutOptions(layouts: readonly Layout[]): SegmentedOption<Layout>[] {
  const all: SegmentedOption<Layout>[] = [
    { value: 'grid', label: pickText('Grid', 'Izgara'), icon: <LayoutGrid aria-hidden /> },
    { value: 'list', label: pickText('List', 'Liste'), icon: <List aria-hidden /> },
    { value: 'rows', label: pickText('Rows', 'Satırlar'), icon: <Rows3 aria-hidden /> },
  ];
  return all.filter((option) => layouts.includes(option.value));
}

export function SegmentedDemos() {
  const [scope, setScope] = useState<'all' | 'skills' | 'mcp' | 'bundles'>('all');
  const [layout, setLayout] = useState<Layout>('grid');
  return (
    <Demo id="segmented" title="Segmented">
      <Row>
        <Segmented
          label={pickText('Scope', 'Kapsam')}
          value={scope}
          onChange={setScope}
          options={[
            { value: 'all', label: pickText('All', 'Tümü') },
            { value: 'skills', label: 'Skill' },
            { value: 'mcp', label: 'MCP', disabled: true },
            { value: 'bundles', label: pickText('Bundles', 'Paketler') },
          ]}
        />
        <span className="gl-kit-label" data-demo-part="scope-value">
          {scope}
        </span>
      </Row>
      <Row>
        <Segmented
          iconOnly
          label={pickText('Layout', 'Düzen')}
          value={layout}
          onChange={setLayout}
          options={layoutOptions(['grid', 'list', 'rows'])}
        />
        <Segmented
          size="lg"
          label={pickText('Layout', 'Düzen')}
          value={layout}
          onChange={setLayout}
          options={layoutOptions(['grid', 'list'])}
        />
        <Segmented
          disabled
          label={pickText('Disabled', 'Devre dışı')}
          value="a"
          onChange={() => undefined}
          options={[
            { value: 'a', label: 'A' },
            { value: 'b', label: 'B' },
          ]}
        />
      </Row>
    </Demo>
  );
}

export function TabsDemos() {
  const [section, setSection] = useState<'overview' | 'files' | 'releases'>('overview');
  const [area, setArea] = useState<'installed' | 'updates' | 'history'>('installed');
  return (
    <Demo id="tabs" title="Tabs">
      <Tabs
        label={pickText('Sections', 'Bölümler')}
        idPrefix="kit-sections"
        value={section}
        onChange={setSection}
        tabs={[
          { id: 'overview', label: pickText('Overview', 'Genel bakış') },
          { id: 'files', label: pickText('Files', 'Dosyalar'), disabled: true },
          { id: 'releases', label: pickText('Releases', 'Sürümler'), count: 12 },
        ]}
      />
      <div id={`kit-sections-panel-${section}`} role="tabpanel" aria-labelledby={`kit-sections-tab-${section}`} className="gl-kit-panel">
        {section}
      </div>
      <Tabs
        size="lg"
        label={pickText('Library', 'Kitaplık')}
        value={area}
        onChange={setArea}
        tabs={[
          { id: 'installed', label: pickText('Installed', 'Kurulu'), count: 24 },
          { id: 'updates', label: pickText('Updates', 'Güncellemeler'), count: 3 },
          { id: 'history', label: pickText('History', 'Geçmiş') },
        ]}
      />
    </Demo>
  );
}
