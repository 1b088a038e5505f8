// The support commands the help desk calls; a test hands its own.
import { siteSupportDesk, siteTicket, siteTicketAllowPublic, siteTicketClose, siteTicketCreate, siteTicketReply } from '../../ipc/site';
import type { CreatedTicket, NewTicketDraft, SupportDesk, TicketThread } from '../../ipc/support-types';

export interface SupportCalls {
  desk(): Promise<SupportDesk>;
  ticket(id: string): Promise<TicketThread>;
  create(ticket: NewTicketDraft): Promise<CreatedTicket>;
  reply(id: string, body: string): Promise<unknown>;
  close(id: string): Promise<unknown>;
  allowPublic(id: string): Promise<unknown>;
}

export const programSupportCalls: SupportCalls = {
  desk: siteSupportDesk,
  ticket: siteTicket,
  create: siteTicketCreate,
  reply: siteTicketReply,
  close: siteTicketClose,
  allowPublic: siteTicketAllowPublic,
};

/** The signed-in user's requests: the desk's tickets and the reports the user filed. */
export const isDeskEmpty = (desk: SupportDesk) => desk.tickets.length === 0 && desk.reports.length === 0;
