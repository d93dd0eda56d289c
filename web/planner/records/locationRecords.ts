// The location records: per place its notes, a photo and the answers to the
// eight questions, each answer dated and linked to scenes like a fact.

import { SERVICE_BASE } from "../../platform/serviceBase";
import { readEntryBase, type EntryBase } from "./characterRecords";
import { isPhotoDataUrl } from "./photoData";
import { isMap, mapValues, text, type Json } from "./recordValues";

export interface LocationEntry extends EntryBase {
  field: string;
}

export interface LocationProfile {
  notes: string;
  photo: string | null;
  entries: LocationEntry[];
}

/**
 * A location photo may also be one of the service's placeholder photos under
 * its base address, as the example projects use. No other address is drawn:
 * the web view would fetch whatever it names, a vector drawing included,
 * and read that as an XML document.
 */
export const isLocationPhoto = (v: unknown): v is string =>
  isPhotoDataUrl(v) || (typeof v === "string" && SERVICE_BASE !== "" && v.startsWith(`${SERVICE_BASE}/seed/`));

function readLocationEntry(v: unknown): LocationEntry | undefined {
  const base = readEntryBase(v);
  if (!base) return undefined;
  const { ageAtEvent: _age, ...rest } = base;
  return { ...rest, field: text((v as Json).field, "purpose") };
}

function readLocationProfile(v: unknown): LocationProfile | undefined {
  if (!isMap(v)) return undefined;
  return {
    ...v,
    notes: text(v.notes),
    photo: isLocationPhoto(v.photo) ? v.photo : null,
    entries: Array.isArray(v.entries) ? v.entries.map(readLocationEntry).filter((e): e is LocationEntry => e !== undefined) : [],
  };
}

export const readLocationProfiles = (v: unknown) => (isMap(v) ? mapValues(v, readLocationProfile) : undefined);
