// A long chapter of English prose with about one word in a hundred
// misspelled by two swapped letters, the commonest typing slip.

const paragraphs = [
  "The harbour was quiet when Mara came down the hill, and the boats rocked against their ropes as if they were waiting for someone to tell them where to go.",
  "She had not slept since the letter arrived. Every time she closed her eyes she saw her brother's handwriting, the careful loops he had learned at school, and the single line that changed everything.",
  "Old Tomas was mending a net on the jetty. He looked up, nodded once, and went back to his knots without a word, which was how he greeted everybody he trusted.",
  "Rain had fallen in the night and the cobbles still shone. A gull screamed somewhere above the warehouses, and the smell of salt and tar drifted in from the water.",
  "Nobody in the village talked about the lighthouse any more. It stood at the end of the point with its windows boarded up, and children dared each other to touch the door.",
  "By noon the wind had turned. The fishermen pulled their boats higher up the shingle and the women carried washing indoors, glancing at the sky with narrowed eyes.",
  "Mara walked the length of the beach twice before she found the courage to climb the path. Her boots slipped on the wet grass and her breath came short and loud.",
  "Inside, the keeper's room was smaller than she remembered. A chair, a table, a stove gone cold, and on the wall a calendar that had stopped in the spring of a year she could not forget.",
];

function misspelt(word: string): string {
  const i = Math.floor(word.length / 2) - 1;
  return word.slice(0, i) + word[i + 1] + word[i] + word.slice(i + 2);
}

/** About `words` words in paragraphs of HTML; the seeded misspellings too. */
export function chapter(words: number): { html: string; seeded: string[] } {
  const seeded: string[] = [];
  const out: string[] = [];
  let count = 0;
  // Every hundredth word, or the next one long enough to misspell.
  let due = false;
  for (let p = 0; count < words; p++) {
    const text = paragraphs[p % paragraphs.length]
      .split(" ")
      .map((word) => {
        count++;
        if (count % 100 === 37) due = true;
        if (!due || !/^[a-z]{5,}$/.test(word)) return word;
        due = false;
        const wrong = misspelt(word);
        seeded.push(wrong);
        return wrong;
      })
      .join(" ");
    out.push(`<p>${text}</p>`);
  }
  return { html: out.join(""), seeded };
}
