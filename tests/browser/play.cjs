// The browser build's page played in headless Chromium as a player would:
// the start-up question answered, the board looked at, the snake steered
// with held arrow keys, F1 and Escape pressed, the tab hidden.
//
//   node play.cjs SCENARIO DIR [--engine ENGINE] [--render-frames TOOL] [--shots DIR]
//
// DIR is the build's page (build/web); ENGINE chromium (headless, the
// default), firefox or webkit (headed on $DISPLAY, engines.cjs). Scenarios:
//   windowed    No at the start: a 640x480 canvas, focused; the first
//               frame's cells, and the frame against the Linux build's
//               (drawn by its render-frames TOOL on a virtual X display):
//               the board the same to the pixel, the score line nearly so; the
//               arrows steer and do not scroll the page; Escape ends the
//               game, the page says so and plays again on its button
//   fullscreen  F1 into fullscreen (the canvas scaled to the screen, aspect
//               kept) and back, the game going on; Escape in fullscreen
//   refused     Yes at the start: the browser refuses fullscreen without a
//               key press, the fallback question follows, Yes plays windowed
//   declined    the same, No: "Program Will Now Close." and the end, status 1
//   no-font     the font not served, or cut short: the board without a score
//               line, a warning, no crash
//   no-webgl    a browser without WebGL: "Can't Create A GL Rendering
//               Context." and the end, status 1
//   no-program  quellor.wasm not served: the page says the game could not load
//   failed-load the program or its font reset or stalled by the server, or
//               the program cut short: the page says the game could not
//               load, and why, within 30 s
//   lost-context the canvas's WebGL context lost and given back, with the
//               game standing and running: the same picture back, then the
//               board and score back within a second, the game going on, and
//               no WebGL warning after the context is back
//   hidden      a hidden tab is a minimised window: the game stands still
//               and goes on when the tab is shown again
//   held-key    Up held while F1 makes the window anew, both ways, and let
//               go once the new canvas has the keyboard: the game sees it
//               let go (the next game stands), and its next press steers
// Exits 0 when every check holds, 1 with the reason otherwise.
"use strict";
const fs = require("fs");
const path = require("path");
const {
  Serve, Launch, Close, OpenGame, Until, Look, HoldKey, sleep, DecodePng, Picture, Brightness, FirstBoard, UnderScore, WhiteCells, BoardProblems, RunScenario, Exit,
} = require("./page.cjs");

const [scenario, dir] = process.argv.slice(2);
const option = (name) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : undefined;
};
const renderFrames = option("--render-frames");
const shots = option("--shots") || fs.mkdtempSync(path.join(require("os").tmpdir(), "quellor-page-"));
fs.mkdirSync(shots, { recursive: true });

// The Linux build's first frame, drawn by its render-frames tool.
function LinuxFirstFrame() {
  const xvfb = path.join(__dirname, "..", "..", "tools", "with-xvfb.sh");
  const made = require("child_process").spawnSync(xvfb, [renderFrames, "--out", shots, "0"], { encoding: "utf8" });
  Check(made.status === 0, "render-frames failed: " + made.stderr);
  return DecodePng(fs.readFileSync(path.join(shots, "frame-0000.png")));
}

const kTitle = "Quellor, coded by r0vane";
const kQuestion = "Start FullScreen?\n\nWould You Like To Run In Fullscreen Mode?";
const kFallback = "Orvo GL\n\nThe Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?";
const kClosing = "ERROR\n\nProgram Will Now Close.";

function Check(condition, what) {
  if (!condition) throw new Error(what);
}

// ---------------------------------------------------------------- the page
const CanvasState = (page) => Look(page, () => {
  const canvas = document.querySelector("#game canvas:not([hidden])");
  if (!canvas) return null;
  const box = canvas.getBoundingClientRect();
  return {
    width: canvas.width, height: canvas.height, left: box.left, top: box.top, cssWidth: box.width, cssHeight: box.height,
    focused: document.activeElement === canvas, fullscreen: document.fullscreenElement ? document.fullscreenElement.id : "",
    cursor: getComputedStyle(canvas).cursor, title: document.title, scrollY: window.scrollY,
    swaps: Module.quellorWeb ? Module.quellorWeb.swaps.length : 0,
  };
});

