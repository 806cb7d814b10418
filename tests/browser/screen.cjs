// The moving snake as it reaches the screen: a headed browser (or the Linux
// build) on a virtual X display, the snake's row read off the screen
// every millisecond (screen_rows.py, XGetImage), and the distinct pictures
// of the snake counted against the cells it moved. Shared by the frames
// test (frames.cjs) and the bench (bench/web-screen.cjs).
//
// A game's snake starts as cells 50..59 of row 40 and, once steered right,
// runs one cell a frame until it meets the wall at 108: the pictures of one
// game have their tail at 50, 51, ..., 98, 49 in all, and the next game
// starts over at 50. So the tail's cell names the picture, and between two
// pictures seen the snake moved (tail difference mod 49) cells.
"use strict";
const { spawn, spawnSync } = require("child_process");
const path = require("path");
const { StartWebKit } = require("./webdriver.cjs");
const { CellCentre } = require("./page.cjs");

const sampler = path.join(__dirname, "screen_rows.py");
const kFirstTail = 50;
const kPictures = 49;

// The whole X screen as { width, height, rgb }.
function GrabScreen() {
  const made = spawnSync("python3", [sampler, "grab"], { maxBuffer: 64 << 20 });
  if (made.status !== 0) throw new Error("screen_rows.py grab failed: " + made.stderr);
  const end = made.stdout.indexOf(10);
  const [width, height] = made.stdout.subarray(0, end).toString().split(" ").map(Number);
  return { width, height, rgb: made.stdout.subarray(end + 1) };
}

// Where the black game area of the page (at least 640x480, framed by the
// page's lighter background) lies on the screen: its top-left pixel, or
// null. The canvas lies in it at the offset the page reports.
function FindGameArea(screen) {
  const { width, height, rgb } = screen;
  const Black = (x, y) => {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const i = (y * width + x) * 3;
    return rgb[i] === 0 && rgb[i + 1] === 0 && rgb[i + 2] === 0;
  };
  for (let y = 1; y + 480 <= height; ++y)
    for (let x = 1; x + 640 <= width; ++x) {
      if (!Black(x, y) || Black(x - 1, y) || Black(x, y - 1)) continue;
      if (!Black(x + 639, y) || !Black(x, y + 479) || !Black(x + 639, y + 479) || !Black(x + 320, y)) continue;
      return { left: x, top: y };
    }
  return null;
}

// Reads the snake's row of a 640x480 frame at (left, top) for `seconds`.
// Resolves to the lines screen_rows.py printed.
function SampleRow(left, top, seconds) {
  const [, row] = CellCentre(54, 40);
  return new Promise((resolve, reject) => {
    const child = spawn("python3", [sampler, "row", String(left), String(top + row), "640", String(seconds)]);
    let out = "", err = "";
    child.stdout.on("data", (data) => { out += data; });
    child.stderr.on("data", (data) => { err += data; });
    child.on("close", (status) => (status === 0 ? resolve(out.split("\n").filter(Boolean)) : reject(new Error("screen_rows.py: " + err))));
  });
}

// The snake's tail cell in a sampled row, or null when the row shows no
// snake of a running game (10 cells; 9 when the head is in the cell the
// right wall's side hides).
function TailOf(runs) {
  const spans = runs ? runs.split(",").map((span) => span.split("-").map(Number)) : [];
  const white = [];
  for (let x = 2; x <= 106; ++x) {
    const [column] = CellCentre(x, 40);
    if (spans.some(([a, b]) => column >= a && column <= b)) white.push(x);
  }
  if (white.length === 0) return null;
  const tail = white[0], length = white.length;
  if (white[length - 1] - tail + 1 !== length) return null;
  if (length === 10 || (length === 9 && tail === 98)) return tail;
  return null;
}

// From the sampled lines: { shown, moved, share, samples }: the distinct
// pictures of the snake seen, and the cells it moved from the first to the
// last of them.
function CountPictures(lines) {
  let shown = 0, moved = 0, last = null, samples = 0;
  for (const line of lines) {
    if (line.startsWith("samples ")) {
      samples = Number(line.split(" ")[1]);
      continue;
    }
    const space = line.indexOf(" ");
    const tail = TailOf(line.slice(space + 1));
    if (tail === null || tail === last) continue;
    if (last === null) {
      moved = 1;
    } else {
      moved += (((tail - last) % kPictures) + kPictures) % kPictures;
    }
    ++shown;
    last = tail;
  }
  return { shown, moved, share: moved ? shown / moved : 0, samples };
}

module.exports = { GrabScreen, FindGameArea, SampleRow, TailOf, CountPictures, kFirstTail };

// ---------------------------------------------------------------- engines
// Each opens the page headed on $DISPLAY at 1280x720, answers the start-up
// question No, and gives { Swaps() (the page's swap times), Steer() (one
// press of the right arrow), Close() }.
const fs = require("fs");
const os = require("os");
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const SwapsInPage = () => (typeof Module === "object" && Module.quellorWeb ? Module.quellorWeb.swaps.slice() : []);
// Swaps whose turn ended before an animation frame came (web_time.cpp).
const UnframedInPage = () => (typeof Module === "object" && Module.quellorWeb ? Module.quellorWeb.unframedSwaps || 0 : 0);
// The shown canvas's offset in the game area, in CSS pixels (the device
// pixel ratio is 1 on the virtual display).
const CanvasOffset = () => {
  const canvas = document.querySelector("#game canvas:not([hidden])"), area = document.getElementById("game");
  if (!canvas || !area) return null;
  const c = canvas.getBoundingClientRect(), a = area.getBoundingClientRect();
  return { left: Math.round(c.left - a.left), top: Math.round(c.top - a.top) };
};

