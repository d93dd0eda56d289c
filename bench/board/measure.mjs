// What the board benchmarks measure inside the page, the same in Chromium and
// in the program's web view: each is a script text run in the page.

/** Resolves after the frame that follows `act()` has been painted: the time from before `act` to then, in ms. */
const afterNextFrame = `
  const nextFrame = (t0) => new Promise((ok) => requestAnimationFrame(() => setTimeout(() => ok(performance.now() - t0))));
`;

/**
 * Script: one board operation, clicked or typed as the writer does it;
 * answers ms from the input to the next painted frame (`frameMs`) and to the
 * end of the page's own work for it (`pageMs`: the input's task with React's
 * render, commit and effects, which run in the microtasks after it), before
 * the web view lays out and paints.
 */
export function operationScript(operation) {
  return `${afterNextFrame}
    const inView = [...document.querySelectorAll("[data-lane] [data-slot]")].filter((card) => {
      const box = card.getBoundingClientRect();
      return box.left >= 0 && box.right <= innerWidth && box.top >= 0 && box.bottom <= innerHeight;
    });
    const card = inView[Math.floor(inView.length / 2)] ?? document.querySelector("[data-lane] [data-slot]");
    const operation = ${JSON.stringify(operation)};
    const t0 = performance.now();
    if (operation === "add") {
      const tile = [...document.querySelectorAll("[data-add-tile] button")].find((b) => b.textContent.includes("Add Blank Scene Card"));
      tile.click();
    } else if (operation === "delete") {
      card.querySelector('[title="Delete from track"]').click();
    } else if (operation === "undo") {
      document.body.dispatchEvent(new KeyboardEvent("keydown", { key: "z", ctrlKey: true, bubbles: true }));
    } else if (operation === "title") {
      const field = card.querySelector('[aria-label="Title"]');
      field.focus();
      Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(field, field.value + "!");
      field.dispatchEvent(new Event("input", { bubbles: true }));
      field.blur();
    }
    const pageWork = (async () => {
      for (let i = 0; i < 3; i++) await null;
      return performance.now() - t0;
    })();
    return Promise.all([nextFrame(t0), pageWork]).then(([frameMs, pageMs]) => ({ frameMs, pageMs }));`;
}

/** Script: scrolls the board's lanes so the first lane's add tile is in view (the board scroll for `x`). */
export function scrollBoardScript(x, y = 0) {
  return `
    const scroller = document.querySelector("[data-board-scroll]");
    scroller.scrollLeft = ${x};
    window.scrollTo(0, ${y});
    return new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(() => ok(scroller.scrollLeft))));`;
}

/**
 * Script: scrolls the board for `ms` at `speed` px a frame along `axis`
 * ("x": the lanes, "y": the page), and answers the frame count, the frames
 * over 32 ms and the longest frame.
 */
export function scrollScript(axis, ms, speed) {
  return `
    const scroller = document.querySelector("[data-board-scroll]");
    return new Promise((ok) => {
      const frames = [];
      let start = null;
      let last = null;
      let direction = 1;
      const step = (now) => {
        if (start === null) start = now;
        if (last !== null) frames.push(now - last);
        last = now;
        if (${JSON.stringify(axis)} === "x") {
          const max = scroller.scrollWidth - scroller.clientWidth;
          if (scroller.scrollLeft + ${speed} > max) direction = -1;
          if (scroller.scrollLeft - ${speed} < 0) direction = 1;
          scroller.scrollLeft += direction * ${speed};
        } else {
          const max = document.documentElement.scrollHeight - innerHeight;
          if (scrollY + ${speed} > max) direction = -1;
          if (scrollY - ${speed} < 0) direction = 1;
          window.scrollBy(0, direction * ${speed});
        }
        if (now - start < ${ms}) requestAnimationFrame(step);
        else ok({ frames: frames.length, over32: frames.filter((f) => f > 32).length, longest: Math.round(Math.max(...frames)) });
      };
      requestAnimationFrame(step);
    });`;
}

/** Script: waits (at most 60 s) until the page has drawn 60 frames in a row none over 20 ms: delayed saves are done. */
export const quietScript = `
  return new Promise((ok) => {
    const start = performance.now();
    let last = null;
    let calm = 0;
    const step = (now) => {
      calm = last !== null && now - last <= 20 ? calm + 1 : 0;
      last = now;
      if (calm >= 60 || now - start > 60000) ok(Math.round(now - start));
      else requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });`;

