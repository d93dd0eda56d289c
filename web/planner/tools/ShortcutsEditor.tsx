// The Keyboard Shortcuts dialog: the configurable menu items by section,
// each with its key combination, recorded by pressing it. While a
// combination is recorded the menu bar holds its own keys back, so the
// dialog receives even a combination another item uses.

import { useEffect, useRef, useState } from "react";
import type { ShortcutsConfig } from "../../platform/native/commands";
import { invoke } from "../../platform/native/invoke";
import { currentKeyPlatform } from "../text/keyHints";
import { shortcutActions, shortcutSections } from "./shortcutActions";
import { assignShortcut, canSave } from "./shortcutEdits";
import { acceleratorSymbols, readKeyPress } from "./shortcutKeys";
import { DialogFrame } from "../../platform/DialogFrame";

export interface ShortcutsEditorProps {
  onClose: () => void;
}

const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error));

export function ShortcutsEditor({ onClose }: ShortcutsEditorProps) {
  const [platform] = useState(currentKeyPlatform);
  const [loading, setLoading] = useState(true);
  const [saved, setSaved] = useState<ShortcutsConfig | null>(null);
  const [working, setWorking] = useState<ShortcutsConfig | null>(null);
  const [errors, setErrors] = useState<Readonly<Record<string, string>>>({});
  const [recording, setRecording] = useState<string | null>(null);
  const [failure, setFailure] = useState<string | null>(null);
  const [savedShown, setSavedShown] = useState(false);
  // The key handler lives as long as one recording and reads the settings as they are when the key comes.
  const current = useRef(working);
  current.current = working;

  useEffect(() => {
    let live = true;
    invoke<ShortcutsConfig>("get_shortcuts").then(
      (config) => {
        if (!live) return;
        setSaved(config);
        setWorking(config);
        setLoading(false);
      },
      (error) => {
        if (!live) return;
        setFailure(errorText(error));
        setLoading(false);
      },
    );
    return () => {
      live = false;
    };
  }, []);

  useEffect(() => {
    if (!savedShown) return;
    const timer = setTimeout(() => setSavedShown(false), 2000);
    return () => clearTimeout(timer);
  }, [savedShown]);

  const setError = (action: string, error: string | null) =>
    setErrors((current) => {
      const { [action]: _, ...rest } = current;
      return error === null ? rest : { ...rest, [action]: error };
    });

  useEffect(() => {
    if (recording === null) return;
    void invoke("hold_menu_shortcuts", { held: true }).catch(() => undefined);
    const onKey = (event: KeyboardEvent) => {
      event.preventDefault();
      event.stopImmediatePropagation();
      const reading = readKeyPress(event, platform);
      if (reading.kind === "continue") return;
      setRecording(null);
      if (reading.kind === "cancel") return;
      if (reading.kind === "refused") return setError(recording, reading.error);
      if (!current.current) return;
      const assigned = assignShortcut(current.current, recording, reading.text, platform);
      if ("error" in assigned) return setError(recording, assigned.error);
      setError(recording, null);
      setWorking(assigned.config);
    };
    window.addEventListener("keydown", onKey, true);
    return () => {
      window.removeEventListener("keydown", onKey, true);
      void invoke("hold_menu_shortcuts", { held: false }).catch(() => undefined);
    };
  }, [recording, platform]);

  const save = async () => {
    if (!working) return;
    try {
      await invoke("save_shortcuts", { config: working });
      setSaved(working);
      setFailure(null);
      setSavedShown(true);
    } catch (error) {
      setFailure(errorText(error));
    }
  };

  const reset = async () => {
    try {
      const defaults = await invoke<ShortcutsConfig>("reset_shortcuts");
      setSaved(defaults);
      setWorking(defaults);
      setErrors({});
      setFailure(null);
    } catch (error) {
      setFailure(errorText(error));
    }
  };

  const clear = (action: string) => {
    setWorking((config) => (config ? { ...config, [action]: null } : config));
    setError(action, null);
  };

  const button = "rounded-md px-3 py-1.5 text-sm font-medium";
  return (
    <DialogFrame
      onCancel={onClose}
      labelledBy="shortcuts-title"
      backdropClassName="fixed inset-0 z-[1000] flex items-center justify-center bg-black/50 backdrop-blur-sm"
      className="flex max-h-[85vh] w-[520px] max-w-[94vw] flex-col rounded-xl border border-card-border bg-popup text-foreground shadow-2xl"
      backdropProps={{ "data-testid": "shortcuts-backdrop" }}
    >
      <header className="flex items-start gap-3 border-b border-card-border px-5 py-4">
        <div className="flex-1">
          <h2 id="shortcuts-title" className="text-lg font-semibold">
            Keyboard Shortcuts
          </h2>
          <p className="text-xs text-muted">Click a shortcut to record a new one. Changes apply immediately.</p>
        </div>
        <button type="button" aria-label="Close" className="px-2 text-lg leading-none" onClick={onClose}>
          ×
        </button>
      </header>
      <div className="flex-1 overflow-y-auto px-5 py-3">
        {loading ? (
          <p className="py-6 text-center text-sm text-muted">Loading…</p>
        ) : (
          shortcutSections.map((section) => (
            <section key={section} aria-label={section} className="mb-4">
              <h3 className="mb-1 text-[11px] font-semibold tracking-wider uppercase opacity-70">{section}</h3>
              {shortcutActions
                .filter((action) => action.section === section)
                .map(({ key, label }) => {
                  const value = working?.[key];
                  const accelerator = typeof value === "string" ? value : null;
                  const isRecording = recording === key;
                  const error = errors[key];
                  const outline = isRecording ? "border-blue-500" : error ? "border-red-500" : "border-card-border";
                  return (
                    <div key={key} data-shortcut={key} className="flex items-center gap-2 py-1 text-sm">
                      <span className="flex-1">
                        {label}
                        {error && (
                          <span className="ml-2 text-xs" style={{ color: "#e05252" }}>
                            {error}
                          </span>
                        )}
                      </span>
                      <button
                        type="button"
                        title={isRecording ? "Press a key combo, or Escape to cancel" : "Click to record shortcut"}
                        className={`min-w-24 rounded border px-2 py-0.5 text-center font-mono text-xs ${outline}`}
                        onClick={() => setRecording(key)}
                      >
                        {isRecording ? "Press keys…" : acceleratorSymbols(accelerator, platform)}
                      </button>
                      <button type="button" title="Clear shortcut" className="px-1 text-muted hover:text-foreground" onClick={() => clear(key)}>
                        ×
                      </button>
                    </div>
                  );
                })}
            </section>
          ))
        )}
      </div>
      <footer className="flex items-center gap-2 border-t border-card-border px-5 py-3">
        <button type="button" className={`${button} hover:bg-highlight`} onClick={() => void reset()}>
          Reset to Defaults
        </button>
        {failure && (
          <span role="alert" className="min-w-0 flex-1 truncate text-xs" style={{ color: "#e05252" }} title={failure}>
            {failure}
          </span>
        )}
        <span className="flex-1" />
        {savedShown && <span className="text-xs text-muted">Saved</span>}
        <button type="button" className={`${button} hover:bg-highlight`} onClick={onClose}>
          Close
        </button>
        <button
          type="button"
          className={`${button} bg-blue-600 text-white disabled:opacity-40`}
          disabled={!canSave(working, saved, errors)}
          onClick={() => void save()}
        >
          Save
        </button>
      </footer>
    </DialogFrame>
  );
}
