// The example projects' data, loaded when an example is opened.

import type { StoryExample } from "../../projects/boards";
import { hamlet } from "./hamlet";
import { nineteenEightyFour } from "./nineteenEightyFour";
import { plotvaneTour } from "./plotvaneTour";
import { wizardOfOz } from "./wizardOfOz";

export const storyExamples: readonly StoryExample[] = [plotvaneTour, nineteenEightyFour, hamlet, wizardOfOz];
