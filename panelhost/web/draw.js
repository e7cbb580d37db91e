// How the host draws a gauge, in the browser: the module's bitmaps composed
// element by element in drawing order on a canvas, from each element's
// displayed state, as the server's renderer (panelhost/render.cpp) draws
// them with the rules of panelhost/drawing_rules.h.
'use strict';

// host/records.h
const IMAGE_TRANSPARENT = 0x1, IMAGE_BRIGHT = 0x4, IMAGE_LUMINOUS = 0x4000,
  IMAGE_HIDDEN = 0x40000000;
const ELEMENT_STATIC_IMAGE = 0, ELEMENT_NEEDLE = 1, ELEMENT_TEXT_STRING = 2, ELEMENT_SLIDER = 3, ELEMENT_ICON = 4,
  ELEMENT_MOVING_IMAGE = 5, ELEMENT_SPRITE = 6;

// The drawing rules the records leave to the host: the constants and
// functions of panelhost/drawing_rules.h, which the server's renderer
// (panelhost/render.cpp, draw_element and draw_lit_element) draws with.
// ORDER: a change there is a change here.
const RULES = {
  TABLE_NEEDLE_DRAWN_POINTING: 90,      // right
  TABLELESS_NEEDLE_DRAWN_POINTING: 0,   // up
  NIGHT_LIGHT: 0.25,                    // what remains of an unlit element's colours at night
  LUMINOUS_TINT: [0xFF, 0xE0, 0xB0],    // the panel lights' colour
  MASK_ID_OFFSET: 1,                    // a moving image's or sprite's mask: the next bitmap id
};
// needle_picture_turn(): the clockwise turn the picture gets to point at angle.
const needlePictureTurn = (hasTable, angle) =>
  angle - (hasTable ? RULES.TABLE_NEEDLE_DRAWN_POINTING : RULES.TABLELESS_NEEDLE_DRAWN_POINTING);
// sprite_screen_turn(): a positive rotation turns the texture counter-clockwise.
const spriteScreenTurn = rotation => -rotation;
// moving_image_shift(): at 0 the image's top-left at the element, at 1 its far edge at the mask's.
const movingImageShift = (fraction, imageSize, maskSize) => -fraction * (imageSize - maskSize);
// text_font_size(): as large as fits the box both ways, the character count of digits across.
function textFontSize(boxWidth, boxHeight, charCount, digitWidth, lineHeight) {
  if (boxWidth <= 0 || boxHeight <= 0 || digitWidth <= 0 || lineHeight <= 0) return 0;
  return Math.min(boxHeight / lineHeight, boxWidth / (charCount || 1) / digitWidth);
}

// ORDER: element_values() and entry() in panelhost/serve.cpp. The stream's
// integers, per kind, and what one unit of each is worth.
const VALUES = {
  [ELEMENT_NEEDLE]: [0.1],              // angle, degrees clockwise from up
  [ELEMENT_ICON]: [1],                  // the bitmap id shown, -1 for none
  [ELEMENT_SLIDER]: [0.1, 0.1],         // shift, pixels
  [ELEMENT_MOVING_IMAGE]: [1e-4, 1e-4], // place in the range, 0..1
  [ELEMENT_SPRITE]: [0.1, 0.1, 0.1],    // shift, pixels; turn, degrees
};

const FONT_FACES = { Quartz: 'DSEG7 Classic', Arial: 'Liberation Sans', '': 'Liberation Sans' };

// ---------------------------------------------------------------------------
// Bitmaps: decoded once, with the variants the rules ask for made on first use

const bitmaps = {
  index: {},            // id -> [x, y, width, height] in the sheet
  sheet: null,          // every bitmap side by side, clear where pure black
  decoded: new Map(),   // id -> canvas of the bitmap, cut from the sheet on first use
  variants: new Map(),  // 'id/transparent/light' -> canvas
};

