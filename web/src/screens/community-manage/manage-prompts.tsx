// The page's sign-in and e-mail verification prompts, handed to the management screens: an
// action the user started that fails for want of a session or a verified e-mail opens the
// matching prompt beside its failure text. Loads never open one.
import { createContext, useContext } from 'react';
import { toSiteError } from '../../ipc/site-call';
import type { SiteErrorRecord } from '../../ipc/site-errors';
import { manageErrorText, type ManageErrorContext } from './manage-error-text';

export interface ManagePrompts {
  onSignIn?: (() => void) | undefined;
  onVerify?: (() => void) | undefined;
}

const PromptsContext = createContext<ManagePrompts>({});

export const ManagePromptsProvider = PromptsContext.Provider;

/** Opens the prompt the failure asks for, when the page offers it. */
export function openPromptFor(error: SiteErrorRecord, prompts: ManagePrompts): void {
  if (error.kind === 'unauthenticated') prompts.onSignIn?.();
  else if (error.kind === 'emailUnverified') prompts.onVerify?.();
}

/** The failure text of an action the user started, after opening the prompt it asks for. */
export function actionFailureText(failure: unknown, context: ManageErrorContext, prompts: ManagePrompts): string {
  const error = toSiteError(failure);
  openPromptFor(error, prompts);
  return manageErrorText(error, context);
}

/** `actionFailureText` with the prompts of the page around the screen. */
export function useActionFailureText(): (failure: unknown, context: ManageErrorContext) => string {
  const prompts = useContext(PromptsContext);
  return (failure, context) => actionFailureText(failure, context, prompts);
}
