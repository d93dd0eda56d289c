// What the program's window shows on the X screen, beside what the page
// renders when WebDriver asks: `scripts/with-display` keeps its private
// screen in a file (QUILLARC_SCREEN, an X window dump), so a test can tell a
// repaint the window missed from one it made.

import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname } from "node:path";
import { crc32, deflateSync, inflateSync } from "node:zlib";
import { skipReason } from "./harness.mjs";

const screenFile = process.env.QUILLARC_SCREEN;

/** Why a test of the screen cannot run here, or false (under CI it fails instead). */
export function screenSkipReason() {
  return skipReason(!screenFile && "the X screen is not readable: run under scripts/with-display without a DISPLAY of your own");
}

/** The screen now (of the X window dump `file`), as { width, height, rgb } with three bytes a pixel. */
export function readScreen(file = screenFile) {
  const dump = readFileSync(file);
  const field = (i) => dump.readUInt32BE(i * 4);
  const [headerSize, width, height, byteOrder, bitsPerPixel, bytesPerLine, colours] = [0, 4, 5, 7, 11, 12, 19].map(field);
  if (bitsPerPixel !== 32) throw new Error(`the screen has ${bitsPerPixel} bits a pixel`);
  const start = headerSize + colours * 12;
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const at = start + y * bytesPerLine + x * 4;
      const value = byteOrder === 0 ? dump.readUInt32LE(at) : dump.readUInt32BE(at);
      rgb.writeUIntBE(value & 0xffffff, (y * width + x) * 3, 3);
    }
  }
  return { width, height, rgb };
}

/** The part { x, y, width, height } of a picture of three bytes a pixel. */
export function crop(picture, { x, y, width, height }) {
  const rgb = Buffer.alloc(width * height * 3);
  for (let row = 0; row < height; row++) {
    const from = ((y + row) * picture.width + x) * 3;
    picture.rgb.copy(rgb, row * width * 3, from, from + width * 3);
  }
  return { width, height, rgb };
}

function encodePng({ width, height, rgb }) {
  const rows = Buffer.alloc(height * (width * 3 + 1));
  for (let y = 0; y < height; y++) rgb.copy(rows, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
  const chunk = (type, body) => {
    const head = Buffer.alloc(4);
    head.writeUInt32BE(body.length);
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc32(Buffer.concat([Buffer.from(type), body])));
    return Buffer.concat([head, Buffer.from(type), body, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bits a channel
  header[9] = 2; // RGB
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", header), chunk("IDAT", deflateSync(rows)), chunk("IEND", Buffer.alloc(0))]);
}

/** A PNG of eight-bit RGB or RGBA pixels (as WebDriver's screenshots are), as three bytes a pixel. */
function decodePng(png) {
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString("latin1", at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      [width, height] = [body.readUInt32BE(0), body.readUInt32BE(4)];
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) throw new Error("an unexpected kind of PNG");
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") data.push(body);
    at += length + 12;
  }
  const raw = inflateSync(Buffer.concat(data));
  const line = width * channels;
  const pixels = Buffer.alloc(height * line);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (line + 1)];
    for (let i = 0; i < line; i++) {
      const value = raw[y * (line + 1) + 1 + i];
      const left = i >= channels ? pixels[y * line + i - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * line + i] : 0;
      const upLeft = y > 0 && i >= channels ? pixels[(y - 1) * line + i - channels] : 0;
      const paeth = () => {
        const p = left + up - upLeft;
        const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        return a <= b && a <= c ? left : b <= c ? up : upLeft;
      };
      const predicted = [0, left, up, (left + up) >> 1, filter === 4 ? paeth() : 0][filter];
      pixels[y * line + i] = (value + predicted) & 255;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let p = 0; p < width * height; p++) pixels.copy(rgb, p * 3, p * channels, p * channels + 3);
  return { width, height, rgb };
}

/** A PNG (a WebDriver screenshot) as a picture of three bytes a pixel. */
export function pictureOfPng(png) {
  return decodePng(png);
}

/** Where the page's top left corner lies on the screen: the window's place, below its menu bar. */
async function pageOnScreen(driver) {
  const window = await driver.manage().window().getRect();
  const inner = await driver.executeScript("return [innerWidth, innerHeight]");
  return { x: window.x + window.width - inner[0], y: window.y + window.height - inner[1], width: inner[0], height: inner[1] };
}

/** The page as the screen shows it. */
export async function pageOnScreenPicture(driver) {
  return crop(readScreen(), await pageOnScreen(driver));
}

/** The page as WebDriver renders it. */
export async function pageRendered(driver) {
  return decodePng(Buffer.from(await driver.takeScreenshot(), "base64"));
}

/** The share of the pixels of the box { x, y, width, height } (in page pixels) that differ between two pictures of the page. */
export function differingShare(a, b, box) {
  let differing = 0;
  for (let y = box.y; y < box.y + box.height; y++) {
    for (let x = box.x; x < box.x + box.width; x++) {
      const [i, j] = [(y * a.width + x) * 3, (y * b.width + x) * 3];
      if (Math.max(...[0, 1, 2].map((c) => Math.abs(a.rgb[i + c] - b.rgb[j + c]))) > 48) differing++;
    }
  }
  return differing / (box.width * box.height);
}

/** Writes a picture as a PNG file, making its folder. */
export function savePicture(file, picture) {
  mkdirSync(dirname(file), { recursive: true });
  writeFileSync(file, encodePng(picture));
}