export const elementCountScript = `return document.getElementsByTagName("*").length;`;

export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/** Proportional set size in MiB of the processes given, from /proc. */
export async function pssMiB(pids) {
  const { readFileSync } = await import("node:fs");
  let kib = 0;
  for (const pid of pids) {
    try {
      kib += Number(/Pss:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/smaps_rollup`, "utf8"))?.[1] ?? 0);
    } catch {
      // the process ended meanwhile
    }
  }
  return Math.round(kib / 1024);
}

/**
 * Script: loads the interface's module of calls to the shell, built as the
 * interface builds it (`code`, an IIFE named quillarcInvoke), into the page
 * once, for `bridgeWriteScript`.
 */
export function invokeModuleScript(code) {
  return `if (!window.__quillarcInvoke) {\n${code}\nwindow.__quillarcInvoke = quillarcInvoke;\n}`;
}

/**
 * One write of `size` characters through the real shell, with a command that
 * touches no file sent right behind it: how long the page waits for each
 * answer, counted from the write's start and from the command's own send
 * (the page hands the write's first request over before it sends the
 * command: a string is encoded as it is handed to `fetch` or posted), and
 * the longest and the median wait of the commands sent every 4 ms while the
 * write is under way, and the longest gap between those sends (the page's
 * thread busy, with the write's own work or other). `transport` "message" sends the text within the
 * command's script message; "body" sends it as the bridge sends a long text
 * (`invokeWithText`: request bodies to the program's scheme, which the shell
 * reads off its event loop). The text holds accents, so it is not all ASCII,
 * and is flat, as the JSON text the bridge writes is. Without `meanwhile`
 * no commands are sent during the write, so that the shell's work for the
 * write alone can be counted. Needs `invokeModuleScript` run in the page
 * first.
 */
export function bridgeWriteScript(path, size, transport = "body", meanwhile = true) {
  return `
  const { invoke, invokeWithText } = window.__quillarcInvoke;
  const contents = Array.from({ length: Math.ceil(${size} / 18) }, () => "Harbour lights, é ").join("").slice(0, ${size});
  contents.charCodeAt(0);
  const args = { path: ${JSON.stringify(path)} };
  const version = () => { const sent = performance.now(); return invoke("plugin:app|version").then(() => performance.now() - sent); };
  const start = performance.now();
  let writing = true;
  const written = (${JSON.stringify(transport)} === "body"
    ? invokeWithText("plugin:fs|write_text_file", args, "contents", contents)
    : invoke("plugin:fs|write_text_file", { ...args, contents })
  ).then(() => { writing = false; return performance.now() - start; });
  const sent = performance.now();
  const answered = invoke("plugin:app|version").then(() => performance.now());
  const during = [];
  let lastTick = performance.now();
  let longestGap = 0;
  const meanwhile = new Promise((done) => {
    const next = () => {
      const now = performance.now();
      longestGap = Math.max(longestGap, now - lastTick);
      lastTick = now;
      if (!writing || !${meanwhile}) return done();
      during.push(version());
      setTimeout(next, 4);
    };
    setTimeout(next, 4);
  }).then(() => Promise.all(during));
  return Promise.all([written, answered, meanwhile]).then(([writeMs, answeredAt, waits]) => ({
    writeMs: Math.round(writeMs),
    otherCommandMs: Math.round(answeredAt - start),
    otherCommandFromItsSendMs: Math.round(answeredAt - sent),
    commandsMeanwhile: waits.length,
    longestWaitMeanwhileMs: Math.round(Math.max(0, ...waits)),
    medianWaitMeanwhileMs: Math.round(waits.length ? [...waits].sort((a, b) => a - b)[Math.floor(waits.length / 2)] : 0),
    longestPageTaskMs: Math.round(longestGap),
  }));`;
}

/**
 * Script: types `keys` into the field `selector` names, one key at a time as
 * the web view gets them (key down, the text inserted, key up), each after the
 * frame that followed the one before; answers ms from each key to the next
 * painted frame (`frames`) and to the end of the page's own work for it
 * (`pages`: the key's events and what React draws for them).
 */
export function typingScript(selector, keys) {
  return `
  const field = document.querySelector(${JSON.stringify(selector)});
  field.focus();
  const key = (ch) => new Promise((ok) => {
    const t0 = performance.now();
    field.dispatchEvent(new KeyboardEvent("keydown", { key: ch, bubbles: true }));
    document.execCommand("insertText", false, ch);
    field.dispatchEvent(new KeyboardEvent("keyup", { key: ch, bubbles: true }));
    const page = (async () => {
      for (let i = 0; i < 3; i++) await null;
      return performance.now() - t0;
    })();
    requestAnimationFrame(() => setTimeout(() => page.then((pageMs) => ok({ frameMs: performance.now() - t0, pageMs }))));
  });
  return (async () => {
    const frames = [];
    const pages = [];
    for (const ch of ${JSON.stringify(keys)}) {
      const { frameMs, pageMs } = await key(ch);
      frames.push(Math.round(frameMs));
      pages.push(Math.round(pageMs * 10) / 10);
    }
    return { frames, pages };
  })();`;
}

/** Script: from now on, sums the text the page hands to local storage; `storedTextScript` answers it since the last call. */
export const watchStorageScript = `
  if (window.__storedText) return true;
  window.__storedText = { bytes: 0, keys: {} };
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (key, value) {
    window.__storedText.bytes += String(value).length;
    window.__storedText.keys[key] = (window.__storedText.keys[key] ?? 0) + String(value).length;
    return setItem.call(this, key, value);
  };
  return true;`;

export const storedTextScript = `
  const stored = window.__storedText;
  window.__storedText = { bytes: 0, keys: {} };
  return stored;`;

/**
 * Script: from now on, counts the interface's components that React renders
 * at each commit, by the page region their first element stands in (the
 * toolbar, the lanes, the story wave, elsewhere). It watches the root's
 * commits through the root's `current` field, which every commit sets, and
 * needs no development build. A component counts when its function ran for
 * the commit (a new fiber object with work performed), not when it bailed
 * out. `renderCountsScript` answers the counts since the last call.
 */
export const watchRendersScript = `
  if (window.__renderCounts) return true;
  const container = document.getElementById("root");
  const key = Object.keys(container).find((k) => k.startsWith("__reactContainer$"));
  const fiberRoot = container[key].stateNode;
  const counts = { commits: 0 };
  const regions = [["toolbar", "[data-toolbar]"], ["lanes", "[data-lane]"], ["wave", '[data-tour="waveform-chart"]'], ["board", "[data-board-scroll]"]];
  const hostOf = (fiber) => {
    for (let f = fiber; f; f = f.child) if (f.tag === 5 || f.tag === 6) return f.stateNode.nodeType === 1 ? f.stateNode : f.stateNode.parentElement;
    return null;
  };
  const regionOf = (node) => {
    if (!node) return "none";
    for (const [name, selector] of regions) if (node.closest(selector)) return name;
    return "other";
  };
  let seen = new WeakSet();
  const walk = (root) => {
    const now = new WeakSet();
    const stack = [root];
    while (stack.length) {
      const fiber = stack.pop();
      now.add(fiber);
      // Function, class, forward-ref and memo components.
      if ([0, 1, 11, 14, 15].includes(fiber.tag) && !seen.has(fiber) && (fiber.flags & 1)) {
        const region = regionOf(hostOf(fiber));
        counts[region] = (counts[region] ?? 0) + 1;
      }
      if (fiber.sibling) stack.push(fiber.sibling);
      if (fiber.child) stack.push(fiber.child);
    }
    seen = now;
  };
  let current = fiberRoot.current;
  Object.defineProperty(fiberRoot, "current", {
    configurable: true,
    get: () => current,
    set(next) {
      current = next;
      counts.commits++;
      // The new tree is laid in place once the commit's mutations are done.
      queueMicrotask(() => walk(next));
    },
  });
  walk(current);
  window.__renderCounts = counts;
  return true;`;

export const renderCountsScript = `
  const counts = { ...window.__renderCounts };
  for (const key of Object.keys(window.__renderCounts)) window.__renderCounts[key] = 0;
  return counts;`;
