import { useRef, useState } from "react";
import { photoTypes } from "../../records/codecs/photoTypes";
import { AnchoredMenu } from "../widgets/AnchoredMenu";
import { rectOf, type AnchorRect } from "../widgets/anchoredMenuPosition";
import { useOutsidePress } from "../widgets/useOutsidePress";
import { FramingDialog } from "./FramingDialog";
import { PhotoLightbox } from "./PhotoLightbox";
import { acceptsPhotoDrag } from "./photoDrag";
import { framedImageStyle, type Framing } from "./photoFraming";
import { importPhoto, isImageFile } from "./photoImport";
import { addSubject, subjectPromptFor, type SubjectHandlers, type SubjectPrompt } from "./photoSubject";
import { readSlotPhoto, type SlotPhoto } from "./slotPhoto";
import { SubjectPromptDialog } from "./SubjectPromptDialog";

export interface CardPhotoProps extends SubjectHandlers {
  photo: unknown;
  onPhotoChange: (photo: SlotPhoto | null) => void;
  compact?: boolean;
  miniView?: boolean;
  cardTitle?: string | null;
  chars?: readonly string[];
  allChars?: readonly string[];
  allLocationNames?: readonly string[];
  charPhotos?: { readonly [name: string]: string };
}

const startFraming: Framing = { cropX: 0, cropY: 0, scale: 1 };

function boxStyle(compact?: boolean, miniView?: boolean) {
  if (miniView) return { aspectRatio: "1 / 0.75" };
  if (compact) return { aspectRatio: "1 / 0.3" };
  return { aspectRatio: "3 / 4" };
}

