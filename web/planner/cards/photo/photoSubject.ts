// The offer, after a photo type is chosen, to add the pictured subject to
// the project as a character, a location or a plant.

type SubjectTarget = "character" | "location" | "plant";

export interface SubjectPrompt {
  target: SubjectTarget;
  /** Plant type for objects and symbols. */
  plantType?: "object" | "symbol";
  heading: string;
  explanation: string;
}

export interface SubjectHandlers {
  onAddChar?: (name: string) => void;
  onAddLocation?: (name: string) => void;
  onAddPlantPayoff?: (name: string, type: string) => void;
  onCharsChange?: (chars: string[]) => void;
  onLocationChange?: (location: string | null) => void;
  onCharPhotosChange?: (photos: Record<string, string>) => void;
}

const prompts: Record<SubjectTarget, Omit<SubjectPrompt, "target" | "plantType">> = {
  character: {
    heading: "Add to the Character Engine?",
    explanation: "A new character will be added to the Character Engine.",
  },
  location: {
    heading: "Add to your Location list?",
    explanation: "A new location will be added to your location list.",
  },
  plant: {
    heading: "Add to Plant & Payoff?",
    explanation: "A new item will be added as a plant in Plant & Payoff.",
  },
};

/** The prompt a type opens, or `null` when it opens none or nothing could take the subject. */
export function subjectPromptFor(type: string, handlers: SubjectHandlers): SubjectPrompt | null {
  if ((type === "Character" || type === "Creature") && handlers.onAddChar) return { target: "character", ...prompts.character };
  if (type === "Location" && handlers.onAddLocation) return { target: "location", ...prompts.location };
  if ((type === "Object" || type === "Symbol") && handlers.onAddPlantPayoff) {
    return { target: "plant", plantType: type === "Object" ? "object" : "symbol", ...prompts.plant };
  }
  return null;
}

export interface SubjectContext {
  chars: readonly string[];
  allChars: readonly string[];
  allLocationNames: readonly string[];
  charPhotos: { readonly [name: string]: string };
  photoDataUrl: string | null;
}

/** Adds the subject under `typedName`; nothing happens for an empty name. */
export function addSubject(prompt: SubjectPrompt, typedName: string, context: SubjectContext, handlers: SubjectHandlers): void {
  const name = typedName.trim();
  if (!name) return;
  if (prompt.target === "character") {
    if (!context.allChars.includes(name)) handlers.onAddChar?.(name);
    if (!context.chars.includes(name)) handlers.onCharsChange?.([...context.chars, name]);
    if (context.photoDataUrl) handlers.onCharPhotosChange?.({ ...context.charPhotos, [name]: context.photoDataUrl });
  } else if (prompt.target === "location") {
    if (!context.allLocationNames.includes(name)) handlers.onAddLocation?.(name);
    handlers.onLocationChange?.(name);
  } else {
    handlers.onAddPlantPayoff?.(name, prompt.plantType ?? "object");
  }
}
