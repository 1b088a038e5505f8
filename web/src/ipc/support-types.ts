// The help desk's answers as the program sends them: the desk (tickets and filed reports), one
// ticket's thread with the community topic made of it, and a newly created ticket. Times are
// milliseconds since 1970.

/** What every form of a ticket begins with; the status is "acik", "inceleme" or "cozuldu". */
export interface TicketHeading {
  id: string;
  no: string;
  kind: string;
  subject: string;
  status: string;
}

export interface TicketRow extends TicketHeading {
  unread: boolean;
  updatedAt: number;
}

export interface FiledReport {
  /** The site's kind of the reported thing: "kisi", "yorum", "konu" and others. */
  target: string;
  reason: string;
  /** As the site sent it: "kaldirildi", "reddedildi", anything else still under review. */
  status: string;
  at: number;
}

export interface SupportDesk {
  tickets: TicketRow[];
  reports: FiledReport[];
}

export interface Ticket extends TicketHeading {
  shareable: boolean;
  openedAt: number;
  updatedAt: number;
}

export interface TicketMessage {
  id: number;
  staff: boolean;
  body: string;
  /** A change of the ticket's status ("acik", "inceleme", "cozuldu"); the entry has no body. */
  event?: string | null;
  at: number;
}

export interface TicketTopic {
  id: string;
  /** The slug of the topic's community; none when the program found no community for it. */
  community?: string | null;
  votes: number;
  replies: number;
}

export interface TicketThread {
  ticket: Ticket;
  messages: TicketMessage[];
  topic?: TicketTopic | null;
}

export interface CreatedTicket {
  id: string;
  no: string;
}

/** The `ticket` argument of a new request. */
export interface NewTicketDraft {
  kind: string;
  subject: string;
  body: string;
  transactionId: string | null;
  shareable: boolean;
}