function canvasOf(w, h) {
  const c = document.createElement('canvas');
  c.width = Math.max(1, w), c.height = Math.max(1, h);
  return c;
}

async function loadBitmaps() {
  const response = await fetch('/api/bitmap-index');
  bitmaps.index = await response.json();
  const version = response.headers.get('ETag') || '';
  // Named by their content: the browser keeps them and asks no more.
  const sheet = await (await fetch('/api/bitmaps?v=' + encodeURIComponent(version))).blob();
  bitmaps.sheet = await createImageBitmap(sheet, { premultiplyAlpha: 'none' });
}

function hasBitmap(id) { return id in bitmaps.index; }

function decoded(id) {
  let c = bitmaps.decoded.get(id);
  if (c || !hasBitmap(id)) return c;
  const [x, y, w, h] = bitmaps.index[id];
  c = canvasOf(w, h);
  c.getContext('2d').drawImage(bitmaps.sheet, x, y, w, h, 0, 0, w, h);
  bitmaps.decoded.set(id, c);
  return c;
}

// A bitmap as it comes is clear where it is pure black: as a transparent
// picture, and as a mask (the alpha is what a mask keeps). The variants:
// opaque (over black), 'dark' (veiled at night), 'lit' (tinted by the panel
// lights), made on first use by compositing, not pixel by pixel.
function bitmap(id, transparent, light) {
  const source = decoded(id);
  if (!source) return null;
  if (light === 'mask' || (transparent && light === 'day')) return source;
  const key = id + '/' + (transparent ? 1 : 0) + '/' + light;
  let v = bitmaps.variants.get(key);
  if (v) return v;
  v = canvasOf(source.width, source.height);
  const c = v.getContext('2d');
  const w = v.width, h = v.height;
  if (!transparent) {
    c.fillStyle = '#000';
    c.fillRect(0, 0, w, h);
  }
  c.drawImage(source, 0, 0);
  if (light === 'dark') {
    c.globalCompositeOperation = 'source-atop';
    c.fillStyle = `rgba(0,0,0,${1 - RULES.NIGHT_LIGHT})`;
    c.fillRect(0, 0, w, h);
  } else if (light === 'lit') {
    const [r, g, b] = RULES.LUMINOUS_TINT;
    c.globalCompositeOperation = 'multiply';
    c.fillStyle = `rgb(${r},${g},${b})`;
    c.fillRect(0, 0, w, h);
    if (transparent) {
      // The fill reached the clear pixels too: keep the picture's own shape.
      c.globalCompositeOperation = 'destination-in';
      c.drawImage(source, 0, 0);
    }
  }
  bitmaps.variants.set(key, v);
  return v;
}

// ---------------------------------------------------------------------------
// Lighting

// 'day', 'dark' or 'lit': element_light() as the server applied it, by day or night.
function lightOf(flags, sim) {
  if (!sim.night || (flags & IMAGE_BRIGHT)) return 'day';
  if (flags & IMAGE_LUMINOUS) return 'lit';
  return 'dark';
}

function lightColour(css, light) {
  if (light === 'day') return css;
  const n = parseInt(css.slice(1), 16);
  let r = n >> 16 & 255, g = n >> 8 & 255, b = n & 255;
  if (light === 'dark') {
    r *= RULES.NIGHT_LIGHT, g *= RULES.NIGHT_LIGHT, b *= RULES.NIGHT_LIGHT;
  } else {
    const [tr, tg, tb] = RULES.LUMINOUS_TINT;
    r = r * tr / 255, g = g * tg / 255, b = b * tb / 255;
  }
  return `rgb(${r | 0},${g | 0},${b | 0})`;
}

function nightBackground(css, night) {
  if (!night) return css;
  const n = parseInt(css.slice(1), 16), k = RULES.NIGHT_LIGHT;  // render.cpp draw_window_background
  return `rgb(${(n >> 16 & 255) * k | 0},${(n >> 8 & 255) * k | 0},${(n & 255) * k | 0})`;
}

