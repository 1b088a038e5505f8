export interface StaticServer {
  url: string;
  requests: string[];
  close(): Promise<void>;
}
export function serveStatic(root: string): Promise<StaticServer>;
