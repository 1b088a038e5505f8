// Imported first by the page's entry: its body runs before the other modules' own, so the
// session check and the overview read leave while the rest of the interface is still setting up.
import { startEarlyCalls } from './early-calls';

startEarlyCalls();
