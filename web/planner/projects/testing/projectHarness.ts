// A planner with the project commands over the fake shell, on fresh modules
// for each test as a new run of the web view would be. Local storage is
// shared; the clock of the unsaved-changes mark is moved by hand. A reload of
// the view keeps the shell and web storage and starts on fresh modules.

import { installFakeShell, type FakeShell, type FakeShellOptions } from "../../../test/fakeShell";
import type { Board } from "../../records/boardRecord";
import type { WritingRecorder } from "../../records/writingRecord";

async function loadProjectModules() {
  const [persistence, store, reload, workingFiles, session, commands, boards, openProject, document, recent, mark, file, check, stats, recentBoards, libraries, documentStorage, beatSnapshots] =
    await Promise.all([
      import("../../store/persistence"),
      import("../../store/plannerStore"),
      import("../../store/reload"),
      import("../../storage/workingFiles"),
      import("../projectSession"),
      import("../fileCommands"),
      import("../boards"),
      import("../openProject"),
      import("../projectDocument"),
      import("../recentFiles"),
      import("../unsavedMark"),
      import("../projectFile"),
      import("../projectFileCheck"),
      import("../projectStats"),
      import("../recentBoards"),
      import("../fileLibraries"),
      import("../documentStorage"),
      import("../../storage/beatSnapshots"),
    ]);
  return {
    ...persistence, ...store, ...reload, ...workingFiles, ...session, ...commands, ...boards, ...openProject,
    ...document, ...recent, ...mark, ...file, ...check, ...stats, ...recentBoards, ...libraries, ...documentStorage, ...beatSnapshots,
  };
}

type ProjectModules = Awaited<ReturnType<typeof loadProjectModules>>;

export interface Harness {
  m: ProjectModules;
  shell: FakeShell;
  session: ReturnType<ProjectModules["createProjectSession"]>;
  commands: ReturnType<ProjectModules["createProjectCommands"]>;
  alerts: string[];
  /** Moves the mark's clock past the settling time that follows a load. */
  settle(): void;
  /** Lets the writing record's queue and every pending working file land. */
  flush(): Promise<void>;
  /** Changes the first slot's title of the active board, as a user edit would. */
  editTitle(text: string): void;
  /** The planner page's mount: the start screen on the first in a run, else the project reloaded. */
  mount(): Promise<void>;
  /** Ends this run of the page's scripts as a reload of the view does and starts the next one. */
  reloadView(): Promise<Harness>;
  stop(): Promise<void>;
}

export async function setUpHarness(options: FakeShellOptions = {}): Promise<Harness> {
  return startHarness(installFakeShell({ localDataExists: true, ...options }));
}

async function startHarness(shell: FakeShell): Promise<Harness> {
  vi.resetModules();
  const m = await loadProjectModules();
  const store = m.createPlannerStore();
  store.fetchCards = async () => {};
  let clock = 1_000_000;
  const alerts: string[] = [];
  const session = m.createProjectSession({
    store,
    document: m.createProjectDocument(),
    mark: m.createUnsavedMark(store, () => clock),
    recentFiles: m.createRecentFiles(),
    alert: (message) => void alerts.push(message),
  });
  const stopPersistence = m.startPersistence(store);
  const stopMark = session.mark.start([session.recorder, m.beatVersionEdits]);
  const stopKeeping = m.startKeepingDocument(session);
  const end = async () => {
    stopMark();
    stopKeeping();
    stopPersistence();
    await m.flushWorkingFiles();
    await new Promise((resolve) => setTimeout(resolve, 0));
  };
  return {
    m,
    shell,
    session,
    commands: m.createProjectCommands(session),
    alerts,
    settle: () => void (clock += m.unsavedSettleMs),
    async flush() {
      await (session.recorder as WritingRecorder).whenIdle();
      await m.flushWorkingFiles();
    },
    editTitle(text) {
      store.set((s) => ({ board: { ...s.board, slotTitles: s.board.slotTitles.map((t, i) => (i === 0 ? text : t)) } }));
    },
    mount: () => m.mountPlanner(store, { restoreDocument: (projectKey) => m.restoreDocument(session, projectKey) }),
    async reloadView() {
      await end();
      return startHarness(shell);
    },
    async stop() {
      await end();
      shell.uninstall();
    },
  };
}

export function board(id: string, fields: Partial<Board> = {}): Board {
  return { id, name: id, slotIds: [1, null, -1], chapterTitles: ["Track 1", null, null], ...fields };
}

/** Every local-storage key and value. */
export function storageSnapshot(): Record<string, string> {
  return Object.fromEntries(Object.keys(localStorage).map((key) => [key, localStorage.getItem(key) as string]));
}

export const documents = "/home/writer/Documents";
