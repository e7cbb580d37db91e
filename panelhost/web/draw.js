// How the host draws a gauge, in the browser: the module's bitmaps composed
// element by element in drawing order on a canvas, from each element's
// displayed state. The same rules as the server's renderer,
// panelhost/render.cpp (draw_element and draw_gauge): a change to one is a
// change to the other.
'use strict';

// host/records.h
const IMAGE_TRANSPARENT = 0x1, IMAGE_BRIGHT = 0x4, IMAGE_BILINEAR = 0x80, IMAGE_LUMINOUS = 0x4000,
  IMAGE_HIDDEN = 0x40000000;
const ELEMENT_STATIC_IMAGE = 0, ELEMENT_NEEDLE = 1, ELEMENT_TEXT_STRING = 2, ELEMENT_SLIDER = 3, ELEMENT_ICON = 4,
  ELEMENT_MOVING_IMAGE = 5, ELEMENT_SPRITE = 6;

// The drawing rules the records leave to the host (render.cpp keeps the same).
const RULES = {
  stripCells: 11,             // a moving image without a mask: a strip of this many windows (render.h STRIP_CELLS)
  nightVeil: 0.75,            // at night an unlit element keeps a quarter of its light
  nightBackground: 0.3,       // and the panel's background a little more
  luminousTint: [255, 226, 178],  // the panel lights' colour on a luminous element
  textFill: 0.94,             // the widest text fills this much of its box
  textHeight: { 'DSEG7 Classic': 0.72, default: 0.8 },  // the font's height in the box's
  spriteShiftUp: false,       // a positive vertical sprite shift moves the texture down
};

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
  index: {},       // id -> [offset, length, width, height]
  decoded: new Map(),  // id -> canvas of the bitmap as it is
  variants: new Map(), // 'id/transparent/light' -> canvas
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
  const bundle = await (await fetch('/api/bitmaps?v=' + encodeURIComponent(version))).blob();
  await Promise.all(Object.entries(bitmaps.index).map(async ([id, [offset, length]]) => {
    const image = await createImageBitmap(bundle.slice(offset, offset + length, 'image/png'));
    const c = canvasOf(image.width, image.height);
    c.getContext('2d').drawImage(image, 0, 0);
    image.close();
    bitmaps.decoded.set(Number(id), c);
  }));
}

function hasBitmap(id) { return bitmaps.decoded.has(id); }

// light: 'day', 'dark' (veiled at night), 'lit' (tinted by the panel lights),
// 'mask' (opaque where the bitmap is not pure black).
function bitmap(id, transparent, light) {
  const key = id + '/' + (transparent ? 1 : 0) + '/' + light;
  let v = bitmaps.variants.get(key);
  if (v) return v;
  const source = bitmaps.decoded.get(id);
  if (!source) return null;
  if (!transparent && light === 'day') {
    v = source;
  } else {
    v = canvasOf(source.width, source.height);
    const c = v.getContext('2d');
    c.drawImage(source, 0, 0);
    const pixels = c.getImageData(0, 0, v.width, v.height);
    const d = pixels.data;
    const keep = 1 - RULES.nightVeil, [tr, tg, tb] = RULES.luminousTint;
    for (let i = 0; i < d.length; i += 4) {
      const black = d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 0;
      if (light === 'mask') {
        d[i + 3] = black ? 0 : 255;
        continue;
      }
      if (transparent && black) { d[i + 3] = 0; continue; }
      if (light === 'dark') {
        d[i] *= keep, d[i + 1] *= keep, d[i + 2] *= keep;
      } else if (light === 'lit') {
        d[i] = d[i] * tr / 255, d[i + 1] = d[i + 1] * tg / 255, d[i + 2] = d[i + 2] * tb / 255;
      }
    }
    c.putImageData(pixels, 0, 0);
  }
  bitmaps.variants.set(key, v);
  return v;
}

// ---------------------------------------------------------------------------
// Lighting

// 'day', 'dark' or 'lit' for an element with these run-time flags.
function lightOf(flags, sim) {
  if (!sim.night || (flags & IMAGE_BRIGHT)) return 'day';
  if ((flags & IMAGE_LUMINOUS) && sim.lights) return 'lit';
  return 'dark';
}

function lightColour(css, light) {
  if (light === 'day') return css;
  const n = parseInt(css.slice(1), 16);
  let r = n >> 16 & 255, g = n >> 8 & 255, b = n & 255;
  if (light === 'dark') {
    const keep = 1 - RULES.nightVeil;
    r *= keep, g *= keep, b *= keep;
  } else {
    r = r * RULES.luminousTint[0] / 255, g = g * RULES.luminousTint[1] / 255, b = b * RULES.luminousTint[2] / 255;
  }
  return `rgb(${r | 0},${g | 0},${b | 0})`;
}

