// What the page sends the sense-count worker and what it answers. The worker
// keeps the rows' texts it was last sent, so a message carries only the rows
// whose text changed since the one before.

export interface SenseCountRequest {
  id: number;
  /** How many rows the board has now. */
  length: number;
  /** Each changed row's position and its text. */
  changed: [row: number, text: string][];
}

export interface SenseCountAnswer {
  id: number;
  /** Five counts a row, in the senses' order, row after row. */
  counts: Int32Array;
}