// The canvas as the player sees it, when it is shown at 640x480.
async function Frame(page, name) {
  const state = await CanvasState(page);
  Check(state, "no game window on the page");
  const picture = await Picture(page, { x: state.left, y: state.top, width: 640, height: 480 });
  if (name) fs.writeFileSync(path.join(shots, name + ".png"), await page.screenshot({ clip: { x: state.left, y: state.top, width: 640, height: 480 } }));
  return picture;
}

// The first frame drawn: the board in place, the snake where a game starts.
async function FirstFrame(page, name) {
  await Until("the game window", () => CanvasState(page));
  let problems = [];
  await Until("the first frame", async () => {
    problems = BoardProblems(await Frame(page), FirstBoard());
    return problems.length === 0;
  }).catch(() => { throw new Error("the first frame is not the board: " + problems.slice(0, 5).join("; ")); });
  return Frame(page, name);
}

async function Ended(page, status) {
  await Until("the page to say the game has ended", () => Look(page, () => document.body.dataset.state === "ended"), 10000);
  const said = await Look(page, () => ({
    text: document.getElementById("status").innerText, button: !document.getElementById("again").hidden,
    focused: document.activeElement && document.activeElement.id, canvases: document.querySelectorAll("#game canvas").length,
    fullscreen: !!document.fullscreenElement, title: document.title, exitStatus: document.body.dataset.exitStatus,
  }));
  Check(said.text.includes(`The game has ended (exit status ${status}).`), `the page says "${said.text}"`);
  Check(said.button && said.focused === "again", "no Play again button to press");
  Check(said.canvases === 0, "a game window is left on the page");
  Check(!said.fullscreen, "the page is still fullscreen");
  Check(said.title === "Quellor", `the title is "${said.title}" after the end`);
  // Nothing changes any more where the game was.
  const area = await Look(page, () => { const r = document.getElementById("game").getBoundingClientRect(); return { x: r.left, y: r.top, width: r.width, height: r.height }; });
  // (A browser may still be laying the page out again once the canvas has
  // gone: the area is first seen to settle.)
  let before = await page.screenshot({ clip: area });
  for (let i = 0; i < 15; ++i) {
    await sleep(200);
    const now = await page.screenshot({ clip: area });
    const settled = Buffer.compare(before, now) === 0;
    before = now;
    if (settled) break;
  }
  await sleep(400);
  Check(Buffer.compare(before, await page.screenshot({ clip: area })) === 0, "the game area still changes after the end");
}

// The bright pixels of the score line, inside the walls in the frame's upper left.
function ScoreLinePixels(picture) {
  let bright = 0;
  for (let y = 16; y < 76; ++y) for (let x = 20; x < 300; ++x) if (Brightness(picture, x, y) > 128) ++bright;
  return bright;
}

// The snake's cells, as [x, y]: the white cells away from the walls (the
// food is among them, but lies apart from where the checks look).
const SnakeOf = (picture, scale, left, top) => [...WhiteCells(picture, scale, left, top)].map((c) => c.split(",").map(Number));

