// A location's photo, or the zone that takes one: a click opens the file
// chooser, a dropped file is taken too. Only drags that carry files are
// answered, so a card dragged from the board passes over untouched.

import { useRef, useState, type DragEvent } from "react";
import { loadLocationPhoto } from "./characterPhoto";

export interface LocationPhotoProps {
  photo: string | null;
  /** Without it the photo is shown only. */
  onPhotoChange?: (photo: string | null) => void;
}

const carriesFiles = (event: DragEvent) => Array.from(event.dataTransfer.types).includes("Files");

export function LocationPhoto({ photo, onPhotoChange }: LocationPhotoProps) {
  const input = useRef<HTMLInputElement>(null);
  const [over, setOver] = useState(false);
  const [error, setError] = useState<string | null>(null);
  // A photo that cannot load is shown as no photo, never as a broken image.
  const [failed, setFailed] = useState<string | null>(null);

  const take = async (file: File | undefined) => {
    if (!file || !onPhotoChange) return;
    setError(null);
    try {
      onPhotoChange(await loadLocationPhoto(file));
    } catch (e) {
      setError(e instanceof Error && e.message ? e.message : "Upload failed.");
    }
  };

  if (photo && photo !== failed) {
    return (
      <div data-location-photo className="relative">
        <img src={photo} alt="" className="max-h-48 w-full rounded object-cover" onError={() => setFailed(photo)} />
        {onPhotoChange && (
          <button type="button" title="Remove photo" className="absolute top-1 right-1 rounded-full bg-white px-1.5 text-xs text-slate-800 shadow" onClick={() => onPhotoChange(null)}>
            ✕
          </button>
        )}
      </div>
    );
  }
  if (!onPhotoChange) return null;
  return (
    <div className="flex flex-col gap-1">
      <button
        type="button"
        data-photo-drop
        className={`rounded border-2 border-dashed px-2 py-4 text-xs ${over ? "border-sky-500 bg-sky-50 text-sky-700" : "border-slate-300 opacity-80"}`}
        onClick={() => input.current?.click()}
        onDragOver={(e) => {
          if (!carriesFiles(e)) return;
          e.preventDefault();
          setOver(true);
        }}
        onDragLeave={() => setOver(false)}
        onDrop={(e) => {
          if (!carriesFiles(e)) return;
          e.preventDefault();
          setOver(false);
          void take(e.dataTransfer.files[0]);
        }}
      >
        {over ? "Drop to upload" : "Drop photo or click · JPG or PNG · max 6 MB"}
      </button>
      {error && (
        <p role="alert" className="text-xs text-red-600">
          {error}
        </p>
      )}
      <input
        ref={input}
        type="file"
        accept="image/jpeg,image/png"
        data-location-photo-input
        className="hidden"
        onChange={(e) => {
          const file = e.currentTarget.files?.[0];
          e.currentTarget.value = "";
          void take(file);
        }}
      />
    </div>
  );
}
