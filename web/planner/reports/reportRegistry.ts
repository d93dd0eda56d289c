// The reports the overlay offers, in navigation order. A report is one entry
// here: the overlay reads its title, label, group, help, print button and
// "nothing to show" rule from it.

import type { ComponentType } from "react";
import { ChaptersView } from "./ChaptersView";
import { ChronologyView } from "./ChronologyView";
import { CraftView } from "./CraftView";
import { DiffView } from "./DiffView";
import { DossierView } from "./DossierView";
import { ExperienceView } from "./ExperienceView";
import { GravityView } from "./GravityView";
import { HealthView } from "./HealthView";
import { LocationsView } from "./LocationsView";
import { PresenceView } from "./PresenceView";
import { ProgressView } from "./ProgressView";
import { ReaderDebtView } from "./ReaderDebtView";
import { RelationshipsView } from "./RelationshipsView";
import { RecordView } from "./RecordView";
import { reportHelp, type ReportHelp } from "./reportHelp";
import { SensoryView } from "./SensoryView";
import { StructureView } from "./StructureView";
import type { ReportModel } from "./reportModel";
import type { ReportViewProps } from "./reportView";
import { ThreadsView } from "./ThreadsView";

export const reportGroups = ["Overview", "Craft", "Story analysis", "Manuscript", "Authorship", "Export"] as const;
type ReportGroup = (typeof reportGroups)[number];

export interface ReportDefinition {
  id: string;
  /** Used in the print title and the print header. */
  title: string;
  label: string;
  group: ReportGroup;
  help: ReportHelp;
  /** The help box starts open when the report has nothing to show. */
  isEmpty: (model: ReportModel) => boolean;
  /** The PDF button's text, or why it is disabled. */
  pdf?: { label?: string; disabledTitle?: string };
  /** A count shown in red beside the navigation entry when above 0. */
  tag?: (model: ReportModel) => number;
  View: ComponentType<ReportViewProps>;
}

const noCast = (model: ReportModel) => model.cast.length === 0;
const noThreads = (model: ReportModel) => model.threads.length === 0;
const noWords = (model: ReportModel) => !model.hasWords;

export const reports: readonly ReportDefinition[] = [
  { id: "health", title: "Story Health", label: "Story Health", group: "Overview", help: reportHelp.health, isEmpty: () => false, View: HealthView },
  {
    id: "experience",
    title: "Reader Experience",
    label: "Reader Experience",
    group: "Craft",
    help: reportHelp.experience,
    isEmpty: (model) => !model.hasCurve && model.hasSenses === false,
    View: ExperienceView,
  },
  { id: "chars", title: "Character Presence & POV", label: "Character Presence", group: "Craft", help: reportHelp.chars, isEmpty: noCast, View: PresenceView },
  { id: "threads", title: "Plot Threads", label: "Plot Threads", group: "Craft", help: reportHelp.threads, isEmpty: noThreads, tag: (model) => model.dangling.length, View: ThreadsView },
  { id: "reader-debt", title: "Reader Debt", label: "Reader Debt", group: "Story analysis", help: reportHelp["reader-debt"], isEmpty: noThreads, View: ReaderDebtView },
  {
    id: "relationships",
    title: "Undramatised Relationships",
    label: "Undramatised Relationships",
    group: "Story analysis",
    help: reportHelp.relationships,
    isEmpty: (model) => model.links.length === 0,
    View: RelationshipsView,
  },
  { id: "gravity", title: "Character Gravity & Absence", label: "Character Gravity", group: "Story analysis", help: reportHelp.gravity, isEmpty: noCast, View: GravityView },
  {
    id: "structure",
    title: "Structure vs Template",
    label: "Structure vs Template",
    group: "Story analysis",
    help: reportHelp.structure,
    isEmpty: (model) => model.rows.length === 0,
    View: StructureView,
  },
  {
    id: "craft",
    title: "Craft Deployment",
    label: "Craft Deployment",
    group: "Story analysis",
    help: reportHelp.craft,
    isEmpty: (model) => !model.rows.some((row) => row.tech !== null),
    View: CraftView,
  },
  { id: "sensory", title: "Sensory Signature", label: "Sensory Signature", group: "Story analysis", help: reportHelp.sensory, isEmpty: (model) => model.hasSenses === false, View: SensoryView },
  { id: "chapters", title: "Chapters & Word Count", label: "Chapters & Words", group: "Manuscript", help: reportHelp.chapters, isEmpty: noWords, View: ChaptersView },
  {
    id: "locations",
    title: "Location Usage",
    label: "Location Usage",
    group: "Manuscript",
    help: reportHelp.locations,
    isEmpty: (model) => !model.rows.some((row) => row.loc?.trim()),
    View: LocationsView,
  },
  {
    id: "chronology",
    title: "Story Chronology",
    label: "Story Chronology",
    group: "Manuscript",
    help: reportHelp.chronology,
    isEmpty: (model) => !model.rows.some((row) => row.date),
    View: ChronologyView,
  },
  { id: "progress", title: "Draft Progress", label: "Draft Progress", group: "Manuscript", help: reportHelp.progress, isEmpty: noWords, View: ProgressView },
  { id: "record", title: "Writing Record", label: "Writing Record", group: "Authorship", help: reportHelp.record, isEmpty: () => false, View: RecordView },
  {
    id: "dossier",
    title: "Development Dossier",
    label: "Development Dossier",
    group: "Export",
    help: reportHelp.dossier,
    isEmpty: () => false,
    pdf: { label: "Save bible as PDF" },
    View: DossierView,
  },
  {
    id: "diff",
    title: "Draft Comparison",
    label: "Draft Comparison",
    group: "Export",
    help: reportHelp.diff,
    isEmpty: () => false,
    pdf: { disabledTitle: "Comparison is on-screen only" },
    View: DiffView,
  },
];

/** The report of an id, or Story Health for an id that is none of them. */
export function reportOf(id: string | null | undefined): ReportDefinition {
  return reports.find((report) => report.id === id) ?? reports[0];
}
