// The type tabs: all tools, skills and MCP servers, each with its remembered count ("+" when
// capped).
import { formatCount, pickText } from '../../../i18n';
import { Tabs } from '../../../ui';
import type { TabCount } from './landing-slot';
import { TYPE_KINDS, type TypeKind } from './type-counts';

export interface TypeTabsProps {
  value: TypeKind;
  counts: Record<TypeKind, TabCount | null>;
  onChange: (kind: TypeKind) => void;
}

function tabLabel(kind: TypeKind): string {
  switch (kind) {
    case 'all':
      return pickText('All tools', 'Tüm araçlar');
    case 'skill':
      return pickText('Skills', 'Skill’ler');
    case 'mcp':
      return pickText('MCP servers', 'MCP sunucuları');
  }
}

export function countText(count: TabCount): string {
  return formatCount(count.count, count.capped);
}

export function TypeTabs({ value, counts, onChange }: TypeTabsProps) {
  const tabs = TYPE_KINDS.map((kind) => {
    const count = counts[kind];
    return { id: kind, label: tabLabel(kind), ...(count ? { count: countText(count) } : {}) };
  });
  return <Tabs className="br-type-tabs" label={pickText('Tool type', 'Araç türü')} value={value} onChange={onChange} tabs={tabs} />;
}