function nightBackground(css, night) {
  if (!night) return css;
  const n = parseInt(css.slice(1), 16), k = RULES.nightBackground;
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

// Turns in whole degrees and shifts in whole pixels, unless filtered.
function steps(info, v) { return info.flags & IMAGE_BILINEAR ? v : Math.round(v); }

// The text's font: its height follows from the box and the most characters
// the record allows, not from the text shown, so digits keep their size.
const fontSizes = new WeakMap();
function textFont(ctx, info) {
  let font = fontSizes.get(info);
  if (font) return font;
  const face = FONT_FACES[info.font] || info.font;
  const [w, h] = info.box;
  const weight = info.weight >= 600 ? 'bold ' : '';
  let size = h * (RULES.textHeight[face] || RULES.textHeight.default);
  ctx.font = `${weight}100px "${face}", sans-serif`;
  const widest = ctx.measureText('0'.repeat(Math.max(1, info.chars))).width / 100;
  if (widest * size > w * RULES.textFill) size = w * RULES.textFill / widest;
  font = `${weight}${size}px "${face}", sans-serif`;
  // The web font may still be loading: measure again once it is there.
  if (document.fonts.check(`100px "${face}"`)) fontSizes.set(info, font);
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
    ctx.font = textFont(ctx, info);
    ctx.textBaseline = 'middle';
    const total = ctx.measureText(text).width;
    let pen = info.x + (w - total) / 2;
    const first = s.h0, last = s.h1;
    const parts = first >= 0 && last >= first
      ? [[text.slice(0, first), fg], [text.slice(first, last + 1), hl], [text.slice(last + 1), fg]]
      : [[text, fg]];
    for (const [part, colour] of parts) {
      if (!part) continue;
      ctx.fillStyle = lightColour(colour, light);
      ctx.fillText(part, pen, info.y + h / 2);
      pen += ctx.measureText(part).width;
    }
  }
  ctx.restore();
}

// Draws the picture through the element's mask (bitmap id + 1, placed at the
// element's position): it shows only where the mask is not pure black.
function throughMask(ctx, info, mask, w, h, paint) {
  const c = scratchFor(info, w, h);
  const x = c.getContext('2d');
  x.imageSmoothingEnabled = (info.flags & IMAGE_BILINEAR) !== 0;
  paint(x);
  if (mask) {
    x.setTransform(1, 0, 0, 1, 0, 0);
    x.globalCompositeOperation = 'destination-in';
    x.drawImage(mask, 0, 0);
  }
  ctx.drawImage(c, info.x, info.y);
}

function drawElement(ctx, info, s, sim) {
  if (s.flags & IMAGE_HIDDEN) return;
  const light = lightOf(s.flags, sim);
  if (info.kind === ELEMENT_TEXT_STRING) return drawText(ctx, info, s, light);
  const transparent = (info.flags & IMAGE_TRANSPARENT) !== 0;
  const id = info.kind === ELEMENT_ICON ? s.v[0] : info.res;
  if (id < 0) return;
  const image = bitmap(id, transparent, light);
  if (!image) return;
  ctx.save();
  ctx.imageSmoothingEnabled = (info.flags & IMAGE_BILINEAR) !== 0 || info.kind === ELEMENT_NEEDLE;
  switch (info.kind) {
    case ELEMENT_STATIC_IMAGE:
    case ELEMENT_ICON:
      ctx.drawImage(image, info.x, info.y);
      break;
    case ELEMENT_SLIDER:
      ctx.drawImage(image, info.x + steps(info, s.v[0]), info.y + steps(info, s.v[1]));
      break;
    case ELEMENT_NEEDLE: {
      // With a calibration table the picture points right and turns to the
      // direction of the calibration point; without one it points up and
      // turns clockwise by the value in degrees.
      const angle = steps(info, s.v[0]) - (info.table ? 90 : 0);
      ctx.translate(info.x, info.y);
      ctx.rotate(angle * Math.PI / 180);
      ctx.drawImage(image, -info.px, -info.py);
      break;
    }
    case ELEMENT_MOVING_IMAGE: {
      const mask = hasBitmap(info.res + 1) ? bitmap(info.res + 1, false, 'mask') : null;
      const [hasX, hasY] = info.axes;
      const w = mask ? mask.width : hasX ? image.width / RULES.stripCells : image.width;
      const h = mask ? mask.height : hasY ? image.height / RULES.stripCells : image.height;
      const dx = hasX ? steps(info, s.v[0] * (image.width - w)) : 0;
      const dy = hasY ? steps(info, s.v[1] * (image.height - h)) : 0;
      throughMask(ctx, info, mask, Math.ceil(w), Math.ceil(h), x => x.drawImage(image, -dx, -dy));
      break;
    }
    case ELEMENT_SPRITE: {
      // The texture's centre under the pivot; turned (counter-clockwise for a
      // positive value), then scaled, then shifted.
      const mask = hasBitmap(info.res + 1) ? bitmap(info.res + 1, false, 'mask') : null;
      const w = mask ? mask.width : 2 * info.px, h = mask ? mask.height : 2 * info.py;
      const [sx, sy] = info.scale;
      const dx = steps(info, s.v[0]), dy = steps(info, s.v[1]) * (RULES.spriteShiftUp ? -1 : 1);
      const turn = -steps(info, s.v[2]) * Math.PI / 180;
      throughMask(ctx, info, mask, w, h, x => {
        x.translate(info.px + dx, info.py + dy);
        x.scale(sx, sy);
        x.rotate(turn);
        x.drawImage(image, -image.width / 2, -image.height / 2);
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

window.korvanDraw = { loadBitmaps, drawGauge, nightBackground, VALUES, ELEMENT_NEEDLE, ELEMENT_SPRITE,
                      ELEMENT_MOVING_IMAGE, ELEMENT_SLIDER, ELEMENT_ICON, ELEMENT_TEXT_STRING, IMAGE_HIDDEN };
