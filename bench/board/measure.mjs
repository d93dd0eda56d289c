// What the board benchmarks measure inside the page, the same in Chromium and
// in the program's web view: each is a script text run in the page.

/** Resolves after the frame that follows `act()` has been painted: the time from before `act` to then, in ms. */
const afterNextFrame = `
  const nextFrame = (t0) => new Promise((ok) => requestAnimationFrame(() => setTimeout(() => ok(performance.now() - t0))));
`;

/** Script: one board operation, clicked or typed as the writer does it; answers ms from the input to the next painted frame. */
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
    return nextFrame(t0);`;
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
 * One write of `size` characters through the real bridge, with a command
 * that touches no file sent right behind it: how long the page waits for
 * each answer. While the shell's event loop writes, the second answer waits
 * for the write; with the write off the loop it comes at once.
 */
export function bridgeWriteScript(path, size) {
  return `
  const post = (cmd, args) => window.webkit.messageHandlers.quillarc.postMessage({ cmd, args });
  const contents = "x".repeat(${size});
  const start = performance.now();
  const written = post("plugin:fs|write_text_file", { path: ${JSON.stringify(path)}, contents }).then(() => performance.now() - start);
  const answered = post("plugin:app|version", {}).then(() => performance.now() - start);
  return Promise.all([written, answered]).then(([writeMs, otherCommandMs]) => ({ writeMs: Math.round(writeMs), otherCommandMs: Math.round(otherCommandMs) }));`;
}

