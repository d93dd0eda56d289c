/** The palette's tabs: the library cards on the board ("arc") and the writer's saved cards. */
export type PaletteTab = "arc" | "favourites";