// ---------------------------------------------------------------- scenarios
const scenarios = {
  async windowed(browser, server) {
    // A page shorter than the window's area, so that arrows could scroll it.
    const page = await OpenGame(browser, server.url, [false], { width: 1280, height: 520 });
    const first = await FirstFrame(page, "windowed-first");
    Check(page.boxes[0] === kQuestion, `the first box says ${JSON.stringify(page.boxes[0])}`);
    const state = await CanvasState(page);
    Check(state.width === 640 && state.height === 480, `canvas of ${state.width}x${state.height} pixels`);
    Check(state.cssWidth === 640 && state.cssHeight === 480, `canvas shown at ${state.cssWidth}x${state.cssHeight}`);
    Check(state.focused, "the canvas does not have the keyboard focus");
    Check(state.fullscreen === "", "fullscreen without being asked");
    Check(state.title === kTitle, `the page's title is "${state.title}"`);
    // The score line: SCORE: and a 0, in its corner.
    const text = ScoreLinePixels(first);
    Check(text > 400, `no score line (${text} bright pixels in its corner)`);

    if (renderFrames) {
      const linux = LinuxFirstFrame();
      let board = 0, score = 0;
      for (let y = 0; y < 480; ++y)
        for (let x = 0; x < 640; ++x) {
          const i = (y * 640 + x) * 4;
          const same = first.rgba[i] === linux.rgba[i] && first.rgba[i + 1] === linux.rgba[i + 1] && first.rgba[i + 2] === linux.rgba[i + 2];
          if (!same && UnderScore(x, y)) ++score;
          else if (!same) ++board;
        }
      console.log(`pixels differing from the Linux build's first frame: ${board} on the board, ${score} in the score line's corner`);
      Check(board === 0, `${board} pixels of the board differ from the Linux build's first frame`);
      Check(score <= 200, `${score} pixels of the score line differ from the Linux build's`);
    } else {
      console.log("no Linux build named (--render-frames): the first frame is not compared with its");
    }

    // Up: the head leaves the middle row upwards; then Left: it runs left.
    await HoldKey(page, "ArrowUp");
    await Until("the snake to run up", async () => SnakeOf(await Frame(page)).some(([x, y]) => x === 59 && y >= 43));
    await HoldKey(page, "ArrowLeft");
    await Until("the snake to run left", async () => SnakeOf(await Frame(page)).some(([x, y]) => x <= 56 && y >= 43));
    await Frame(page, "windowed-steered");
    Check((await CanvasState(page)).scrollY === 0, "the arrow keys scrolled the page");

    await HoldKey(page, "Escape");
    await Ended(page, 0);
    // Play again: the page starts anew with the question.
    await page.click("#again");
    await Until("the question again", () => page.boxes.length === 2);
    await FirstFrame(page);
    await page.close();
  },

  async fullscreen(browser, server) {
    const page = await OpenGame(browser, server.url, [false], { width: 1280, height: 720 });
    await FirstFrame(page);
    // Whether the page kept each key from the browser (F1 opens no help).
    await Look(page, () => {
      window.keptKeys = {};
      window.addEventListener("keydown", (event) => { window.keptKeys[event.code] = event.defaultPrevented; });
    });
    await HoldKey(page, "F1");
    await Until("fullscreen", async () => (await CanvasState(page) || {}).fullscreen === "game");
    // The 640x480 canvas fills the 1280x720 screen's height, 1.5 times
    // larger, with black bars at the sides.
    const whole = { x: 0, y: 0, width: 1280, height: 720 };
    const Scaled = async () => SnakeOf(await Picture(page, whole), 1.5, 160, 0);
    let problems = [];
    await Until("the board scaled to the screen", async () => {
      problems = BoardProblems(await Picture(page, whole), FirstBoard(), 1.5, 160, 0);
      return problems.length === 0;
    }).catch(() => { throw new Error("fullscreen: " + problems.slice(0, 5).join("; ")); });
    fs.writeFileSync(path.join(shots, "fullscreen.png"), await page.screenshot({ clip: whole }));
    const full = await CanvasState(page);
    Check(full.width === 640 && full.height === 480, `the canvas has ${full.width}x${full.height} pixels in fullscreen`);
    Check(full.cursor === "none", "the cursor shows in fullscreen");
    const bars = await Picture(page, whole);
    for (const [x, y] of [[20, 360], [150, 100], [1130, 600], [1270, 10]])
      Check(Brightness(bars, x, y) < 30, `the bar at ${x},${y} is not black`);
    // The game goes on in fullscreen: up a little, then left, the longest
    // way to a wall.
    // Each arrow is held until the game has acted on it: a busy engine may
    // draw fewer frames a second than a quick tap lasts. Where a picture
    // takes long, the snake may reach the top wall before Left is pressed,
    // and a new game stands at the start: then it is set off again.
    for (let attempt = 1; ; ++attempt) {
      try {
        await page.keyboard.down("ArrowUp");
        await Until("the snake to run up in fullscreen", async () => (await Scaled()).some(([x, y]) => x === 59 && y >= 42));
        await page.keyboard.up("ArrowUp");
        await page.keyboard.down("ArrowLeft");
        await Until("the snake to run left in fullscreen", async () => (await Scaled()).some(([x, y]) => x <= 56 && y >= 42));
        await page.keyboard.up("ArrowLeft");
        break;
      } catch (error) {
        await page.keyboard.up("ArrowUp");
        await page.keyboard.up("ArrowLeft");
        if (attempt === 3) throw error;
        console.log(`fullscreen: steering pass ${attempt} missed (${error.message}); again`);
      }
    }

    await HoldKey(page, "F1");
    await Until("a window again", async () => {
      const state = await CanvasState(page);
      return state && state.fullscreen === "" && state.cssWidth === 640 && state.cssHeight === 480;
    });
    const windowed = await CanvasState(page);
    Check(windowed.cursor !== "none", "the cursor is still hidden after fullscreen");
    const kept = await Look(page, () => window.keptKeys);
    for (const code of ["F1", "ArrowUp", "ArrowLeft"]) Check(kept[code] === true, `the browser acted on ${code} too`);
    // The same game, going on: the snake is where it ran to, not where a
    // game starts, and runs on to the left.
    const seen = SnakeOf(await Frame(page, "after-fullscreen"));
    Check(seen.some(([, y]) => y >= 42), "the snake is not where it ran to before the switch");
    const tail = Math.min(...seen.filter(([, y]) => y >= 42).map(([x]) => x));
    // (On a busy machine the snake may run into the left wall while the
    // window comes back: a new game standing at the start then says the old
    // one went on to its end.)
    await Until("the game to go on after fullscreen", async () => {
      const frame = await Frame(page);
      return SnakeOf(frame).some(([x, y]) => x <= tail - 3 && y >= 42) ||
             BoardProblems(frame, FirstBoard()).length === 0;
    });

    await HoldKey(page, "F1");
    await Until("fullscreen again", async () => (await CanvasState(page) || {}).fullscreen === "game");
    if (browser.keyboardLock) {
      // Escape reaches the game once the browser keeps it for the page.
      await Until("Escape kept for the game", () => Look(page, () => Module.quellorWeb.escapeKept));
    } else {
      // No Keyboard Lock: the browser takes the first Escape to leave
      // fullscreen, and the game goes on in the page.
      await HoldKey(page, "Escape");
      await Until("the browser to leave fullscreen", async () => (await CanvasState(page) || {}).fullscreen === "");
      const swaps = (await CanvasState(page)).swaps;
      await sleep(300);
      const after = await CanvasState(page);
      Check(after && after.swaps > swaps, "the game did not go on after the browser's Escape");
    }
    await HoldKey(page, "Escape");
    await Ended(page, 0);
    await page.close();
  },

  async refused(browser, server) {
    const page = await OpenGame(browser, server.url, [true, true]);
    await FirstFrame(page, "refused-first");
    Check(page.boxes[1] === kFallback, `the second box says ${JSON.stringify(page.boxes[1])}`);
    const state = await CanvasState(page);
    Check(state.fullscreen === "" && state.cssWidth === 640 && state.cssHeight === 480, "not a 640x480 window after the refusal");
    Check(state.cursor !== "none", "the cursor is hidden in a window");
    await HoldKey(page, "Escape");
    await Ended(page, 0);
    await page.close();
  },

  async declined(browser, server) {
    const page = await OpenGame(browser, server.url, [true, false, true]);
    await Ended(page, 1);
    Check(JSON.stringify(page.boxes) === JSON.stringify([kQuestion, kFallback, kClosing]), `the boxes were ${JSON.stringify(page.boxes)}`);
    await page.close();
  },

  async "no-font"(browser) {
    // The font not served, and served cut short (its tables run past its end).
    for (const [how, missing, faults] of [["missing", ["/fonts/DejaVuSans-Bold.ttf"], {}],
                                          ["cut short", [], { "/fonts/DejaVuSans-Bold.ttf": "truncate" }]]) {
      const bare = await Serve(dir, missing, faults);
      try {
        const page = await OpenGame(browser, bare.url, [false]);
        const first = await FirstFrame(page, "no-font");
        const text = ScoreLinePixels(first);
        Check(text === 0, `${how}: a score line is drawn without its font (${text} bright pixels)`);
        // WebKit's console reaches the test only when its driver is next
        // asked, so the word may come a moment after the frame.
        const told = await Until("word of the font", () => page.messages.some((m) => m.includes("no font fonts/DejaVuSans-Bold.ttf")), 5000)
          .then(() => true, () => false);
        Check(told, `${how}: no word of the font`);
        await HoldKey(page, "ArrowUp");
        await Until("the snake to run up", async () => SnakeOf(await Frame(page)).some(([x, y]) => x === 59 && y >= 43));
        await HoldKey(page, "Escape");
        await Ended(page, 0);
        await page.close();
      } finally {
        bare.close();
      }
    }
  },

  async "no-webgl"(browser, server) {
    const page = await OpenGame(browser, server.url, [false, true], undefined, () => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return /webgl/.test(type) ? null : real.call(this, type, ...rest);
      };
    });
    await Ended(page, 1);
    Check(page.boxes[1] === "ERROR\n\nCan't Create A GL Rendering Context.", `the second box says ${JSON.stringify(page.boxes[1])}`);
    await page.close();
  },

  async "no-program"(browser) {
    const bare = await Serve(dir, ["/quellor.wasm"]);
    try {
      const page = await OpenGame(browser, bare.url, []);
      await Until("the page to say the game stopped", () => Look(page, () => document.body.dataset.state === "ended"));
      const said = await Look(page, () => document.getElementById("status").innerText);
      Check(said.startsWith("The game could not load: quellor.wasm: the server answered 404"), `the page says "${said}"`);
      Check(page.boxes.length === 0, "a box was shown without a program");
      await page.close();
    } finally {
      bare.close();
    }
  },

  async hidden(browser, server) {
    const page = await OpenGame(browser, server.url, [false]);
    await FirstFrame(page);
    // The tab that hides the game is opened first: on a busy machine opening
    // it takes seconds, which the snake would spend running into the wall.
    const other = await browser.newPage();
    await page.bringToFront();
    await Until("the tab to be shown", () => Look(page, () => !document.hidden));
    // The snake runs right along row 40 from its start at 50..59; a new game
    // stands there until an arrow is pressed.
    const head = (cells) => Math.max(...cells.filter(([, y]) => y === 40).map(([x]) => x));
    const start = FirstBoard().snake;
    const fresh = (cells) => start.every(([x, y]) => cells.some(([cx, cy]) => cx === x && cy === y)) && head(cells) === 59;
    // A pass is judged only where the game, had it run on while hidden,
    // would be clearly ahead of where it can have got while shown: on a busy
    // machine hiding and showing the tab can take long, and then the pass is
    // made again.
    for (let attempt = 1; ; ++attempt) {
      await HoldKey(page, "ArrowRight");
      let looked = 0;
      const before = await Until("the snake to run right", async () => {
        looked = Date.now();
        const cells = SnakeOf(await Frame(page));
        return head(cells) >= 61 && cells;
      });
      // Hidden for 3 s, some 75 ticks of a running game (no pictures of a
      // hidden tab: the browser draws none).
      const hiding = Date.now();
      await other.bringToFront();
      await Until("the tab to be hidden", () => Look(page, () => document.hidden));
      const hidden = Date.now();
      const swaps = await Look(page, () => Module.quellorWeb.swaps.length);
      await sleep(3000);
      Check(await Look(page, () => Module.quellorWeb.swaps.length) > swaps, "the program stopped while hidden");
      const showing = Date.now();
      await page.bringToFront();
      await Until("the tab to be shown", () => Look(page, () => !document.hidden));
      const shown = Date.now();
      const after = SnakeOf(await Frame(page));
      // The game can have run only while the tab was not surely hidden: one
      // cell every 40 ms, and a tick either side.
      const hiddenTicks = Math.floor((showing - hidden) / 40);
      const shownTicks = Math.ceil((Date.now() - looked - (showing - hidden)) / 40) + 2;
      const judged = !fresh(after) && shownTicks <= hiddenTicks / 2;
      if (!judged && attempt < 4) {
        console.log(`hidden: pass ${attempt} cannot tell (the snake ${fresh(after) ? "hit the wall" : "was shown"} for up to ` +
                    `${shownTicks} ticks, hidden for ${hiddenTicks}; ms to look ${hiding - looked}, to hide ${hidden - hiding}, ` +
                    `to show ${shown - showing}, to look ${Date.now() - shown}); again`);
        continue;
      }
      Check(!fresh(after), `the snake reached the wall before the tab was hidden in each of ${attempt} passes`);
      Check(head(after) >= head(before) && head(after) - head(before) <= shownTicks,
            `the snake ran on while hidden (head ${head(before)}, then ${head(after)} when shown; ` +
            `${shownTicks} cells at most while shown, ${hiddenTicks} ticks hidden)`);
      await Frame(page, "hidden-shown");
      // Going on, it runs further right, or into the wall, and a new game
      // begins.
      await Until("the game to go on", async () => {
        const now = SnakeOf(await Frame(page));
        return head(now) >= head(after) + 3 || fresh(now);
      });
      break;
    }
    await other.close();
    await HoldKey(page, "Escape");
    await Ended(page, 0);
    await page.close();
  },
};

