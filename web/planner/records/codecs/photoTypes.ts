/** The type tags a card photo can carry, in menu order. */
export const photoTypes: readonly string[] = [
  "Character",
  "Costume",
  "Creature",
  "Inspiration",
  "Location",
  "Object",
  "Symbol",
  "Technology",
];
