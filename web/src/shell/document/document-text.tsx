// A Markdown document from outside (a SKILL.md, a README, a text written on the site), shown
// safely: the lexer's tokens become React elements here, so no HTML string is ever made. Raw
// HTML is left out, every link and image address is checked against the document's base, links
// are DocumentLinks, images are only placeholders, and headings sit below the page's own. A
// document that fails to render says so in its own area only.
import { Fragment, type ReactNode, createElement, useMemo } from 'react';
import type { MarkedToken, Token, Tokens } from 'marked';
import { DocumentLink } from '../links/document-link';
import { safeHttpsUrl } from '../links/safe-https-url';
import { decodeCharacterReferences } from './character-references';
import { DocumentBoundary } from './document-boundary';
import { DocumentImage } from './document-image';
import { type FrontMatter, splitFrontMatter } from './front-matter';
import { lexDocument } from './lex-document';
import { pipeTablePlugin } from './pipe-tables';

export interface DocumentTextProps {
  text: string;
  /** The address relative links and images resolve against. */
  base?: string;
  /** How many levels the document's headings go down: 1 makes its top heading an h2. */
  headingOffset?: number;
  /** The prose look of the developer portal's preview (dt- classes) instead of source-markdown. */
  prose?: boolean;
}

interface RenderContext {
  base: string | undefined;
  headingOffset: number;
  prose: boolean;
}

const HEADING_TAGS = ['h1', 'h2', 'h3', 'h4', 'h5', 'h6'] as const;

export function headingTag(level: number, offset: number): (typeof HEADING_TAGS)[number] {
  const shown = Math.min(6, Math.max(1, level + offset));
  return HEADING_TAGS[shown - 1] ?? 'h6';
}

function checkedAddress(address: string, context: RenderContext): string {
  return safeHttpsUrl(decodeCharacterReferences(address), context.base) ?? '';
}

/** The text of inline tokens without their marks (an image's alt text). */
function plainText(tokens: Token[] | undefined): string {
  return (tokens ?? [])
    .map((token) => {
      const known = token as MarkedToken;
      switch (known.type) {
        case 'html':
          return '';
        case 'escape':
        case 'codespan':
          return known.text;
        case 'text':
          return known.tokens ? plainText(known.tokens) : decodeCharacterReferences(known.text);
        default:
          return 'tokens' in known && known.tokens ? plainText(known.tokens) : '';
      }
    })
    .join('');
}

function renderInline(tokens: Token[] | undefined, context: RenderContext, insideLink: boolean): ReactNode[] {
  return (tokens ?? []).map((token, key) => inline(token, key, context, insideLink));
}

function inline(token: Token, key: number, context: RenderContext, insideLink: boolean): ReactNode {
  const known = token as MarkedToken;
  switch (known.type) {
    case 'html':
      return null;
    case 'text':
      return known.tokens ? (
        <Fragment key={key}>{renderInline(known.tokens, context, insideLink)}</Fragment>
      ) : (
        decodeCharacterReferences(known.text)
      );
    case 'escape':
      return known.text;
    case 'codespan':
      return <code key={key}>{known.text}</code>;
    case 'strong':
      return <strong key={key}>{renderInline(known.tokens, context, insideLink)}</strong>;
    case 'em':
      return <em key={key}>{renderInline(known.tokens, context, insideLink)}</em>;
    case 'del':
      return <del key={key}>{renderInline(known.tokens, context, insideLink)}</del>;
    case 'br':
      return <br key={key} />;
    case 'link': {
      const address = checkedAddress(known.href, context);
      const content = renderInline(known.tokens, context, true);
      if (address === '') return <Fragment key={key}>{content}</Fragment>;
      return <DocumentLink key={key} href={address} content={content} />;
    }
    case 'image':
      return (
        <DocumentImage
          key={key}
          src={checkedAddress(known.href, context)}
          alt={plainText(known.tokens)}
          prose={context.prose}
          insideLink={insideLink}
        />
      );
    default:
      // Nothing else comes from the lexer; whatever might is shown as its text.
      return 'tokens' in token && token.tokens ? (
        <Fragment key={key}>{renderInline(token.tokens, context, insideLink)}</Fragment>
      ) : (
        token.raw
      );
  }
}

