// Skill drafts kept on this computer: the record, its storage, templates, checks and submission.
export * from './skill-draft';
export * from './categories';
export * from './agents';
export * from './templates';
export * from './draft-storage';
export { restore_draft } from './restore-draft';
export * from './slug';
export * from './frontmatter';
export * from './draft-changes';
export * from './file-path';
export * from './secret-scan';
export * from './readiness';
export * from './earnings';
export * from './repository';
export * from './submission';
