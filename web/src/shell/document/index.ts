// Document text: Markdown from outside rendered as safe React elements, with its front matter.
export { DocumentText, type DocumentTextProps, headingTag } from './document-text';
export { DocumentImage, type DocumentImageProps } from './document-image';
export { type FrontMatter, type SplitDocument, splitFrontMatter } from './front-matter';
export { type CellAlign, pipeTablePlugin, readPipeTable, splitRow } from './pipe-tables';
