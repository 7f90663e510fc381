// Where page.js takes a picture's pixels from, and how it filters them. Most pictures are drawn
// at about half their atlas size; the canvas's "medium" smoothing would then sample the
// atlas's mipmaps, which a software canvas rebuilds for the whole atlas (4 million pixels)
// frame after frame: that rebuild was the larger part of a frame's cost on an old tablet.
// Instead a picture drawn at less than half size comes from a copy of the atlas halved once
// or more (made once, as the mipmaps are made: each pixel the mean of four), drawn with plain
// bilinear smoothing; a picture at half size or more comes from the atlas itself, the same
// way. A picture drawn at its size or larger, and a tinted one, keep "medium" smoothing: no
// mipmaps are needed there.
"use strict";

window.shopalongPictureSource = function () {
  var MOST_HALVINGS = 3;
  var atlas = null;
  var halved = []; // halved[n]: the atlas halved n + 1 times, made when first needed
  var tinted = new Map(); // "x,y,w,h,rgb" -> canvas with the picture multiplied by the colour
  var chosen = { image: null, x: 0, y: 0, w: 0, h: 0, quality: "medium" }; // reused each draw

  function css(rgb) {
    return "rgb(" + (rgb >>> 16) + "," + ((rgb >>> 8) & 255) + "," + (rgb & 255) + ")";
  }
  function tintedPicture(ax, ay, aw, ah, rgb) {
    var key = ax + "," + ay + "," + aw + "," + ah + "," + rgb;
    var c = tinted.get(key);
    if (c) return c;
    if (tinted.size > 256) tinted.clear();
    c = document.createElement("canvas");
    c.width = aw;
    c.height = ah;
    var t = c.getContext("2d");
    t.drawImage(atlas, ax, ay, aw, ah, 0, 0, aw, ah);
    t.globalCompositeOperation = "multiply";
    t.fillStyle = css(rgb);
    t.fillRect(0, 0, aw, ah);
    t.globalCompositeOperation = "destination-in";
    t.drawImage(atlas, ax, ay, aw, ah, 0, 0, aw, ah);
    tinted.set(key, c);
    return c;
  }
  // Bilinear sampling at exactly half size in each direction reads each pixel's four sources
  // at their shared corner: their mean.
  function halvedAtlas(times) {
    while (halved.length < times) {
      var from = halved.length ? halved[halved.length - 1] : atlas;
      var c = document.createElement("canvas");
      c.width = Math.max(1, Math.ceil(from.width / 2));
      c.height = Math.max(1, Math.ceil(from.height / 2));
      var g = c.getContext("2d");
      g.imageSmoothingEnabled = true;
      g.imageSmoothingQuality = "low";
      g.drawImage(from, 0, 0, from.width / 2, from.height / 2);
      halved.push(c);
    }
    return halved[times - 1];
  }

  return {
    // The atlas changed (its first part, then the whole): what was made from it goes.
    use: function (image) {
      atlas = image;
      halved = [];
      tinted.clear();
    },
    // Atlas rectangle ax, ay, aw, ah drawn at `ratio` canvas pixels per atlas pixel, tinted by
    // rgb (0xffffff: untinted): the image, its rectangle and the smoothing to draw it with.
    choose: function (ax, ay, aw, ah, ratio, rgb) {
      if (rgb !== 0xffffff || ratio >= 1 || ratio <= 0) {
        chosen.image = rgb !== 0xffffff ? tintedPicture(ax, ay, aw, ah, rgb) : atlas;
        chosen.x = rgb !== 0xffffff ? 0 : ax;
        chosen.y = rgb !== 0xffffff ? 0 : ay;
        chosen.w = aw;
        chosen.h = ah;
        chosen.quality = "medium";
        return chosen;
      }
      var times = ratio >= 0.5 ? 0 : Math.min(MOST_HALVINGS, Math.floor(-Math.log2(ratio)));
      var scale = 1 / (1 << times);
      chosen.image = times ? halvedAtlas(times) : atlas;
      chosen.x = ax * scale;
      chosen.y = ay * scale;
      chosen.w = aw * scale;
      chosen.h = ah * scale;
      chosen.quality = "low";
      return chosen;
    }
  };
};