async function OpenWithPuppeteer(url, options) {
  const puppeteer = require("puppeteer-core");
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quellor-headed-"));
  const browser = await puppeteer.launch({ headless: false, defaultViewport: null, userDataDir: profile, ...options });
  const page = (await browser.pages())[0] || (await browser.newPage());
  page.on("dialog", (dialog) => dialog.dismiss().catch(() => {}));
  await page.goto(url, { waitUntil: "load" });
  return {
    Swaps: () => page.evaluate(SwapsInPage),
    Offset: () => page.evaluate(CanvasOffset),
    Unframed: () => page.evaluate(UnframedInPage),
    async Steer() {
      await page.keyboard.down("ArrowRight");
      await sleep(150);
      await page.keyboard.up("ArrowRight");
    },
    async Close() {
      await browser.close().catch(() => {});
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    },
  };
}

const engines = {
  // Chromium as it runs on a machine without a GPU, such as these: it
  // composites the page in software and, once allowed to
  // (--enable-unsafe-swiftshader), draws WebGL with SwiftShader. Forcing
  // ANGLE onto SwiftShader for everything (--use-angle=swiftshader, as the
  // headless tests do) would also composite the whole window through the
  // emulated GPU, a cost no player's browser pays (a real GPU composites for
  // next to nothing), and with one other processor busy that alone lost up
  // to a fifth of the pictures.
  chromium: (url) => OpenWithPuppeteer(url, {
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--disable-gpu-sandbox",
           "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
           "--window-position=0,0", "--window-size=1280,720"],
  }),
  firefox: (url) => OpenWithPuppeteer(url, {
    browser: "firefox",
    executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr",
    args: ["--width=1280", "--height=720"],
    extraPrefsFirefox: { "webgl.force-enabled": true, "datareporting.policy.dataSubmissionEnabled": false },
  }),
  // WebKitGTK's MiniBrowser under its WebDriver, over plain WebDriver HTTP.
  async webkit(url) {
    const webkit = await StartWebKit(["--automation", "--geometry=1280x720+0+0"]);
    const { Send, at } = webkit;
    // The page's question is a dialog, which holds up the navigation's
    // answer: it is dismissed (No) as soon as it shows, by a watch that
    // sends no script (WebKit holds a script that reaches the page as the
    // question opens until the question is answered).
    Send("POST", at + "/url", { url }).catch(() => {});
    const Script = (fn) => Send("POST", at + "/execute/sync", { script: `return (${fn})();`, args: [] });
    let running = false;
    const answering = (async () => {
      for (let i = 0; i < 1200 && !running; ++i) {
        await sleep(50);
        if (await Send("POST", at + "/alert/dismiss", {}).then(() => true, () => false)) return;
      }
    })();
    for (let i = 0; i < 1200 && !running; ++i) {
      await sleep(50);
      running = ((await Script(SwapsInPage).catch(() => null)) || []).length > 0;
    }
    running = true;
    await answering;
    return {
      Swaps: async () => (await Script(SwapsInPage)) || [],
      Offset: () => Script(CanvasOffset),
      Unframed: () => Script(UnframedInPage),
      async Steer() {
        await Send("POST", at + "/actions", { actions: [{ type: "key", id: "keys", actions: [
          { type: "keyDown", value: "\uE014" }, { type: "pause", duration: 150 }, { type: "keyUp", value: "\uE014" }] }] });
      },
      Close: () => webkit.Close(),
    };
  },
};

// The share of the snake's pictures a headed `engine` puts on the screen
// over `seconds`: { shown, moved, share, samples, swapMedian (ms, the page's
// own swap intervals over the same time), swaps, unframed (of those swaps,
// the ones whose animation frame did not come in time) }.
async function MeasureEngine(engine, url, seconds) {
  const game = await engines[engine](url);
  try {
    const Until = async (what, test, ms) => {
      const end = Date.now() + ms;
      while (!(await test())) {
        if (Date.now() > end) throw new Error(`${engine}: waited in vain for ${what}`);
        await sleep(100);
      }
    };
    await Until("the game to run", async () => (await game.Swaps()).length > 10, 60000);
    await game.Steer();
    await sleep(500);
    const area = FindGameArea(GrabScreen()), offset = await game.Offset();
    if (!area || !offset) throw new Error(`${engine}: no game area on the screen`);
    const canvas = { left: area.left + offset.left, top: area.top + offset.top };
    const from = (await game.Swaps()).length, unframedBefore = await game.Unframed();
    // A game that ran into the wall stands until the next press: the right
    // arrow is pressed every half second (it never turns the snake).
    let sampling = true;
    const steering = (async () => {
      while (sampling) {
        await game.Steer();
        await sleep(350);
      }
    })();
    const lines = await SampleRow(canvas.left, canvas.top, seconds).finally(() => { sampling = false; });
    await steering;
    const swaps = (await game.Swaps()).slice(from), unframed = (await game.Unframed()) - unframedBefore;
    const intervals = [];
    for (let i = 1; i < swaps.length; ++i) intervals.push(swaps[i] - swaps[i - 1]);
    intervals.sort((a, b) => a - b);
    return { ...CountPictures(lines), swapMedian: intervals.length ? intervals[Math.floor(intervals.length / 2)] : 0,
             swaps: swaps.length, unframed };
  } finally {
    await game.Close();
  }
}

module.exports.engines = engines;
module.exports.MeasureEngine = MeasureEngine;
