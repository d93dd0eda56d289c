// Which pictures the page draws. A photo is drawn only from a data URL of one
// of the raster kinds the web view decodes as plain pixels. Any other picture
// never reaches an img source, whichever file or storage it came from: a
// vector drawing is read by the web view as an XML document, entity
// definitions and all, each time it is drawn, and one made to expand itself
// holds the window for minutes.

const rasterDataUrl = /^data:image\/(?:jpeg|jpg|png|webp|gif)[;,]/i;

/** A picture the page may draw as a photo: a JPEG, PNG, WebP or GIF data URL. */
export const isPhotoDataUrl = (v: unknown): v is string => typeof v === "string" && rasterDataUrl.test(v);

/** The kinds of file the web view would read as a document rather than decode as pixels. */
export const isDrawingFileType = (type: string): boolean => /svg|xml/i.test(type);
