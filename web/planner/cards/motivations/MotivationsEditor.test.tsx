import { fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { newMotivationEntry } from "../../records/motivationTypes";
import type { MotivationsByCharacter } from "../scene/sceneCardProps";
import { MotivationsEditor } from "./MotivationsEditor";

function Host({ sent, chars }: { sent: { motivations: MotivationsByCharacter[]; chars: string[][] }; chars: string[] }) {
  const [open, setOpen] = useState(true);
  const [record, setRecord] = useState<MotivationsByCharacter>({ Ola: [{ id: "1-a", type: "fear", text: "heights" }] });
  const [sceneChars, setSceneChars] = useState(chars);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        reopen
      </button>
      {open && (
        <MotivationsEditor
          heading="The night"
          purpose={null}
          chars={sceneChars}
          allChars={["Mara", "Jonas", "Ola", "Petra"]}
          motivations={record}
          onPurposeChange={() => {}}
          onCharsChange={(next) => (sent.chars.push(next), setSceneChars(next))}
          onCharMotivationsChange={(next) => (sent.motivations.push(next), setRecord(next))}
          onClose={() => setOpen(false)}
        />
      )}
    </>
  );
}

const pressed = () => screen.getAllByRole("button", { pressed: true }).map((b) => b.textContent);

describe("motivations editor", () => {
  it("selects the first scene character and lists the slot's other characters with their counts", () => {
    render(<Host sent={{ motivations: [], chars: [] }} chars={["Mara", "Jonas"]} />);
    expect(pressed()).toEqual(["Mara 0", "Wants"]);
    expect(screen.getByRole("button", { name: "Ola 1" })).toBeTruthy();
    expect(screen.getByText("Mara has no wants entries yet — add them below.")).toBeTruthy();
  });

  it("adds a trimmed entry to the whole record and ignores an empty one", () => {
    const sent = { motivations: [] as MotivationsByCharacter[], chars: [] as string[][] };
    render(<Host sent={sent} chars={["Mara"]} />);
    const field = screen.getByPlaceholderText("Wants for Mara…");
    fireEvent.change(field, { target: { value: "   " } });
    fireEvent.click(screen.getByRole("button", { name: "Add" }));
    expect(sent.motivations).toEqual([]);
    fireEvent.change(field, { target: { value: "  to leave town " } });
    fireEvent.click(screen.getByRole("button", { name: "Add" }));
    expect(sent.motivations).toHaveLength(1);
    const [record] = sent.motivations;
    expect(record.Ola).toEqual([{ id: "1-a", type: "fear", text: "heights" }]);
    expect(record.Mara).toEqual([{ id: expect.stringMatching(/^\d+-[0-9a-z]+$/), type: "what", text: "to leave town" }]);
  });

  it("a chosen name not in the scene joins it; closing resets the selection and the fields", () => {
    const sent = { motivations: [] as MotivationsByCharacter[], chars: [] as string[][] };
    render(<Host sent={sent} chars={["Mara"]} />);
    fireEvent.change(screen.getByPlaceholderText("+ character"), { target: { value: "pet" } });
    fireEvent.click(screen.getByRole("button", { name: "Petra" }));
    expect(sent.chars).toEqual([["Mara", "Petra"]]);
    expect(pressed()[0]).toBe("Petra 0");
    fireEvent.click(screen.getByRole("button", { name: "Fears" }));
    fireEvent.change(screen.getByPlaceholderText("Fears for Petra…"), { target: { value: "half typed" } });
    fireEvent.click(screen.getByRole("button", { name: "Done" }));
    fireEvent.click(screen.getByRole("button", { name: "reopen" }));
    expect(pressed()).toEqual(["Mara 0", "Wants"]);
    expect((screen.getByPlaceholderText("Wants for Mara…") as HTMLInputElement).value).toBe("");
  });

  it.each([
    ["  ", 5, 0.5, null],
    [" a wish ", 1700000000000, 0.5, { id: "1700000000000-i", type: "need", text: "a wish" }],
  ])("entry from %j", (text, now, random, entry) => {
    expect(newMotivationEntry("need", text, now, random)).toEqual(entry);
  });
});
