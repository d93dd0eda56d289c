// The three arc panels as the planner page and the dashboard mount them,
// each under its own list property.

import { memo } from "react";
import { ArcPanel, type ArcPanelCommonProps } from "./ArcPanel";
import type { KnowledgeItem, PlantPayoff, StoryQuestion } from "../records/arcRecords";

interface ListProps<T> {
  onChange(list: readonly T[]): void;
  currentList?: () => readonly T[];
}

export interface StoryQuestionsPanelProps extends ArcPanelCommonProps, ListProps<StoryQuestion> {
  open: boolean;
  questions: readonly StoryQuestion[];
  onOpenSqPath?: (item: StoryQuestion) => void;
}

export const StoryQuestionsPanel = memo(function StoryQuestionsPanel({ questions, onOpenSqPath, ...rest }: StoryQuestionsPanelProps) {
  return <ArcPanel kind="sq" list={questions} onOpenPath={onOpenSqPath} {...rest} />;
});

export interface PlantPayoffPanelProps extends ArcPanelCommonProps, ListProps<PlantPayoff> {
  plantPayoffs: readonly PlantPayoff[];
  onOpenPpPath?: (item: PlantPayoff) => void;
}

/** Mounted only while open. */
export const PlantPayoffPanel = memo(function PlantPayoffPanel({ plantPayoffs, onOpenPpPath, ...rest }: PlantPayoffPanelProps) {
  return <ArcPanel kind="pp" open list={plantPayoffs} onOpenPath={onOpenPpPath} {...rest} />;
});

export interface StoryKnowledgePanelProps extends ArcPanelCommonProps, ListProps<KnowledgeItem> {
  open: boolean;
  items: readonly KnowledgeItem[];
  onOpenKnPath?: (item: KnowledgeItem) => void;
}

export const StoryKnowledgePanel = memo(function StoryKnowledgePanel({ items, onOpenKnPath, ...rest }: StoryKnowledgePanelProps) {
  return <ArcPanel kind="kn" list={items} onOpenPath={onOpenKnPath} {...rest} />;
});
