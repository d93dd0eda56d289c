// The face of a scene card: its background, text colour and top edge, from
// the colour label, the kind, the card's lens colour and the theme.

import { cardHexColor } from "../../records/cardColor";
import { isLightColor } from "../../records/colors";
import { readColorLabel } from "../../records/codecs/colorLabels";
import { isBuiltInKind, type SceneKind } from "./cardKinds";

export interface CardFace {
  background: string;
  /** Text colour on a filled face; the theme's own otherwise. */
  color: string | undefined;
  /** Text is drawn light. */
  onDark: boolean;
  /** The top edge line, as a CSS border. */
  topEdge: string | undefined;
}

const defaultLens = "#94a3b8";

export function cardFace(options: {
  colorLabel: string | null | undefined;
  kind: SceneKind;
  lensColor: string | null | undefined;
  obsidian: boolean;
  compact: boolean;
  hasChapterRibbon: boolean;
}): CardFace {
  const { kind, obsidian, compact, hasChapterRibbon } = options;
  const label = readColorLabel(options.colorLabel);
  const lens = cardHexColor(options.lensColor);
  const topEdge = hasChapterRibbon
    ? undefined
    : label?.mode === "accent"
      ? `3px solid ${label.hex}`
      : isBuiltInKind(kind) && lens
        ? `3px dashed ${lens}`
        : undefined;

  if (label?.mode === "fill") {
    if (obsidian) {
      const [solid, fade] = compact ? ["25%", "65%"] : ["15%", "42%"];
      return {
        background: `linear-gradient(to bottom, ${label.hex} 0%, ${label.hex} ${solid}, var(--card-inner-bg) ${fade})`,
        color: undefined,
        onDark: true,
        topEdge,
      };
    }
    const light = isLightColor(label.hex);
    return {
      background: label.hex,
      color: light ? "rgba(0,0,0,0.90)" : "rgba(255,255,255,0.96)",
      onDark: !light,
      topEdge,
    };
  }
  if (obsidian) return { background: "var(--card-inner-bg)", color: undefined, onDark: true, topEdge };
  if (kind === "noteList") return { background: "#fef9c3", color: undefined, onDark: false, topEdge };
  if (isBuiltInKind(kind)) return { background: "#ffffff", color: undefined, onDark: false, topEdge };
  return {
    background: `linear-gradient(to top, ${lens ?? defaultLens}20 0%, #ffffff 60%)`,
    color: undefined,
    onDark: false,
    topEdge,
  };
}
