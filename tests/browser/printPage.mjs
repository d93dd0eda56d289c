// The print page a report hands the board fixture's stand-in shell. A report
// prints once its sensory words are counted, which may come after the press,
// so the helper waits for the page to ask the shell to open a new print page.

/** Runs `press`, then waits for the print page it has the shell open and returns its HTML. */
export async function printedBy(page, press) {
  const before = await page.evaluate(() => window.boardFixture.shell.callsTo("open_file_with_default_app").length);
  await press();
  const written = await page.waitForFunction(
    (n) => {
      const { shell } = window.boardFixture;
      const opened = shell.callsTo("open_file_with_default_app")[n];
      return opened ? shell.fs.read(opened.path) : false;
    },
    before,
    { polling: 100 },
  );
  return written.jsonValue();
}