// The snake's cells in the shown window, windowed or in fullscreen.
async function Cells(page) {
  const state = await CanvasState(page);
  if (!state) return [];
  if (state.fullscreen !== "game") return SnakeOf(await Frame(page));
  return SnakeOf(await Picture(page, { x: 0, y: 0, width: 1280, height: 720 }), 1.5, 160, 0);
}

// Waits until the snake stands where a game starts: the same cells in two
// looks 300 ms apart, the start's ten and at most the food besides (two
// cells where the scaled picture puts it across a border). A game
// starts with the snake standing until an arrow is pressed; a snake that
// runs on, or is set off again in every new game, never stands. (A slow
// machine draws few frames a second: the run to the wall may take a while.)
async function Standing(page, what) {
  const AtStart = (cells) => cells.length <= 12 && [50, 51, 52, 53, 54, 55, 56, 57, 58, 59].every(
    (x) => cells.some(([cx, cy]) => cx === x && cy === 40));
  await Until(what, async () => {
    const first = await Cells(page);
    if (!AtStart(first)) return false;
    await sleep(300);
    return JSON.stringify(await Cells(page)) === JSON.stringify(first);
  }, 30000);
}

scenarios["held-key"] = async (browser, server) => {
  const page = await OpenGame(browser, server.url, [false], { width: 1280, height: 720 });
  await FirstFrame(page);
  const RunsUp = async () => (await Cells(page)).some(([x, y]) => x === 59 && y >= 43);
  // Keys are held until the game has acted on them: a busy machine may
  // run a frame pass less often than a quick tap lasts.
  for (const [way, fullscreen] of [["windowed to fullscreen", "game"], ["fullscreen to windowed", ""]]) {
    await Standing(page, `the snake to stand at the start before F1, ${way}`);
    await page.keyboard.down("ArrowUp");
    await Until(`the snake to run up, ${way}`, RunsUp);
    await page.keyboard.down("F1");
    await Until(`the new window to have the keyboard, ${way}`, async () => {
      const state = await CanvasState(page);
      return state && state.fullscreen === fullscreen && state.focused;
    });
    await page.keyboard.up("F1");
    await page.keyboard.up("ArrowUp");
    // The snake runs into the wall and a new game starts.
    await Standing(page, `the next game to stand, Up let go after F1 ${way}`);
    await page.keyboard.down("ArrowUp");
    await Until(`the next press of Up to steer after F1 ${way}`, RunsUp);
    await page.keyboard.up("ArrowUp");
  }
  await HoldKey(page, "Escape");
  await Ended(page, 0);
  await page.close();
};

