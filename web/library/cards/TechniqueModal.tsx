// A technique over the page: fetched by id, with the previous and next
// techniques of the list behind it, its places on the writer's boards, and
// the arrows; the dialog frame gives it Escape and a press on the backdrop.

import { useEffect, useState } from "react";
import { useNavigate } from "react-router-dom";
import { DialogFrame } from "../../platform/DialogFrame";
import { useArcContext } from "./arcUsage";
import { useTheme } from "../../platform/theme";
import { getJson } from "../serviceJson";
import { usageLabel } from "./ArcUsageBadge";
import { techniqueColor } from "./cardColors";
import { isCardId, techniqueOf, type Technique } from "./cardRecords";
import { TechniqueCardView } from "./TechniqueCardView";

export interface TechniqueModalProps {
  techniqueId: number;
  onClose(): void;
  onPrev?: () => void;
  onNext?: () => void;
  darkMode?: boolean;
}

export async function fetchTechnique(id: number): Promise<{ technique: Technique | null; status: number }> {
  if (!isCardId(id)) return { technique: null, status: 0 };
  const answer = await getJson(`/api/techniques/${id}`);
  const body = answer?.body as { data?: unknown } | undefined;
  return { technique: answer?.ok ? techniqueOf(body?.data) : null, status: answer?.status ?? 0 };
}

export function TechniqueModal({ techniqueId, onClose, onPrev, onNext, darkMode }: TechniqueModalProps) {
  // A related device opened from the card replaces the one asked for, until the list moves on.
  const [shownId, setShownId] = useState(techniqueId);
  const [technique, setTechnique] = useState<Technique | null>(null);
  const theme = useTheme();
  const dark = darkMode || theme.theme === "obsidian";
  const { getUsages } = useArcContext();
  const navigate = useNavigate();
  useEffect(() => setShownId(techniqueId), [techniqueId]);
  useEffect(() => {
    let current = true;
    setTechnique(null);
    // Only the answer for the technique still asked for is shown.
    void fetchTechnique(shownId).then(({ technique: found }) => current && found && setTechnique(found));
    return () => {
      current = false;
    };
  }, [shownId]);
  useEffect(() => {
    const keys = (event: KeyboardEvent) => {
      if (event.key === "ArrowLeft") onPrev?.();
      else if (event.key === "ArrowRight") onNext?.();
    };
    window.addEventListener("keydown", keys);
    const overflow = document.body.style.overflow;
    document.body.style.overflow = "hidden";
    return () => {
      window.removeEventListener("keydown", keys);
      document.body.style.overflow = overflow;
    };
  }, [onPrev, onNext]);
  const usages = technique ? getUsages(technique.id) : [];
  const color = technique ? techniqueColor(technique) : "#94a3b8";
  const edge = "absolute top-1/2 -translate-y-1/2 rounded-full bg-white/20 px-3 py-2 text-3xl text-white hover:bg-white/30";
  // The arrows and the list of places stand beside the card, so the dialog
  // holds all of them; the arrows are placed against the backdrop.
  return (
    <DialogFrame
      onCancel={onClose}
      label={technique?.name ?? "Technique"}
      backdropClassName={`fixed inset-0 z-[1000] flex flex-col items-center justify-center ${dark ? "" : "backdrop-blur-sm"}`}
      backdropStyle={{ background: dark ? "rgba(19,19,19,0.88)" : "rgba(30,41,82,0.4)" }}
      backdropProps={{ "data-technique-modal": true }}
      className="flex flex-col items-center"
    >
      {onPrev && (
        <button type="button" aria-label="Previous technique" className={`${edge} left-4`} onClick={onPrev}>
          ‹
        </button>
      )}
      <div
        className={`overflow-hidden rounded-2xl shadow-2xl ${dark ? "dark-card text-slate-100" : "bg-popup text-foreground"}`}
        style={{
          height: "85vh",
          aspectRatio: "3 / 4",
          maxWidth: "94vw",
          background: `linear-gradient(to top, ${color}33, transparent 22%), ${dark ? "#1d1d21" : "var(--color-card-bg, #fff)"}`,
        }}
      >
        {technique ? <TechniqueCardView {...technique} darkMode={dark} onClose={onClose} onOpenRelated={setShownId} /> : <p className="p-6 text-muted">Loading...</p>}
      </div>
      {usages.length > 0 && (
        <div className="mt-2 rounded-lg bg-black/40 px-4 py-2 text-sm text-white" data-in-your-arc>
          <div className="font-semibold">In your arc</div>
          {usages.map((usage, i) => (
            <button
              key={i}
              type="button"
              className="block text-left hover:underline"
              onClick={() => {
                onClose();
                navigate("/planner");
              }}
            >
              {`↳ ${usageLabel(usage)} — ${usage.plannerName}`}
            </button>
          ))}
        </div>
      )}
      {onNext && (
        <button type="button" aria-label="Next technique" className={`${edge} right-4`} onClick={onNext}>
          ›
        </button>
      )}
    </DialogFrame>
  );
}
