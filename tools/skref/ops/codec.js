// Decoding: image files read by skia's codecs.
'use strict';
const fs = require('fs');

function enumName(table, value) {
  for (const [name, v] of Object.entries(table)) if (v && v.value === value.value) return name;
  return String(value.value);
}

module.exports = {
  // {"file": path, "alphaType": "premul" (default) | "unpremul"}
  //   -> {"width", "height", "colorType", "alphaType", "pixels": base64 RGBA 8888 of that alpha type, in
  //       the file's own colour space} or {"error"} when skia does not decode the file.
  decode: (ck, query) => {
    const bytes = fs.readFileSync(query.file);
    const img = ck.MakeImageFromEncoded(bytes);
    if (!img) return { error: 'not decoded' };
    try {
      const info = img.getImageInfo();
      const alphaType = query.alphaType === 'unpremul' ? ck.AlphaType.Unpremul : ck.AlphaType.Premul;
      const pixels = img.readPixels(0, 0, {
        width: info.width, height: info.height, colorType: ck.ColorType.RGBA_8888, alphaType,
        colorSpace: img.getColorSpace(),
      });
      if (!pixels) return { error: 'cannot read pixels' };
      return {
        width: info.width,
        height: info.height,
        colorType: enumName(ck.ColorType, info.colorType),
        alphaType: enumName(ck.AlphaType, info.alphaType),
        pixels: Buffer.from(pixels).toString('base64'),
      };
    } finally {
      img.delete();
    }
  },
};
