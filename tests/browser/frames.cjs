// What the browser build's frames put on the screen.
//
//   node frames.cjs SCENARIO DIR [--engine ENGINE] [--shots DIR]
//
// DIR is the build's page (build/web); ENGINE chromium (the default),
// firefox or webkit (engines.cjs). Scenarios:
//   instanced  a standing snake of 2,000 cells (standing.html), drawn once
//              with ANGLE_instanced_arrays and once in a browser that lacks
//              it: the same pixels, every snake cell white, and each way
//              really taken (instanced draws in the one, none in the other)
//   shown      the game in the headed engine on the X display ($DISPLAY,
//              1280x720), one other processor kept busy (yes > /dev/null)
//              as a player's other programs would: at least 90 % of the
//              snake's pictures reach the screen (80 % in WebKitGTK, see
//              kShownFloor), and the page's median swap interval stays
//              within 40 to 42 ms, in one of two looks of 10 s
// Exits 0 when every check holds, 1 with the reason otherwise.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawn } = require("child_process");
const {
  Launch, OpenGame, Until, Look, Picture, WhiteCells, CellCentre, UnderScore, RunScenario, Exit,
} = require("./page.cjs");
const { MeasureEngine } = require("./screen.cjs");

const [scenario, dir] = process.argv.slice(2);
const option = (name) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : undefined;
};
const engine = option("--engine") || "chromium";
const shots = option("--shots") || fs.mkdtempSync(path.join(os.tmpdir(), "quellor-frames-"));
fs.mkdirSync(shots, { recursive: true });

// The share of the pictures a look must see. WebKitGTK composites on the
// processor (Mesa's llvmpipe), as it does for a player without a GPU, and
// with one of two processors busy and the page's thread spinning through
// its busy-wait, llvmpipe gets too little of the other: on a machine busy
// with its neighbours its looks ranged from 84 to 100 %. Without its wait
// for the animation frame after a swap the page lost about half of the
// pictures in Firefox, and in Chromium with a processor busy; WebKitGTK
// lost none either way, so its floor has only to catch a page that loses
// pictures outright.
const kShownFloor = { chromium: 0.9, firefox: 0.9, webkit: 0.8 };

function Check(condition, what) {
  if (!condition) throw new Error(what);
}

// Runs before the page's scripts: counts the draws WebGL is asked for and,
// with `hide`, makes the browser one without ANGLE_instanced_arrays.
function CountDraws(hide) {
  window.quellorDraws = { plain: 0, instanced: 0 };
  const context = WebGLRenderingContext.prototype;
  const drawArrays = context.drawArrays;
  context.drawArrays = function (...args) {
    ++window.quellorDraws.plain;
    return drawArrays.apply(this, args);
  };
  const getExtension = context.getExtension;
  context.getExtension = function (name) {
    if (name === "ANGLE_instanced_arrays") {
      if (hide) return null;
      const extension = getExtension.call(this, name);
      if (extension && !extension.quellorCounted) {
        const draw = extension.drawArraysInstancedANGLE;
        extension.drawArraysInstancedANGLE = function (...args) {
          ++window.quellorDraws.instanced;
          return draw.apply(this, args);
        };
        extension.quellorCounted = true;
      }
      return extension;
    }
    return getExtension.call(this, name);
  };
  const supported = context.getSupportedExtensions;
  context.getSupportedExtensions = function () {
    const names = supported.call(this) || [];
    return hide ? names.filter((name) => name !== "ANGLE_instanced_arrays") : names;
  };
}

// The standing snake's cells, as standing_game.cpp lays them out.
function StandingCells(length) {
  const cells = [];
  for (let i = 0; i < length; ++i) {
    const row = Math.floor(i / 107), column = i % 107;
    cells.push([row % 2 === 0 ? 1 + column : 107 - column, 1 + row]);
  }
  return cells;
}

