import { useFileChangedQuestion, type FileChangedQuestion } from "./fileChangedQuestion";
import { QuestionDialog, questionButton } from "./QuestionDialog";

const fileChangedText = (fileName: string) =>
  `“${fileName}” has been changed by another window or program since you opened or saved it here. Overwrite it with this window's project, or cancel and keep the file as it is?`;

/** Mounted once by the planner page: shows the "File Changed" question while a save asks it. */
export function FileChangedDialogHost({ question }: { question: FileChangedQuestion }) {
  const fileName = useFileChangedQuestion(question);
  if (fileName === null) return null;
  const cancel = () => question.answer(false);
  // Cancel comes first and so takes the keyboard: a key meant for the board never replaces the other save.
  return (
    <QuestionDialog id="file-changed" title="File Changed" text={fileChangedText(fileName)} onCancel={cancel} closeOnOutside>
      <button type="button" className={questionButton.plain} onClick={cancel}>
        Cancel
      </button>
      <button type="button" className={questionButton.primary} onClick={() => question.answer(true)}>
        Overwrite
      </button>
    </QuestionDialog>
  );
}