// ---------------------------------------------------------------------------
// Elements

// A scratch canvas per masked element, where its picture is cut by its mask.
const scratch = new WeakMap();
function scratchFor(info, w, h) {
  let c = scratch.get(info);
  if (!c || c.width !== w || c.height !== h) scratch.set(info, c = canvasOf(w, h));
  const x = c.getContext('2d');
  x.setTransform(1, 0, 0, 1, 0, 0);
  x.globalCompositeOperation = 'source-over';
  x.clearRect(0, 0, w, h);
  return c;
}

// The text's font: from the box and the most characters the record allows,
// not from the text shown, so digits keep their size.
let fonts = new WeakMap();
// A face that has loaded since: measure every text again.
function fontsChanged() { fonts = new WeakMap(); }
// The faces the module's texts name, loaded before the first drawing.
function loadFonts() {
  return Promise.all([...new Set(Object.values(FONT_FACES))].flatMap(face =>
    [document.fonts.load(`100px "${face}"`), document.fonts.load(`bold 100px "${face}"`)])).catch(() => {});
}

function textFont(ctx, info) {
  let font = fonts.get(info);
  if (font) return font;
  const face = FONT_FACES[info.font] || info.font;
  const weight = info.weight >= 600 ? 'bold ' : '';
  ctx.font = `${weight}100px "${face}", sans-serif`;
  const m = ctx.measureText('0');
  const size = textFontSize(info.box[0], info.box[1], info.chars, m.width / 100,
                            (m.fontBoundingBoxAscent + m.fontBoundingBoxDescent) / 100);
  font = { css: `${weight}${size}px "${face}", sans-serif`, ascent: m.fontBoundingBoxAscent * size / 100,
           descent: m.fontBoundingBoxDescent * size / 100 };
  fonts.set(info, font);
  return font;
}

function drawText(ctx, info, s, light) {
  const [w, h] = info.box;
  if (w <= 0 || h <= 0) return;
  const [fg, bg, hl] = info.colours;
  ctx.save();
  ctx.beginPath();
  ctx.rect(info.x, info.y, w, h);
  ctx.clip();
  if (!((info.flags & IMAGE_TRANSPARENT) && bg === '#000000')) {
    ctx.fillStyle = lightColour(bg, light);
    ctx.fillRect(info.x, info.y, w, h);
  }
  const text = s.text || '';
  if (text) {
    const font = textFont(ctx, info);
    ctx.font = font.css;
    ctx.textBaseline = 'alphabetic';
    const total = ctx.measureText(text).width;
    // Centred both ways on one line, as render.cpp's draw_text.
    const baseline = info.y + (h + font.ascent - font.descent) / 2;
    let pen = info.x + (w - total) / 2;
    const first = s.h0, last = s.h1;
    const parts = first >= 0 && last >= first
      ? [[text.slice(0, first), fg], [text.slice(first, last + 1), hl], [text.slice(last + 1), fg]]
      : [[text, fg]];
    for (const [part, colour] of parts) {
      if (!part) continue;
      ctx.fillStyle = lightColour(colour, light);
      ctx.fillText(part, pen, baseline);
      pen += ctx.measureText(part).width;
    }
  }
  ctx.restore();
}

// Draws the picture through the element's mask, placed at the element's
// position: it shows only where the mask is not pure black.
function throughMask(ctx, info, mask, paint) {
  const c = scratchFor(info, mask.width, mask.height);
  const x = c.getContext('2d');
  paint(x);
  x.setTransform(1, 0, 0, 1, 0, 0);
  x.globalCompositeOperation = 'destination-in';
  x.drawImage(mask, 0, 0);
  ctx.drawImage(c, info.x, info.y);
}

