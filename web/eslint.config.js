// ESLint for the web code: the recommended JavaScript and TypeScript rules, the rules of React
// hooks, and the import rules of src/: no screen imports another screen, only the interface's
// root imports the screens and the companion, and only the command-call layer (src/ipc/)
// touches the desktop shell.
import js from '@eslint/js';
import tseslint from 'typescript-eslint';
import reactHooks from 'eslint-plugin-react-hooks';
import zuvRules from './eslint/index.js';

const SHELL_MESSAGE = 'Only the command-call layer (src/ipc/) touches the desktop shell; call it through src/ipc.';

export default tseslint.config(
  { ignores: ['dist/', 'dist-gallery/', 'node_modules/', 'test-results/'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ['**/*.{ts,tsx}'],
    plugins: { 'react-hooks': reactHooks },
    rules: {
      ...reactHooks.configs.recommended.rules,
      '@typescript-eslint/consistent-type-imports': ['error', { disallowTypeAnnotations: false }],
    },
  },
  {
    files: ['src/**/*.{ts,tsx}'],
    plugins: { zuv: zuvRules },
    rules: {
      'zuv/app-root-imports': [
        'error',
        {
          // The entry, which places the slot table at the root, and the table with its entries.
          root: ['src/main.tsx', 'src/shell/frame/slots.tsx', 'src/shell/frame/find-skill-entry.tsx'],
          // The source reader, a script of its own that the tool page loads at first use.
          loaders: ['src/shell/frame/source-screen.ts'],
        },
      ],
    },
  },
  {
    files: ['src/screens/**/*.{ts,tsx}'],
    rules: { 'zuv/screen-imports': 'error' },
  },
  {
    // These three rules are set for src/ here alone; a later block that sets one of them for
    // the same files would replace this list, not add to it.
    files: ['src/**/*.{ts,tsx}'],
    ignores: ['src/ipc/**'],
    rules: {
      'no-restricted-imports': [
        'error',
        { patterns: [{ regex: '(^|/)ipc/shell-adapter(\\.[cm]?[jt]sx?)?(/|$)', message: SHELL_MESSAGE }] },
      ],
      'no-restricted-globals': ['error', { name: '__ZUV_SHELL__', message: SHELL_MESSAGE }],
      'no-restricted-syntax': [
        'error',
        { selector: "MemberExpression[property.name='__ZUV_SHELL__']", message: SHELL_MESSAGE },
        { selector: "Property[key.name='__ZUV_SHELL__']", message: SHELL_MESSAGE },
        { selector: "Literal[value='__ZUV_SHELL__']", message: SHELL_MESSAGE },
        { selector: 'ImportExpression[source.value=/(^|[^a-z])ipc.shell-adapter/]', message: SHELL_MESSAGE },
      ],
    },
  },
  {
    files: ['eslint/**/*.js'],
    languageOptions: { globals: { URL: 'readonly' } },
  },
  {
    files: ['public/**/*.js'],
    languageOptions: {
      ecmaVersion: 5,
      sourceType: 'script',
      globals: { window: 'readonly', document: 'readonly' },
    },
    rules: {
      // ES5 needs a binding in every catch clause.
      '@typescript-eslint/no-unused-vars': ['error', { caughtErrors: 'none' }],
    },
  },
  {
    files: ['scripts/**/*.mjs', 'tests/**/*.mjs', 'bench/**/*.mjs'],
    languageOptions: {
      // document and window: inside functions that run in the browser page.
      globals: { process: 'readonly', console: 'readonly', Buffer: 'readonly', URL: 'readonly', document: 'readonly', window: 'readonly' },
    },
  },
);
