// What the character, location and arc tools hand to `addOrphanScene` to
// create a loose scene on the "Orphan Scenes" track.

export interface OrphanSceneRequest {
  /** The new slot's title. */
  name: string;
  /** The body of the new slot's note. */
  premise: string;
  /** The slot's characters. */
  chars: readonly string[];
  /** The kind of link the scene stands for; "clash", "complement", "mirror" and "trigger" choose a colour. */
  linkType?: string;
  /** Story date, "YYYY-MM-DD". */
  date?: string;
  /** Appended to the note. */
  noteTag?: string;
  /** Six-digit hexadecimal colour of the slot. */
  color?: string;
}

/** Creates the scene and gives its slot index, or nothing when no scene was made. */
export type AddOrphanScene = (request: OrphanSceneRequest) => number | null | undefined;
