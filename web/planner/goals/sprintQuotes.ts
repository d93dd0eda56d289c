// The quotations shown during a sprint's break: short lines about writing
// and art by classic authors whose works are in the public domain. Only
// wordings and sources that are certain are listed.

export interface SprintQuote {
  text: string;
  author: string;
  source: string;
}

export const sprintQuotes: readonly SprintQuote[] = [
  { text: "Brevity is the soul of wit.", author: "William Shakespeare", source: "Hamlet" },
  { text: "Words, words, words.", author: "William Shakespeare", source: "Hamlet" },
  {
    text: "The purpose of playing, whose end, both at the first and now, was and is, to hold, as 'twere, the mirror up to nature.",
    author: "William Shakespeare",
    source: "Hamlet",
  },
  {
    text: "The poet's eye, in fine frenzy rolling, doth glance from heaven to earth, from earth to heaven.",
    author: "William Shakespeare",
    source: "A Midsummer Night's Dream",
  },
  {
    text: "So long as men can breathe or eyes can see, so long lives this, and this gives life to thee.",
    author: "William Shakespeare",
    source: "Sonnet 18",
  },
  {
    text: "Not marble nor the gilded monuments of princes shall outlive this powerful rhyme.",
    author: "William Shakespeare",
    source: "Sonnet 55",
  },
  {
    text: "O for a Muse of fire, that would ascend the brightest heaven of invention.",
    author: "William Shakespeare",
    source: "Henry V",
  },
  { text: "The lyf so short, the craft so long to lerne.", author: "Geoffrey Chaucer", source: "The Parlement of Foules" },
  { text: "Fool, said my Muse to me, look in thy heart, and write.", author: "Philip Sidney", source: "Astrophel and Stella, Sonnet 1" },
  { text: "He was not of an age, but for all time!", author: "Ben Jonson", source: "To the Memory of My Beloved, the Author, Mr. William Shakespeare" },
  { text: "For a good poet's made, as well as born.", author: "Ben Jonson", source: "To the Memory of My Beloved, the Author, Mr. William Shakespeare" },
  { text: "Language most shows a man: speak, that I may see thee.", author: "Ben Jonson", source: "Timber, or Discoveries" },
  { text: "Reading maketh a full man; conference a ready man; and writing an exact man.", author: "Francis Bacon", source: "Of Studies" },
  {
    text: "Some books are to be tasted, others to be swallowed, and some few to be chewed and digested.",
    author: "Francis Bacon",
    source: "Of Studies",
  },
  {
    text: "A good book is the precious life-blood of a master spirit, embalmed and treasured up on purpose to a life beyond life.",
    author: "John Milton",
    source: "Areopagitica",
  },
  {
    text: "True ease in writing comes from art, not chance, as those move easiest who have learn'd to dance.",
    author: "Alexander Pope",
    source: "An Essay on Criticism",
  },
  {
    text: "Words are like leaves; and where they most abound, much fruit of sense beneath is rarely found.",
    author: "Alexander Pope",
    source: "An Essay on Criticism",
  },
  { text: "The sound must seem an echo to the sense.", author: "Alexander Pope", source: "An Essay on Criticism" },
  {
    text: "Proper words in proper places, make the true definition of a style.",
    author: "Jonathan Swift",
    source: "A Letter to a Young Gentleman, Lately Entered into Holy Orders",
  },
  { text: "No man but a blockhead ever wrote, except for money.", author: "Samuel Johnson", source: "Boswell's Life of Johnson, 1776" },
  {
    text: "Read over your compositions, and wherever you meet with a passage which you think is particularly fine, strike it out.",
    author: "Samuel Johnson",
    source: "Boswell's Life of Johnson, 1773",
  },
  { text: "A man will turn over half a library to make one book.", author: "Samuel Johnson", source: "Boswell's Life of Johnson, 1775" },
  {
    text: "The only end of writing is to enable the readers better to enjoy life, or better to endure it.",
    author: "Samuel Johnson",
    source: "Review of Soame Jenyns, A Free Enquiry into the Nature and Origin of Evil",
  },
  {
    text: "Words are the daughters of earth, and things are the sons of heaven.",
    author: "Samuel Johnson",
    source: "Preface to A Dictionary of the English Language",
  },
  {
    text: "Poetry is the spontaneous overflow of powerful feelings: it takes its origin from emotion recollected in tranquillity.",
    author: "William Wordsworth",
    source: "Preface to Lyrical Ballads",
  },
  {
    text: "Prose = words in their best order; poetry = the best words in the best order.",
    author: "Samuel Taylor Coleridge",
    source: "Table Talk, 12 July 1827",
  },
  {
    text: "That willing suspension of disbelief for the moment, which constitutes poetic faith.",
    author: "Samuel Taylor Coleridge",
    source: "Biographia Literaria",
  },
  { text: "Poets are the unacknowledged legislators of the world.", author: "Percy Bysshe Shelley", source: "A Defence of Poetry" },
  {
    text: "Poetry is the record of the best and happiest moments of the happiest and best minds.",
    author: "Percy Bysshe Shelley",
    source: "A Defence of Poetry",
  },
  {
    text: "But words are things, and a small drop of ink, falling like dew upon a thought, produces that which makes thousands, perhaps millions, think.",
    author: "Lord Byron",
    source: "Don Juan, Canto III",
  },
  { text: "A thing of beauty is a joy for ever.", author: "John Keats", source: "Endymion" },
  { text: "Beauty is truth, truth beauty.", author: "John Keats", source: "Ode on a Grecian Urn" },
  {
    text: "If Poetry comes not as naturally as the Leaves to a tree it had better not come at all.",
    author: "John Keats",
    source: "Letter to John Taylor, 27 February 1818",
  },
  {
    text: "I am certain of nothing but of the holiness of the Heart's affections and the truth of Imagination.",
    author: "John Keats",
    source: "Letter to Benjamin Bailey, 22 November 1817",
  },
  { text: "I declare after all there is no enjoyment like reading!", author: "Jane Austen", source: "Pride and Prejudice" },
  { text: "Art is long, and Time is fleeting.", author: "Henry Wadsworth Longfellow", source: "A Psalm of Life" },
  { text: "The pen is mightier than the sword.", author: "Edward Bulwer-Lytton", source: "Richelieu" },
  { text: "Books are the best of things, well used; abused, among the worst.", author: "Ralph Waldo Emerson", source: "The American Scholar" },
  {
    text: "Books must be read as deliberately and reservedly as they were written.",
    author: "Henry David Thoreau",
    source: "Walden",
  },
  {
    text: "Books are the treasured wealth of the world and the fit inheritance of generations and nations.",
    author: "Henry David Thoreau",
    source: "Walden",
  },
  {
    text: "How vain it is to sit down to write when you have not stood up to live.",
    author: "Henry David Thoreau",
    source: "Journal, 19 August 1851",
  },
  { text: "To produce a mighty book, you must choose a mighty theme.", author: "Herman Melville", source: "Moby-Dick" },
  {
    text: "The art of art, the glory of expression and the sunshine of the light of letters is simplicity.",
    author: "Walt Whitman",
    source: "Preface to Leaves of Grass, 1855",
  },
  { text: "Tell all the truth but tell it slant.", author: "Emily Dickinson", source: "Tell all the truth but tell it slant" },
  { text: "There is no Frigate like a Book to take us Lands away.", author: "Emily Dickinson", source: "There is no Frigate like a Book" },
  {
    text: "Begin at the beginning, and go on till you come to the end: then stop.",
    author: "Lewis Carroll",
    source: "Alice's Adventures in Wonderland",
  },
  {
    text: "The difference between the almost right word and the right word is really a large matter—'tis the difference between the lightning-bug and the lightning.",
    author: "Mark Twain",
    source: "Letter to George Bainton, 15 October 1888",
  },
  { text: "Try to be one of the people on whom nothing is lost!", author: "Henry James", source: "The Art of Fiction" },
  {
    text: "The only reason for the existence of a novel is that it does attempt to represent life.",
    author: "Henry James",
    source: "The Art of Fiction",
  },
  { text: "All art is quite useless.", author: "Oscar Wilde", source: "The Picture of Dorian Gray, Preface" },
  { text: "The artist is the creator of beautiful things.", author: "Oscar Wilde", source: "The Picture of Dorian Gray, Preface" },
  {
    text: "There is no such thing as a moral or an immoral book. Books are well written, or badly written. That is all.",
    author: "Oscar Wilde",
    source: "The Picture of Dorian Gray, Preface",
  },
  { text: "It is the spectator, and not life, that art really mirrors.", author: "Oscar Wilde", source: "The Picture of Dorian Gray, Preface" },
  {
    text: "Every portrait that is painted with feeling is a portrait of the artist, not of the sitter.",
    author: "Oscar Wilde",
    source: "The Picture of Dorian Gray",
  },
  { text: "Life imitates Art far more than Art imitates Life.", author: "Oscar Wilde", source: "The Decay of Lying" },
  {
    text: "Art is the most intense mode of individualism that the world has known.",
    author: "Oscar Wilde",
    source: "The Soul of Man under Socialism",
  },
  {
    text: "My task which I am trying to achieve is, by the power of the written word, to make you hear, to make you feel—it is, before all, to make you see.",
    author: "Joseph Conrad",
    source: "Preface to The Nigger of the \u201cNarcissus\u201d",
  },
  {
    text: "Don't loaf and invite inspiration; light out after it with a club.",
    author: "Jack London",
    source: "Getting into Print",
  },
];
