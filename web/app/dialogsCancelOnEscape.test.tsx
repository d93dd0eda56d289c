// Dialogs of the planner that are drawn in the dialog frame: each takes the
// focus as it opens and is cancelled by Escape, with nothing else done.
import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import type { ReactElement } from "react";
import { FramingDialog } from "../planner/cards/photo/FramingDialog";
import { SubjectPromptDialog } from "../planner/cards/photo/SubjectPromptDialog";
import { PurposeDialog } from "../planner/cards/stack/PurposeDialog";
import { CharacterMentionsDialog } from "../planner/characters/CharacterMentionsDialog";
import { ExportChooser } from "../planner/export/ExportChooser";
import { SaveForCollaborationDialog } from "../planner/merge/SaveForCollaborationDialog";
import { QuickAddDialog } from "../planner/menu/QuickAddDialog";
import { WritingRecordExplainer } from "../planner/templates/WritingRecordExplainer";
import { WritingSettingsPanel } from "../planner/writing/settings/WritingSettingsPanel";
import { defaultWritingSettings } from "../planner/writing/settings/writingSettings";

const done = vi.fn();
const cases: [string, (cancel: () => void) => ReactElement][] = [
  ["Save for Collaboration", (cancel) => <SaveForCollaborationDialog initialName="Robin" onSave={done} onClose={cancel} />],
  ["Scene Purpose", (cancel) => <PurposeDialog beatTitle={null} purpose={null} onPurposeChange={done} onClose={cancel} />],
  ["Character Mentions", (cancel) => <CharacterMentionsDialog results={[]} onApply={done} onClose={cancel} />],
  ["Export", (cancel) => <ExportChooser plannerName="Harbour" hasMultipleThreads={false} onClose={cancel} onExport={done} />],
  ["New Location", (cancel) => <QuickAddDialog kind="location" initialName="" onAdd={done} onCancel={cancel} />],
  ["Frame photo", (cancel) => <FramingDialog dataUrl="data:image/png;base64," initial={{ cropX: 50, cropY: 50, scale: 1 }} onSet={done} onCancel={cancel} />],
  [
    "Add to the Character Engine",
    (cancel) => <SubjectPromptDialog prompt={{ target: "character", heading: "Add to the Character Engine?", explanation: "" }} initialName="Mara" onAdd={done} onSkip={cancel} />,
  ],
  ["Prove the work", (cancel) => <WritingRecordExplainer isDark={false} onClose={cancel} />],
  ["Writing Settings", (cancel) => <WritingSettingsPanel settings={defaultWritingSettings} onChange={done} onClose={cancel} />],
];

describe("dialogs in the dialog frame", () => {
  it.each(cases)("%s takes the focus and is cancelled by Escape", async (name, dialog) => {
    const user = userEvent.setup();
    const cancel = vi.fn();
    render(dialog(cancel));
    const shown = screen.getByRole("dialog", { name: new RegExp(name) });
    expect(shown.contains(document.activeElement)).toBe(true);
    await user.keyboard("{Escape}");
    expect(cancel).toHaveBeenCalledTimes(1);
    expect(done).not.toHaveBeenCalled();
  });
});