// The standing game's picture after some frames, and the draws of one frame.
async function StandingPicture(browser, server, cells, hide, name) {
  const page = await OpenGame(browser, server.url + "standing.html?cells=" + cells, [false],
                              { width: 1280, height: 720 }, `(${CountDraws})(${hide})`);
  const swaps = () => Look(page, () => (typeof Module === "object" && Module.quellorWeb ? Module.quellorWeb.swaps.length : 0));
  await Until("the standing game to run", async () => (await swaps()) > 10, 60000);
  const box = await Look(page, () => {
    const r = document.querySelector("#game canvas:not([hidden])").getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  Check(box.width === 640 && box.height === 480, `the canvas is ${box.width}x${box.height}`);
  // The draws of a few whole frames, counted between two swaps.
  const draws = await Look(page, () => new Promise((done) => {
    const start = Module.quellorWeb.swaps.length;
    let from = null;
    const Poll = () => {
      const now = Module.quellorWeb.swaps.length;
      if (from === null && now > start) from = { swaps: now, ...window.quellorDraws };
      if (from !== null && now >= from.swaps + 5) {
        const frames = now - from.swaps;
        done({ plain: (window.quellorDraws.plain - from.plain) / frames, instanced: (window.quellorDraws.instanced - from.instanced) / frames });
        return;
      }
      setTimeout(Poll, 5);
    };
    Poll();
  }));
  const picture = await Picture(page, box);
  fs.writeFileSync(path.join(shots, name + ".png"), await page.screenshot({ clip: box }));
  await page.close();
  return { picture, draws };
}

const scenarios = {
  async instanced(browser, server) {
    const length = 2000;
    const instanced = await StandingPicture(browser, server, length, false, "instanced");
    const plain = await StandingPicture(browser, server, length, true, "without-instancing");
    console.log(`draws a frame: ${instanced.draws.plain.toFixed(1)} plain + ${instanced.draws.instanced.toFixed(1)} ` +
                `instanced with the extension, ${plain.draws.plain.toFixed(1)} plain + ${plain.draws.instanced.toFixed(1)} without`);
    Check(instanced.draws.instanced >= 1, "no instanced draw where the browser offers ANGLE_instanced_arrays");
    Check(instanced.draws.plain + instanced.draws.instanced < 600, `${instanced.draws.plain} plain draws a frame with instancing`);
    Check(plain.draws.instanced === 0, "instanced draws in a browser without the extension");
    Check(plain.draws.plain >= length, `only ${plain.draws.plain} draws a frame without instancing, for ${length} cells`);
    // Every snake cell is there (the walls' neighbours aside, see WhiteCells).
    const white = WhiteCells(instanced.picture);
    const missing = StandingCells(length).filter(([x, y]) => {
      const [column, row] = CellCentre(x, y);
      return x >= 2 && x < 107 && y >= 2 && y < 79 && !UnderScore(column, row) && !white.has(x + "," + y);
    });
    Check(missing.length === 0, `${missing.length} snake cells are not white, e.g. ${missing.slice(0, 3).join(" ")}`);
    let differing = 0;
    const a = instanced.picture.rgba, b = plain.picture.rgba;
    for (let i = 0; i < a.length; i += 4)
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++differing;
    Check(differing === 0, `${differing} pixels differ between the instanced and the plain drawing`);
  },

  async shown(browser, server) {
    Check(process.env.DISPLAY, "no X display (run under tools/with-xvfb.sh --screen 1280x720x24)");
    // A second look when the first falls short: a moment's stall of the
    // machine costs one look, a page that loses pictures fails both.
    let failure = "";
    for (let look = 1; look <= 2; ++look) {
      const busy = spawn("sh", ["-c", "exec yes > /dev/null"], { stdio: "ignore" });
      let result;
      try {
        result = await MeasureEngine(engine, server.url, 10);
      } finally {
        busy.kill();
      }
      console.log(`look ${look}: pictures on the screen: ${result.shown} of ${result.moved} cells moved ` +
                  `(${(100 * result.share).toFixed(1)} %, ${result.samples} samples); median swap interval ` +
                  `${result.swapMedian.toFixed(1)} ms; ${result.unframed} of ${result.swaps} swaps had no animation frame`);
      if (result.moved < 100) failure = `the snake moved only ${result.moved} cells in 10 s`;
      else if (result.share < kShownFloor[engine]) failure = `only ${result.shown} of ${result.moved} pictures reached the screen`;
      else if (result.swapMedian < 40 || result.swapMedian > 42) failure = `median swap interval ${result.swapMedian} ms`;
      else return;
    }
    throw new Error(failure);
  },
};

Exit(RunScenario({
  scenarios, scenario, dir, shots,
  usage: "usage: node frames.cjs " + Object.keys(scenarios).join("|") + " DIR [--shots DIR] [--engine ENGINE]",
  launch: scenario === "shown" ? null : () => Launch(engine),  // "shown" starts its own, headed
}));
