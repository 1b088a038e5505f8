// The local ESLint rules of src/: the import rules between the screens and the interface's root.
import { appRootImports } from './app-root-imports.js';
import { screenImports } from './screen-imports.js';

export default { rules: { 'screen-imports': screenImports, 'app-root-imports': appRootImports } };
