// The editor of one search term: its text, its kind, and Add, Save or Cancel edit.
import { type RefObject, useId } from 'react';
import { Button, Select, TextField } from '../../ui';
import { EDITOR_MAX_LENGTH, canSubmitEditor } from './needs-editor';
import { texts, typeLabel } from './find-texts';
import type { FindPanel } from './use-find-panel';

const TYPES = ['any', 'skill', 'mcp'] as const;

export function NeedEditor({ panel, fieldRef }: { panel: FindPanel; fieldRef: RefObject<HTMLInputElement | null> }) {
  const { state, searching } = panel;
  const id = useId();
  const editing = state.editing !== null;
  const blocked = state.busy !== null || searching;
  const ready = canSubmitEditor({ text: state.editor.q, needs: state.needs, editing: state.editing, blocked });
  return (
    <form
      className="fk-editor"
      onSubmit={(event) => {
        event.preventDefault();
        panel.submitEditor();
      }}
    >
      <div className="fk-editor-term">
        <label className="ui-form-field-label" htmlFor={`${id}-q`}>
          {editing ? texts.editTerm() : texts.addTerm()}
        </label>
        <TextField
          id={`${id}-q`}
          ref={fieldRef}
          value={state.editor.q}
          maxLength={EDITOR_MAX_LENGTH}
          placeholder={texts.placeholder()}
          disabled={blocked}
          autoComplete="off"
          spellCheck={false}
          onChange={(event) => panel.setEditor({ ...state.editor, q: event.target.value })}
        />
      </div>
      <div className="fk-editor-type">
        <label className="ui-form-field-label" id={`${id}-type`}>
          {texts.type()}
        </label>
        <Select
          aria-labelledby={`${id}-type`}
          value={state.editor.type}
          onValueChange={(type) => panel.setEditor({ ...state.editor, type })}
          options={TYPES.map((type) => ({ value: type, label: typeLabel(type) }))}
          disabled={blocked}
        />
      </div>
      <div className="fk-editor-actions">
        <Button type="submit" variant="secondary" disabled={!ready}>
          {editing ? texts.save() : texts.add()}
        </Button>
        {editing ? (
          <Button type="button" variant="ghost" onClick={panel.cancelEdit}>
            {texts.cancelEdit()}
          </Button>
        ) : null}
      </div>
    </form>
  );
}
