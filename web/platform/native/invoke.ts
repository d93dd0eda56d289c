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

/** Texts at least this long are sent as request bodies; shorter ones within the message. */
const bodyTextFrom = 64 * 1024;
/** The most UTF-16 units of a text one request carries. */
const partLength = 256 * 1024;

/** Where each part of `text` ends: at most `length` units long, never between the two halves of a surrogate pair. */
function partEnds(text: string, length: number): number[] {
  const ends: number[] = [];
  for (let start = 0; start < text.length; ) {
    let end = Math.min(start + length, text.length);
    const last = text.charCodeAt(end - 1);
    if (end < text.length && end - start > 1 && last >= 0xd800 && last <= 0xdbff) end -= 1;
    ends.push(end);
    start = end;
  }
  return ends;
}

async function post(url: string, body: string): Promise<Response> {
  let answer: Response;
  try {
    answer = await fetch(url, { method: "POST", body });
  } catch (e) {
    throw new Error(e instanceof Error ? e.message : String(e));
  }
  if (!answer.ok) throw new Error(await answer.text());
  return answer;
}

/**
 * Calls a shell command one of whose arguments, `field`, is a text that may
 * be megabytes long. In the program's own pages a long text goes as the
 * bodies of requests to the program's scheme, a part of at most 256 Ki
 * units each, one after the other: the engine hands a request's body to the
 * shell before anything sent after it, so a command sent meanwhile waits for
 * one part, never for the whole text. The shell reads the bodies off its
 * event loop and runs the command once the last part is in; elsewhere, and
 * for a short text, the text goes within the message. A command sent after
 * such a call may run first: a caller that needs two calls in order waits
 * for the first one's answer, as the bridge's writes do.
 */
export async function invokeWithText<T = unknown>(command: string, args: InvokeArgs, field: string, text: string): Promise<T> {
  if (text.length < bodyTextFrom || location.protocol !== "quillarc:" || !isDesktop()) return invoke<T>(command, { ...args, [field]: text });
  const ends = partEnds(text, partLength);
  const call = { cmd: command, field, args: JSON.stringify(args), text: crypto.randomUUID(), parts: String(ends.length) };
  let answer!: Response;
  let start = 0;
  for (const [part, end] of ends.entries()) {
    answer = await post(`/.bridge?${new URLSearchParams({ ...call, part: String(part) })}`, text.slice(start, end));
    start = end;
  }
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
