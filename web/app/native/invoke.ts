// The one transport between the interface and the desktop shell. A command
// is posted to the shell's script-message handler, which answers through the
// promise that postMessage returns; native-to-web events arrive through
// `window.__quillarcEmit`, which the shell calls by script evaluation.

type MessageHandler = { postMessage(message: unknown): Promise<unknown> };

declare global {
  interface Window {
    webkit?: { messageHandlers?: Record<string, MessageHandler | undefined> };
    __quillarcEmit?: (event: string, payload: unknown) => void;
  }
}

export const HANDLER_NAME = "quillarc";

export type InvokeArgs = Record<string, unknown>;

function handler(): MessageHandler | undefined {
  return window.webkit?.messageHandlers?.[HANDLER_NAME];
}

/** True when the page runs inside the desktop program's web view. */
export function isDesktop(): boolean {
  return handler() !== undefined;
}

/**
 * Calls a shell command: "plugin:<plugin>|<command>" for plugin commands or a
 * bare name for the program's own commands. Resolves with the command's JSON
 * answer; rejects with the shell's error text.
 */
export async function invoke<T = unknown>(command: string, args: InvokeArgs = {}): Promise<T> {
  const h = handler();
  if (!h) throw new Error(`${command}: not running in the desktop program`);
  try {
    return (await h.postMessage({ cmd: command, args })) as T;
  } catch (e) {
    throw new Error(e instanceof Error ? e.message : String(e));
  }
}

/** Texts at least this long are sent as a request body; shorter ones within the message. */
const bodyTextFrom = 64 * 1024;

/**
 * Calls a shell command one of whose arguments, `field`, is a text that may
 * be megabytes long. In the program's own pages a long text is the body of a
 * request to the program's scheme, which the shell reads off its event loop,
 * so neither the shell nor the commands sent after it wait while it is
 * copied; elsewhere, and for a short text, it goes within the message. The
 * shell dispatches such a call once its body is in, so a command sent after
 * it may run first: a caller that needs two calls in order waits for the
 * first one's answer, as the bridge's writes do.
 */
export async function invokeWithText<T = unknown>(command: string, args: InvokeArgs, field: string, text: string): Promise<T> {
  if (text.length < bodyTextFrom || location.protocol !== "quillarc:" || !isDesktop()) return invoke<T>(command, { ...args, [field]: text });
  const query = new URLSearchParams({ cmd: command, field, args: JSON.stringify(args) });
  let answer: Response;
  try {
    answer = await fetch(`/.bridge?${query}`, { method: "POST", body: text });
  } catch (e) {
    throw new Error(e instanceof Error ? e.message : String(e));
  }
  if (!answer.ok) throw new Error(await answer.text());
  return (await answer.json()) as T;
}

type Listener = (payload: unknown) => void;
const listeners = new Map<string, Set<Listener>>();

function installEmitter(): void {
  if (window.__quillarcEmit) return;
  window.__quillarcEmit = (event, payload) => {
    for (const fn of listeners.get(event) ?? []) fn(payload);
  };
}

/** Subscribes to a native event; returns the function that unsubscribes. */
export function onNativeEvent(event: string, fn: Listener): () => void {
  installEmitter();
  let set = listeners.get(event);
  if (!set) listeners.set(event, (set = new Set()));
  set.add(fn);
  return () => set!.delete(fn);
}