// One element as the host draws it (render.cpp draw_element). Every picture
// is filtered, as the panel host's renderer filters them.
function drawElement(ctx, info, s, sim) {
  if (s.flags & IMAGE_HIDDEN) return;
  const light = lightOf(s.flags, sim);
  if (info.kind === ELEMENT_TEXT_STRING) return drawText(ctx, info, s, light);
  const transparent = (info.flags & IMAGE_TRANSPARENT) !== 0;
  const id = info.kind === ELEMENT_ICON ? s.v[0] : info.res;
  if (id < 0) return;
  const image = bitmap(id, transparent, light);
  if (!image) return;
  // A moving image or a sprite without its mask is not drawn.
  let mask = null;
  if (info.kind === ELEMENT_MOVING_IMAGE || info.kind === ELEMENT_SPRITE) {
    mask = bitmap(info.res + RULES.MASK_ID_OFFSET, false, 'mask');
    if (!mask) return;
  }
  ctx.save();
  switch (info.kind) {
    case ELEMENT_STATIC_IMAGE:
    case ELEMENT_ICON:
      ctx.drawImage(image, info.x, info.y);
      break;
    case ELEMENT_SLIDER:
      ctx.drawImage(image, info.x + s.v[0], info.y + s.v[1]);
      break;
    case ELEMENT_NEEDLE:
      ctx.translate(info.x, info.y);
      ctx.rotate(needlePictureTurn(info.table, s.v[0]) * Math.PI / 180);
      ctx.drawImage(image, -info.px, -info.py);
      break;
    case ELEMENT_MOVING_IMAGE: {
      const [hasX, hasY] = info.axes;
      const dx = hasX ? movingImageShift(s.v[0], image.width, mask.width) : 0;
      const dy = hasY ? movingImageShift(s.v[1], image.height, mask.height) : 0;
      throughMask(ctx, info, mask, x => x.drawImage(image, dx, dy));
      break;
    }
    case ELEMENT_SPRITE: {
      // sprite_texture_transform(): the texture's centre, moved by the shift
      // in its own pixels, under the pivot; turned, then scaled, then shifted.
      const [sx, sy] = info.scale;
      throughMask(ctx, info, mask, x => {
        x.translate(info.px - info.x, info.py - info.y);
        x.rotate(spriteScreenTurn(s.v[2]) * Math.PI / 180);
        x.scale(sx, sy);
        x.drawImage(image, -(image.width / 2 + s.v[0]), -(image.height / 2 + s.v[1]));
      });
      break;
    }
  }
  ctx.restore();
}

// A whole gauge into its canvas: elements in drawing order, in the gauge's
// own pixels scaled to the canvas. Without its background bitmap, a plate
// with its name, as the server draws it.
function drawGauge(canvas, gauge, states, sim) {
  const ctx = canvas.getContext('2d');
  ctx.setTransform(canvas.width / gauge.pixel_w, 0, 0, canvas.height / gauge.pixel_h, 0, 0);
  ctx.clearRect(0, 0, gauge.pixel_w, gauge.pixel_h);
  const top = gauge.elements[0];
  if (!top || !hasBitmap(top.res)) {
    ctx.fillStyle = nightBackground('#404045', sim.night);
    ctx.fillRect(0, 0, gauge.pixel_w, gauge.pixel_h);
    ctx.fillStyle = '#ccc';
    ctx.font = Math.max(6, gauge.pixel_h / 8) + 'px "Liberation Sans", sans-serif';
    ctx.fillText(gauge.name, 4, gauge.pixel_h / 2);
  }
  for (let i = 0; i < gauge.elements.length; ++i)
    if (states[i]) drawElement(ctx, gauge.elements[i], states[i], sim);
}

window.korvanDraw = { loadBitmaps, loadFonts, fontsChanged, drawGauge, nightBackground, VALUES, ELEMENT_NEEDLE, ELEMENT_SPRITE,
                      ELEMENT_MOVING_IMAGE, ELEMENT_SLIDER, ELEMENT_ICON, ELEMENT_TEXT_STRING, IMAGE_HIDDEN };
