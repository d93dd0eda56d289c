// The form of the two two-panel pages, sign-in and registration: the picture
// frame and card with its side panel, the title, the page's own fields, the
// error line, the submit button, and the line under the form that leads to
// the other page.

import type { FormEvent, ReactNode } from "react";
import { Link } from "react-router-dom";
import { PictureFrame, TwoPanelCard } from "./AccountFrame";
import { ErrorLine, PageTitle, SubmitButton, type SubmitButtonProps } from "./formParts";
import type { LoginPitch } from "./loginPitch";

export interface TwoPanelFormProps {
  pitch: LoginPitch;
  cardClassName?: string;
  title: string;
  subtitle: string;
  onSubmit(): Promise<void>;
  error: string | null;
  submit: SubmitButtonProps;
  /** The line under the form: a question, and the link that answers it. */
  other: { question: string; link: string; to: string };
  /** The page's fields, above the error line. */
  children: ReactNode;
}

export function TwoPanelForm({ pitch, cardClassName, title, subtitle, onSubmit, error, submit, other, children }: TwoPanelFormProps) {
  const send = (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    void onSubmit();
  };
  return (
    <PictureFrame>
      <TwoPanelCard pitch={pitch} className={cardClassName}>
        <PageTitle title={title} subtitle={subtitle} />
        <form onSubmit={send}>
          {children}
          <ErrorLine text={error} />
          <SubmitButton {...submit} />
        </form>
        <p className="mt-6 text-center text-sm text-muted">
          {other.question}{" "}
          <Link to={other.to} className="font-semibold text-accent-blue hover:underline">
            {other.link}
          </Link>
        </p>
      </TwoPanelCard>
    </PictureFrame>
  );
}
