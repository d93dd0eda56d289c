// The print page a report hands the board fixture's stand-in shell. A report
// prints once its sensory words are counted, which may come after the press,
// so the page written before is removed first and the new one waited for.
const PRINT_PAGE = "/print-export.html";

/** Runs `press`, then waits for the print page it writes and returns its HTML. */
export async function printedBy(page, press) {
  await page.evaluate(inDisk, { name: PRINT_PAGE, remove: true });
  await press();
  const written = await page.waitForFunction(inDisk, { name: PRINT_PAGE, remove: false }, { polling: 100, timeout: 60_000 });
  return written.jsonValue();
}

/** In the page: the print page's text once the fixture's writes have settled (false while there is none), or its removal. */
async function inDisk({ name, remove }) {
  await window.boardFixture.settled();
  const open = indexedDB.open("board-fixture-disk", 1);
  const db = await new Promise((ok) => (open.onsuccess = () => ok(open.result)));
  const files = db.transaction("files", "readwrite").objectStore("files");
  const keys = await new Promise((ok) => (files.getAllKeys().onsuccess = (event) => ok(event.target.result)));
  const key = keys.find((k) => String(k).endsWith(name));
  if (key === undefined) return false;
  if (remove) return void files.delete(key);
  return new Promise((ok) => (files.get(key).onsuccess = (event) => ok(event.target.result)));
}
