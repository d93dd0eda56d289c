// What the page sends the sense-count worker and what it answers. The worker
// keeps nothing between messages: the page sends only the texts of the rows
// that changed, and places their counts itself.

export interface SenseCountRequest {
  id: number;
  texts: string[];
}

export interface SenseCountAnswer {
  id: number;
  /** Five counts a text, in the senses' order, text after text. */
  counts: Int32Array;
}