scenarios["failed-load"] = async (browser) => {
  const font = "fonts/DejaVuSans-Bold.ttf";
  for (const [file, fault, why] of [["quellor.wasm", "reset", "quellor.wasm: the connection failed"],
                                    ["quellor.wasm", "stall", "quellor.wasm: nothing arrived for 15 s"],
                                    ["quellor.wasm", "stall-body", "quellor.wasm: nothing arrived for 15 s"],
                                    ["quellor.wasm", "truncate", "quellor.wasm: it cannot be run"],
                                    [font, "reset", font + ": the connection failed"],
                                    [font, "stall", font + ": nothing arrived for 15 s"]]) {
    const bad = await Serve(dir, [], { ["/" + file]: fault });
    try {
      const opened = Date.now();
      const page = await OpenGame(browser, bad.url, []);
      await Until(`the page to say ${file} did not load (${fault})`,
                  () => Look(page, () => document.body.dataset.state === "ended"), 30000 - (Date.now() - opened));
      const seconds = (Date.now() - opened) / 1000;
      const said = await Look(page, () => ({
        text: document.getElementById("status").innerText, focused: document.activeElement && document.activeElement.id,
        canvases: document.querySelectorAll("#game canvas").length,
      }));
      console.log(`${file} ${fault}: said after ${seconds.toFixed(1)} s: ${JSON.stringify(said.text)}`);
      Check(said.text.startsWith("The game could not load: " + why), `${file} ${fault}: the page says "${said.text}"`);
      Check(said.focused === "again" && said.canvases === 0 && page.boxes.length === 0,
            `${file} ${fault}: no button to try again, or the game started`);
      await page.close();
    } finally {
      bad.close();
    }
  }
};

