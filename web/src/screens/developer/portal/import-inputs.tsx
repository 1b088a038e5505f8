// The two hidden file inputs behind the "Import" menu: one SKILL.md file, or a whole folder.
import { useRef, type ChangeEvent } from 'react';
import { pickText } from '../../../i18n';
import type { MenuItem } from '../../../ui';
import { read_picked, type PickedFile } from './import-skill';

const FILE_TYPES = '.md,.markdown,.txt,text/markdown,text/plain';

export function useImportInputs(onPicked: (files: PickedFile[]) => void) {
  const fileInput = useRef<HTMLInputElement | null>(null);
  const folderInput = useRef<HTMLInputElement | null>(null);

  const picked = (event: ChangeEvent<HTMLInputElement>) => {
    const input = event.currentTarget;
    const chosen = [...(input.files ?? [])];
    input.value = '';
    if (chosen.length === 0) return;
    void read_picked(chosen).then(onPicked);
  };

  const items: MenuItem[] = [
    { id: 'file', label: pickText('Choose a SKILL.md file…', 'SKILL.md dosyası seç…'), onSelect: () => fileInput.current?.click() },
    { id: 'folder', label: pickText('Choose a skill folder…', 'Skill klasörü seç…'), onSelect: () => folderInput.current?.click() },
  ];

  const inputs = (
    <>
      <input ref={fileInput} type="file" accept={FILE_TYPES} hidden data-import="file" onChange={picked} />
      <input
        ref={(element) => {
          folderInput.current = element;
          // React does not know the attribute; the shell answers it with a folder chooser.
          element?.setAttribute('webkitdirectory', '');
        }}
        type="file"
        accept="inode/directory"
        hidden
        data-import="folder"
        onChange={picked}
      />
    </>
  );
  return { items, inputs };
}
