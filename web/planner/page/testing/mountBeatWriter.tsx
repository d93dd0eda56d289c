// Mounts the beat writer's host on an otherwise empty page, as the planner
// page mounts it; answers the function that opens it on a beat.

import { act, render } from "@testing-library/react";
import type { BeatWriterTarget, PlannerStoreHandle } from "../../store/plannerStore";
import { createWritingRecorder, type WritingRecorder } from "../../records/writingRecord";
import { useBeatWriterHost } from "../BeatWriterHost";

export function mountBeatWriter(store: PlannerStoreHandle, recorder: WritingRecorder = createWritingRecorder({ project: () => ({ key: "p", path: null }) })) {
  let open: (target: BeatWriterTarget) => void = () => {};
  function Page() {
    const host = useBeatWriterHost(store, recorder);
    open = host.context.openBeatWriter;
    return host.element;
  }
  render(<Page />);
  return (target: BeatWriterTarget) => act(() => open(target));
}