// The whole walls and the score line, in a picture of the frame.
function BoardShown(picture) {
  const problems = BoardProblems(picture, { walls: FirstBoard().walls, snake: [], food: [] })
    .filter((problem) => !problem.startsWith("empty"));
  const text = ScoreLinePixels(picture);
  if (text < 400) problems.push(`no score line (${text} bright pixels)`);
  return problems;
}

scenarios["lost-context"] = async (browser, server) => {
  const page = await OpenGame(browser, server.url, [false]);
  const first = await FirstFrame(page, "lost-first");
  const Lose = () => Look(page, () => {
    const canvas = document.querySelector("#game canvas:not([hidden])");
    window.quellorLose = canvas.getContext("webgl").getExtension("WEBGL_lose_context");
    window.quellorLose.loseContext();
  });
  const Swaps = () => Look(page, () => Module.quellorWeb.swaps.length);
  // Lost for a second: the program runs on, and the context is given back.
  async function LostAndBack(what) {
    await Lose();
    await Until(`the context to be lost (${what})`,
                () => Look(page, () => document.querySelector("#game canvas:not([hidden])").getContext("webgl").isContextLost()));
    const swaps = await Swaps();
    await sleep(1000);
    Check(await Swaps() > swaps, `the program stopped while its context was lost (${what})`);
    const mark = page.messages.length;
    const restored = Date.now();
    // WebGL's error flags are taken first (the program never reads them):
    // an error of the context back stays noted until the end of the pass.
    await Look(page, () => {
      const gl = document.querySelector("#game canvas:not([hidden])").getContext("webgl");
      for (let i = 0; i < 8; ++i) gl.getError();
      window.quellorLose.restoreContext();
    });
    return { mark, restored };
  }
  const Warnings = (mark) => page.messages.slice(mark).filter((m) => /webgl|GL_|context/i.test(m));

  // When the picture came back is judged by the pictures looked at: it was
  // not there when the last picture without it was asked for, and was when
  // the first one with it was taken. A picture takes its time (long in a
  // busy engine): the board is back in time unless a picture asked for
  // more than a second after the context still lacked it.
  let missing = 0, back = 0;
  async function Back(what, whole) {
    let asked = 0;
    missing = 0;
    await Until(what, async () => {
      asked = Date.now();
      const shown = await whole(await Frame(page));
      if (!shown) missing = asked - restored;
      back = Date.now() - restored;
      return shown;
    }, 10000);
    console.log(`${what}: missing ${missing} ms after the context came back, there ${back} ms after it`);
    Check(missing <= 1000, `${what}: not there ${missing} ms after the context came back`);
  }

  // A game standing at its start: the very same picture comes back.
  let { mark, restored } = await LostAndBack("standing");
  await Back("the first frame back", (picture) => {
    for (let i = 0; i < picture.rgba.length; ++i) if (picture.rgba[i] !== first.rgba[i]) return false;
    return true;
  });

  // A running game: the walls and the score back within a second, and the
  // snake going on.
  await HoldKey(page, "ArrowUp");
  await Until("the snake to run up", async () => SnakeOf(await Frame(page)).some(([x, y]) => x === 59 && y >= 43));
  ({ mark, restored } = await LostAndBack("running"));
  let problems = [];
  await Back("the board back", (picture) => {
    problems = BoardShown(picture);
    return problems.length === 0 && SnakeOf(picture).length >= 9;
  }).catch((error) => { throw new Error(error.message + "; " + problems.slice(0, 5).join("; ")); });
  // The snake may have met the wall meanwhile, and a new game stands until
  // an arrow: Up runs it on either way.
  const seen = JSON.stringify(SnakeOf(await Frame(page, "lost-back")));
  await HoldKey(page, "ArrowUp");
  await Until("the game to go on", async () => JSON.stringify(SnakeOf(await Frame(page))) !== seen);
  await sleep(500);
  Check(Warnings(mark).length === 0, "warnings after the context came back: " + Warnings(mark).slice(0, 3).join(" | "));
  const error = await Look(page, () => document.querySelector("#game canvas:not([hidden])").getContext("webgl").getError());
  Check(error === 0, `WebGL error 0x${error.toString(16)} after the context came back`);
  await HoldKey(page, "Escape");
  await Ended(page, 0);
  await page.close();
};

Exit(RunScenario({
  scenarios, scenario, dir, shots,
  usage: "usage: node play.cjs " + Object.keys(scenarios).join("|") + " DIR [--reference PNG] [--shots DIR] [--engine ENGINE]",
  launch: () => Launch(option("--engine")),
}));
