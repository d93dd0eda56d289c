// Where the caret stands in the editor: its top-level block and the text
// before it, for the smart quotes, the em dash and the script classes.

function caretRange(editor: Element): Range | null {
  const selection = editor.ownerDocument.getSelection();
  if (!selection || selection.rangeCount === 0) return null;
  const range = selection.getRangeAt(0);
  return editor.contains(range.startContainer) ? range : null;
}

/** The child of the editor that holds the caret, made a paragraph when the caret sits in bare text. */
export function caretBlock(editor: Element): Element | null {
  const range = caretRange(editor);
  if (!range) return null;
  let node: Node | null = range.startContainer;
  if (node === editor) node = editor.childNodes[Math.min(range.startOffset, editor.childNodes.length - 1)] ?? null;
  while (node && node.parentNode !== editor) node = node.parentNode;
  if (!node) return null;
  if (node.nodeType === Node.ELEMENT_NODE) return node as Element;
  const paragraph = editor.ownerDocument.createElement("p");
  node.parentNode!.insertBefore(paragraph, node);
  paragraph.append(node);
  const selection = editor.ownerDocument.getSelection();
  selection?.collapse(range.startContainer, range.startOffset);
  return paragraph;
}

/** The text from the start of the caret's top-level block to the caret. */
export function textBeforeCaret(editor: Element): string {
  const range = caretRange(editor);
  if (!range) return "";
  let block: Node | null = range.startContainer;
  while (block && block.parentNode !== editor && block !== editor) block = block.parentNode;
  if (!block) return "";
  const before = editor.ownerDocument.createRange();
  before.setStart(block, 0);
  before.setEnd(range.startContainer, range.startOffset);
  return before.toString();
}

/** Whether the selection is a caret right after a hyphen. */
export function previousCharIsHyphen(editor: Element): boolean {
  const range = caretRange(editor);
  return !!range && range.collapsed && textBeforeCaret(editor).endsWith("-");
}