function renderBlocks(tokens: Token[], context: RenderContext, tightItem = false): ReactNode[] {
  return tokens.map((token, key) => block(token, key, context, tightItem));
}

function tableCells(cells: Tokens.TableCell[], context: RenderContext): ReactNode[] {
  return cells.map((cell, column) =>
    createElement(
      cell.header ? 'th' : 'td',
      { key: column, style: cell.align ? { textAlign: cell.align } : undefined },
      renderInline(cell.tokens, context, false),
    ),
  );
}

function block(token: Token, key: number, context: RenderContext, tightItem: boolean): ReactNode {
  const known = token as MarkedToken;
  switch (known.type) {
    case 'space':
    case 'def':
    case 'html':
      return null;
    case 'heading':
      return createElement(
        headingTag(known.depth, context.headingOffset),
        { key, 'data-md-level': known.depth },
        renderInline(known.tokens, context, false),
      );
    case 'paragraph':
      return <p key={key}>{renderInline(known.tokens, context, false)}</p>;
    case 'text': {
      // A list item's paragraph: bare in a tight list, a paragraph in a loose one.
      const content = known.tokens ? renderInline(known.tokens, context, false) : decodeCharacterReferences(known.text);
      return tightItem ? <Fragment key={key}>{content}</Fragment> : <p key={key}>{content}</p>;
    }
    case 'code':
      return (
        <pre key={key}>
          <code>{known.text}</code>
        </pre>
      );
    case 'hr':
      return <hr key={key} />;
    case 'blockquote':
      return <blockquote key={key}>{renderBlocks(known.tokens, context)}</blockquote>;
    case 'list': {
      const items = known.items.map((item, index) => (
        <li key={index}>{renderBlocks(item.tokens, context, !item.loose)}</li>
      ));
      if (!known.ordered) return <ul key={key}>{items}</ul>;
      const start = typeof known.start === 'number' && known.start !== 1 ? known.start : undefined;
      return (
        <ol key={key} start={start}>
          {items}
        </ol>
      );
    }
    case 'table':
      return (
        <div key={key} className="dt-table">
          <table>
            <thead>
              <tr>{tableCells(known.header, context)}</tr>
            </thead>
            {known.rows.length > 0 ? (
              <tbody>
                {known.rows.map((row, index) => (
                  <tr key={index}>{tableCells(row, context)}</tr>
                ))}
              </tbody>
            ) : null}
          </table>
        </div>
      );
    default:
      return 'tokens' in token && token.tokens ? (
        <div key={key}>{renderBlocks(token.tokens, context)}</div>
      ) : (
        <p key={key}>{token.raw}</p>
      );
  }
}

function FrontMatterList({ meta, prose }: { meta: FrontMatter; prose: boolean }) {
  return (
    <dl className={prose ? 'dt-frontmatter' : 'source-frontmatter'}>
      {meta.map(([key, value], index) => (
        <div key={index}>
          <dt>{key}</dt>
          <dd>{value}</dd>
        </div>
      ))}
    </dl>
  );
}

function DocumentContent({ text, base, headingOffset = 1, prose = false }: DocumentTextProps) {
  const { meta, body } = useMemo(() => splitFrontMatter(text), [text]);
  const tokens = useMemo(() => pipeTablePlugin(lexDocument(body)), [body]);
  // Links and image placeholders follow the language by themselves.
  const content = useMemo(() => renderBlocks(tokens, { base, headingOffset, prose }), [tokens, base, headingOffset, prose]);
  return (
    <div className={prose ? 'dt-prose' : 'source-markdown'}>
      {meta.length > 0 ? <FrontMatterList meta={meta} prose={prose} /> : null}
      {content}
    </div>
  );
}

/** A document, with a failure to show it kept to its own area. */
export function DocumentText(props: DocumentTextProps) {
  return (
    <DocumentBoundary text={props.text} prose={props.prose ?? false}>
      <DocumentContent {...props} />
    </DocumentBoundary>
  );
}
