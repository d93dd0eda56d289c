import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { installFakeShell, type FakeShell } from "../test/fakeShell";
import { SERVICE_BASE } from "../platform/serviceBase";
import { UpdateChecker } from "./UpdateChecker";

const DOWNLOAD = "https://quillarc.app/download";

const json = (body: unknown, status = 200) => async () => new Response(JSON.stringify(body), { status });

/** Renders the checker against one version answer and waits until it has been read. */
async function check(answer: () => Promise<Response>) {
  const fetchFake = vi.fn((_url: string) => answer());
  vi.stubGlobal("fetch", fetchFake);
  render(<UpdateChecker />);
  await waitFor(() => expect(fetchFake).toHaveBeenCalled());
  // Let the answer's body be read and the state settle.
  await act(async () => {});
  return fetchFake;
}

const shown = () =>
  document.querySelector("[data-update-required]") ? "required" : document.querySelector("[data-update-banner]") ? "banner" : "nothing";

let shell: FakeShell | undefined;
afterEach(() => {
  vi.unstubAllGlobals();
  shell?.uninstall();
  shell = undefined;
});

describe("update check", () => {
  it.each([
    ["the same version", json({ version: "1.7.5", downloadUrl: DOWNLOAD }), "nothing"],
    ["an older patch", json({ version: "1.7.4", downloadUrl: DOWNLOAD }), "nothing"],
    ["an older minor with a higher patch", json({ version: "1.6.9", downloadUrl: DOWNLOAD }), "nothing"],
    ["an older major", json({ version: "0.9.9", downloadUrl: DOWNLOAD }), "nothing"],
    ["\"1.7\", whose patch counts as 0", json({ version: "1.7", downloadUrl: DOWNLOAD }), "nothing"],
    ["the next patch", json({ version: "1.7.6", downloadUrl: DOWNLOAD }), "banner"],
    ["two patches ahead", json({ version: "1.7.7", downloadUrl: DOWNLOAD }), "required"],
    ["the next minor", json({ version: "1.8.0", downloadUrl: DOWNLOAD }), "required"],
    ["\"1.8\", whose patch counts as 0", json({ version: "1.8", downloadUrl: DOWNLOAD }), "required"],
    ["the next major", json({ version: "2.0.0", downloadUrl: DOWNLOAD }), "required"],
    ["a newer version without a download page", json({ version: "2.0.0" }), "nothing"],
    ["a script address", json({ version: "2.0.0", downloadUrl: "javascript:alert(1)" }), "nothing"],
    ["a local file address", json({ version: "1.7.6", downloadUrl: "file:///etc/passwd" }), "nothing"],
    ["an address that is not one", json({ version: "2.0.0", downloadUrl: "download" }), "nothing"],
    ["an answer without a version", json({ downloadUrl: DOWNLOAD }), "nothing"],
    ["a refused request", json({ version: "2.0.0", downloadUrl: DOWNLOAD }, 500), "nothing"],
    ["an answer that is not JSON", async () => new Response("<html>"), "nothing"],
    ["no answer at all", () => Promise.reject(new TypeError("Failed to fetch")), "nothing"],
  ])("%s shows %s", async (_name, answer, expected) => {
    await check(answer);
    expect(shown()).toBe(expected);
  });

  it("asks the service's own address for the version, not the page's origin", async () => {
    const fetchFake = await check(json({ version: "1.7.5", downloadUrl: DOWNLOAD }));
    expect(fetchFake.mock.calls.map(([url]) => url)).toEqual([`${SERVICE_BASE}/api/version`]);
  });

  it("gives the required notice its texts", async () => {
    await check(json({ version: "1.8.0", downloadUrl: DOWNLOAD }));
    const notice = screen.getByRole("alertdialog", { name: "Update Required" });
    expect(notice.textContent).toContain(
      "Quillarc 1.8.0 is now available. Your current version (1.7.5) is no longer supported. Please download the latest version to continue.",
    );
    expect(notice.textContent).toContain("Your stories are saved and will be waiting for you.");
    expect(screen.getByRole("button", { name: "Quit & Download 1.8.0 →" })).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Dismiss update notice" })).toBeNull();
  });

  it("the banner is dismissed for the rest of the document", async () => {
    await check(json({ version: "1.7.6", downloadUrl: DOWNLOAD }));
    expect(screen.getByRole("status").textContent).toContain("Quillarc 1.7.6 is available. You're on 1.7.5.");
    await userEvent.click(screen.getByRole("button", { name: "Dismiss update notice" }));
    expect(shown()).toBe("nothing");
  });

  it.each([
    ["the required notice", "2.0.0", "Quit & Download 2.0.0 →"],
    ["the banner", "1.7.6", "Quit & download the latest version →"],
  ])("%s opens the download page through the opener, then asks to close the window", async (_name, version, button) => {
    shell = installFakeShell();
    await check(json({ version, downloadUrl: DOWNLOAD }));
    await userEvent.click(screen.getByRole("button", { name: button }));
    await waitFor(() => expect(shell!.callsTo("plugin:window|close")).toHaveLength(1));
    const commands = shell.calls.map((c) => c.command).filter((c) => c.startsWith("plugin:opener") || c.startsWith("plugin:window|close"));
    expect(commands).toEqual(["plugin:opener|open_url", "plugin:window|close"]);
    expect(shell.callsTo("plugin:opener|open_url")).toEqual([{ url: DOWNLOAD }]);
    expect(shell.callsTo("plugin:window|close")).toEqual([{ label: "main" }]);
  });
});
