// What an imported SKILL.md says about itself in its header block: name, description and the
// category, tags and agents under `metadata:`.

export interface ImportedHeader {
  name: string;
  description: string;
  category: string;
  tags: string[];
  agents: string[];
}

const ENTRY = /^([A-Za-z0-9_-]+):[ \t]*(.*)$/;
const INDENTED_ENTRY = /^[ \t]+([A-Za-z0-9_-]+):[ \t]*(.*)$/;

/** A value in double quotes is a JSON string; single quotes are dropped; anything else is trimmed. */
export function header_value(raw: string): string {
  const text = raw.trim();
  if (text.length >= 2 && text.startsWith('"') && text.endsWith('"')) {
    try {
      const value: unknown = JSON.parse(text);
      if (typeof value === 'string') return value;
    } catch {
      // Not valid JSON: the text between the quotes as it stands.
    }
    return text.slice(1, -1);
  }
  if (text.length >= 2 && text.startsWith("'") && text.endsWith("'")) return text.slice(1, -1);
  return text;
}

/** "[a, 'b', \"c\"]" or "a, b": the entries unquoted, empty ones dropped. */
export function header_list(raw: string): string[] {
  let text = raw.trim();
  if (text.startsWith('[') && text.endsWith(']')) text = text.slice(1, -1);
  return text
    .split(',')
    .map(header_value)
    .filter((entry) => entry !== '');
}

/** The lines between the "---" at the top and the next "---"; none when the text has no block. */
function block_lines(text: string): string[] {
  const lines = text.split('\n');
  if (lines[0]?.trim() !== '---') return [];
  const end = lines.findIndex((line, index) => index > 0 && line.trim() === '---');
  return end < 0 ? [] : lines.slice(1, end);
}

/** The header of `text` (line ends already LF). */
export function read_import_header(text: string): ImportedHeader {
  const header: ImportedHeader = { name: '', description: '', category: '', tags: [], agents: [] };
  let inMetadata = false;
  for (const line of block_lines(text)) {
    const top = ENTRY.exec(line);
    if (top) {
      const [, key, value = ''] = top;
      inMetadata = key === 'metadata' && value.trim() === '';
      if (key === 'name') header.name = header_value(value);
      else if (key === 'description') header.description = header_value(value);
      continue;
    }
    const inner = inMetadata ? INDENTED_ENTRY.exec(line) : null;
    if (!inner) continue;
    const [, key, value = ''] = inner;
    if (key === 'category') header.category = header_value(value);
    else if (key === 'tags') header.tags = header_list(value);
    else if (key === 'agents') header.agents = header_list(value);
  }
  return header;
}