/** The picture of a Photo Card: import, framing, type tag, lightbox and subject prompt. */
export function CardPhoto(props: CardPhotoProps) {
  const { onPhotoChange, compact, miniView } = props;
  const photo = readSlotPhoto(props.photo);
  const [framing, setFraming] = useState<{ dataUrl: string; initial: Framing } | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [dragOver, setDragOver] = useState(false);
  const [typeMenu, setTypeMenu] = useState<AnchorRect | null>(null);
  const [lightbox, setLightbox] = useState(false);
  const [prompt, setPrompt] = useState<SubjectPrompt | null>(null);
  const fileInput = useRef<HTMLInputElement>(null);
  const typeButton = useRef<HTMLButtonElement>(null);
  const menuArea = useRef<HTMLDivElement>(null);
  useOutsidePress([typeButton, menuArea], typeMenu !== null, () => setTypeMenu(null));

  const takeFile = async (file: File | undefined) => {
    if (!file || !isImageFile(file)) return;
    setError(null);
    const result = await importPhoto(file);
    if ("error" in result) setError(result.error);
    else setFraming({ dataUrl: result.dataUrl, initial: startFraming });
  };

  const chooseType = (type: string | null) => {
    setTypeMenu(null);
    if (!photo) return;
    onPhotoChange({ ...photo, subtitle: type });
    if (type) setPrompt(subjectPromptFor(type, props));
  };

  const dropHandlers = {
    onDragOver: (event: React.DragEvent) => {
      if (!acceptsPhotoDrag(event.dataTransfer.types)) return;
      event.preventDefault();
      event.stopPropagation();
      event.dataTransfer.dropEffect = "copy";
      setDragOver(true);
    },
    onDragLeave: (event: React.DragEvent) => {
      if (!event.currentTarget.contains(event.relatedTarget as Node | null)) setDragOver(false);
    },
    onDrop: (event: React.DragEvent) => {
      setDragOver(false);
      if (!acceptsPhotoDrag(event.dataTransfer.types)) return;
      event.preventDefault();
      event.stopPropagation();
      void takeFile(event.dataTransfer.files[0]);
    },
  };

  const minHeight = miniView ? 60 : compact ? 40 : 180;
  return (
    <div className="relative" data-card-photo onMouseDown={(event) => event.stopPropagation()}>
      <input
        ref={fileInput}
        type="file"
        accept="image/*"
        className="hidden"
        data-photo-input
        onChange={(event) => {
          void takeFile(event.target.files?.[0]);
          event.target.value = "";
        }}
      />
      {photo ? (
        <div
          className="relative w-full cursor-zoom-in overflow-hidden rounded-md bg-black/10"
          style={boxStyle(compact, miniView)}
          title="Click to view · drop to replace"
          {...dropHandlers}
          onClick={(event) => {
            event.stopPropagation();
            setLightbox(true);
          }}
        >
          <img src={photo.dataUrl} alt={photo.subtitle ?? ""} draggable={false} className="h-full w-full" style={framedImageStyle(photo)} />
          {dragOver && (
            <div className="absolute inset-0 flex items-center justify-center bg-black/50 text-xs text-white">Drop to replace</div>
          )}
        </div>
      ) : (
        <button
          type="button"
          className="flex w-full flex-col items-center justify-center rounded-md border-2 border-dashed border-card-border text-[11px] text-muted"
          style={{ minHeight }}
          {...dropHandlers}
          onClick={(event) => {
            event.stopPropagation();
            fileInput.current?.click();
          }}
        >
          {dragOver ? (
            <span>Drop photo</span>
          ) : (
            <>
              <span className="text-lg">⊕</span>
              <span>Drop or click</span>
            </>
          )}
        </button>
      )}
      {error && (
        <div role="alert" className="mt-1 text-[10px] leading-tight text-label-red">
          {error}
        </div>
      )}
      {photo && (
        <div className="mt-1 flex items-center gap-1 text-[10px]">
          <button
            ref={typeButton}
            type="button"
            className="rounded border border-card-border px-1.5 py-px"
            onClick={(event) => {
              event.stopPropagation();
              setTypeMenu(typeMenu ? null : rectOf(typeButton.current!));
            }}
          >
            {photo.subtitle ?? "Type ▾"}
          </button>
          <button
            type="button"
            title="Re-crop"
            className="rounded px-1 hover:bg-highlight"
            onClick={(event) => {
              event.stopPropagation();
              setFraming({ dataUrl: photo.dataUrl, initial: photo });
            }}
          >
            <svg width="11" height="11" viewBox="0 0 12 12" fill="none" stroke="currentColor" aria-hidden="true">
              <path d="M3 0v9h9M0 3h9v9" />
            </svg>
          </button>
          <span className="flex-1" />
          <button
            type="button"
            title="Remove photo"
            className="rounded px-1 hover:bg-highlight"
            onClick={(event) => {
              event.stopPropagation();
              onPhotoChange(null);
            }}
          >
            ✕
          </button>
        </div>
      )}
      {typeMenu && (
        <AnchoredMenu anchor={typeMenu} minWidth={130}>
          <div ref={menuArea}>
            {photo?.subtitle && (
              <button type="button" role="menuitem" className="w-full px-3 py-1 text-left hover:bg-highlight" onClick={() => chooseType(null)}>
                Clear type
              </button>
            )}
            {photoTypes.map((type) => (
              <button
                key={type}
                type="button"
                role="menuitem"
                className={`w-full px-3 py-1 text-left hover:bg-highlight ${type === photo?.subtitle ? "font-bold" : ""}`}
                onClick={() => chooseType(type)}
              >
                {type}
              </button>
            ))}
          </div>
        </AnchoredMenu>
      )}
      {framing && (
        <FramingDialog
          dataUrl={framing.dataUrl}
          initial={framing.initial}
          onCancel={() => setFraming(null)}
          onSet={(chosen) => {
            setFraming(null);
            onPhotoChange({ dataUrl: framing.dataUrl, ...chosen, subtitle: photo?.subtitle ?? null });
          }}
        />
      )}
      {lightbox && photo && <PhotoLightbox dataUrl={photo.dataUrl} subtitle={photo.subtitle} onClose={() => setLightbox(false)} />}
      {prompt && (
        <SubjectPromptDialog
          prompt={prompt}
          initialName={(props.cardTitle ?? "").trim()}
          onSkip={() => setPrompt(null)}
          onAdd={(name) => {
            setPrompt(null);
            addSubject(
              prompt,
              name,
              {
                chars: props.chars ?? [],
                allChars: props.allChars ?? [],
                allLocationNames: props.allLocationNames ?? [],
                charPhotos: props.charPhotos ?? {},
                photoDataUrl: photo?.dataUrl ?? null,
              },
              props,
            );
          }}
        />
      )}
    </div>
  );
}
