// The browser build's page played on emulated phones and tablets in
// headless Chromium (a touch screen, a mobile viewport, the device's pixel
// ratio), as a player's fingers would: real touches (the browser's touch
// input, not the page's scripts), the page looked at without any user
// activation of the test's own.
//
//   node touch.cjs SCENARIO DIR [--shots DIR]
//
// DIR is the build's page (build/web). Scenarios:
//   fit         phones 320x568 and 390x844, a phone held sideways 844x390,
//               a tablet 820x1180, a 500x400 desktop window: the whole
//               board on the screen without scrolling, as large as fits (at
//               most 640x480), its walls at their cells; on touch screens
//               Fullscreen and Quit buttons beside it and arrow buttons,
//               never over it, and the hints speak of swipes, elsewhere of
//               keys
//   steer       a tap, a slow drag and a long press do nothing; one stroke
//               right then up on the board is two swipes in their order, a
//               swipe right on the page around it steers too, and so do
//               the arrow buttons, held or clicked; the page neither scrolls nor
//               zooms, a long press opens no menu
//   fullscreen  the Fullscreen button tapped: fullscreen with the board
//               scaled to the screen beside the buttons, the game going on;
//               tapped again (its name now says so): back in the page
//   quit        the Quit button tapped: the game ends and the page says so
//   rotate      the phone turned while the snake runs, both ways: the board
//               fits again and the game goes on
// Exits 0 when every check holds, 1 with the reason otherwise.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const {
  Launch, OpenGame, Until, Look, sleep, Picture, FirstBoard, WhiteCells, BoardProblems, RunScenario, Exit,
} = require("./page.cjs");

const [scenario, dir] = process.argv.slice(2);
const shotsAt = process.argv.indexOf("--shots");
const shots = shotsAt > 0 ? process.argv[shotsAt + 1] : fs.mkdtempSync(path.join(os.tmpdir(), "quellor-touch-"));
fs.mkdirSync(shots, { recursive: true });

function Check(condition, what) {
  if (!condition) throw new Error(what);
}

// The screens played on. `least` is the smallest board width that counts as
// filling the room the page has (the full width of a phone held upright,
// the height of one held sideways, 640 on the tablet).
const phone320 = { width: 320, height: 568, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const phone390 = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const sideways = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
const screens = [
  { name: "phone-320x568", viewport: phone320, touch: true, least: 320 },
  { name: "phone-390x844", viewport: phone390, touch: true, least: 390 },
  { name: "phone-844x390", viewport: sideways, touch: true, least: 480 },
  { name: "tablet-820x1180", viewport: { width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, touch: true, least: 640 },
  { name: "desktop-500x400", viewport: { width: 500, height: 400 }, touch: false, least: 400 },
];

// ---------------------------------------------------------------- the page
// What the page shows, read without a user gesture: the shown canvas's box,
// the picture's box inside it (fullscreen keeps its aspect with bars), the
// buttons a player can see with their accessible names' text, the hints.
const Layout = (page) => Look(page, () => {
  const Box = (element) => {
    const r = element.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  };
  const canvas = document.querySelector("#game canvas:not([hidden])");
  // Shown: laid out, visible, and in fullscreen inside the fullscreen element.
  const shown = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== "hidden" &&
                             (!document.fullscreenElement || document.fullscreenElement.contains(element));
  const root = document.documentElement;
  let picture = null;
  if (canvas) {
    const box = Box(canvas), scale = Math.min(box.width / canvas.width, box.height / canvas.height);
    picture = { left: box.left + (box.width - canvas.width * scale) / 2, top: box.top + (box.height - canvas.height * scale) / 2,
                width: canvas.width * scale, height: canvas.height * scale };
  }
  return {
    canvas: canvas && { width: canvas.width, height: canvas.height, box: Box(canvas) }, picture,
    buttons: [...document.querySelectorAll("#game button")].filter(shown).map((b) => ({ name: b.innerText.trim(), box: Box(b) })),
    arrows: [...document.querySelectorAll(".touch-pad button")].filter(shown).map((b) => ({ name: b.getAttribute("aria-label"), box: Box(b) })),
    hints: [...document.querySelectorAll("p.keys")].filter(shown).map((p) => ({ text: p.innerText, box: Box(p), font: parseFloat(getComputedStyle(p).fontSize) })),
    title: Box(document.querySelector("h1")),
    viewport: { width: innerWidth, height: innerHeight, scale: visualViewport.scale },
    scroll: { x: scrollX, y: scrollY, width: root.scrollWidth, height: root.scrollHeight },
    fullscreen: document.fullscreenElement ? document.fullscreenElement.id : "",
    state: document.body.dataset.state,
  };
});

// The names the accessibility tree gives the page's buttons (what a screen
// reader says), by the browser, not by the page's markup.
async function ButtonNames(page) {
  const names = [];
  const Walk = (node) => {
    if (!node) return;
    if (node.role === "button") names.push(node.name);
    (node.children || []).forEach(Walk);
  };
  Walk(await page.accessibility.snapshot());
  return names;
}

// The picture as the player sees it, read back at about the canvas's own
// 640x480 pixels (or at the device's pixels, for a picture kept as `name`);
// `scale` is its pixels per frame pixel.
async function Board(page, name) {
  const { picture } = await Layout(page);
  Check(picture, "no game window on the page");
  const clip = { x: picture.left, y: picture.top, width: picture.width, height: picture.height };
  const ratio = await Look(page, () => devicePixelRatio);
  const shot = await Picture(page, { ...clip, scale: 640 / (picture.width * ratio) });
  if (name) fs.writeFileSync(path.join(shots, name + ".png"), await page.screenshot({ clip }));
  shot.scale = shot.width / 640;
  return shot;
}

const SnakeOf = (shot) => [...WhiteCells(shot, shot.scale)].map((c) => c.split(",").map(Number));

// The first frame: the board in place, the snake standing where a game starts.
async function FirstFrame(page, what) {
  let problems = [];
  await Until(`the first frame (${what})`, async () => {
    if (!(await Layout(page)).picture) return false;
    const shot = await Board(page);
    problems = BoardProblems(shot, FirstBoard(), shot.scale);
    return problems.length === 0;
  }).catch((error) => { throw new Error(`${what}: ${error.message}: ${problems.slice(0, 5).join("; ")}`); });
}

// Whether the snake stands where a game starts.
const Fresh = (cells) => [50, 51, 52, 53, 54, 55, 56, 57, 58, 59].every((x) => cells.some(([cx, cy]) => cx === x && cy === 40)) &&
                         !cells.some(([x, y]) => y === 40 && (x === 49 || x === 60));

// Waits until the snake's cells pass `test`; a snake standing where a game
// starts means it ran into a wall first (a slow machine), and throws Died,
// unless it is `starting` (the first move of a game).
class Died extends Error {}
async function Steered(page, what, test, starting = false) {
  let died = false;
  await Until(what, async () => {
    const cells = SnakeOf(await Board(page));
    died = !starting && Fresh(cells);
    return died || test(cells);
  }, 20000);
  if (died) throw new Died(`the snake ran into a wall before ${what}`);
}

// Plays `moves` (from a standing game) once more, up to three times in
// all, while the snake runs into a wall before they are done.
async function FromStanding(page, moves) {
  for (let attempt = 1; ; ++attempt) {
    try {
      return await moves();
    } catch (error) {
      if (!(error instanceof Died) || attempt === 3) throw error;
      console.log(`${error.message}; again (attempt ${attempt + 1})`);
      await Until("the next game to stand", async () => Fresh(SnakeOf(await Board(page))), 30000);
    }
  }
}

function Overlap(a, b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}

function Inside(box, viewport) {
  return box.left >= -0.5 && box.top >= -0.5 && box.left + box.width <= viewport.width + 0.5 &&
         box.top + box.height <= viewport.height + 0.5;
}

// A finger drawn from `from` to `to` (CSS pixels) in `ms`.
async function Swipe(page, from, to, ms = 120, steps = 6) {
  await page.touchscreen.touchStart(from[0], from[1]);
  for (let i = 1; i <= steps; ++i) {
    await sleep(ms / steps);
    await page.touchscreen.touchMove(from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps);
  }
  await page.touchscreen.touchEnd();
}

// One finger drawn through `points`, each leg in `ms`.
async function Stroke(page, points, ms = 100, steps = 5) {
  await page.touchscreen.touchStart(points[0][0], points[0][1]);
  for (let leg = 1; leg < points.length; ++leg) {
    const [from, to] = [points[leg - 1], points[leg]];
    for (let i = 1; i <= steps; ++i) {
      if (ms) await sleep(ms / steps);
      await page.touchscreen.touchMove(from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps);
    }
  }
  await page.touchscreen.touchEnd();
}

const Centre = (box) => [box.left + box.width / 2, box.top + box.height / 2];

async function Tap(page, box) {
  const [x, y] = Centre(box);
  await page.touchscreen.tap(x, y);
}

function ButtonNamed(layout, word) {
  const button = layout.buttons.find((b) => b.name.toLowerCase().includes(word));
  Check(button, `no button named with "${word}" (buttons: ${JSON.stringify(layout.buttons.map((b) => b.name))})`);
  return button;
}

// The whole board on the screen, unscrolled, at least `least` wide and at
// most 640x480, with the canvas's own 640x480 pixels; buttons apart from it.
function CheckFits(layout, least, what) {
  const { canvas, picture, viewport, scroll } = layout;
  Check(canvas && canvas.width === 640 && canvas.height === 480, `${what}: the canvas has ${canvas && canvas.width}x${canvas && canvas.height} pixels`);
  Check(Inside(picture, viewport), `${what}: the board ${JSON.stringify(picture)} is not all on the ${viewport.width}x${viewport.height} screen`);
  Check(scroll.x === 0 && scroll.y === 0 && scroll.width <= viewport.width, `${what}: the page is scrolled or wider than the screen: ${JSON.stringify(scroll)}`);
  Check(Math.abs(picture.width * 3 - picture.height * 4) < 4, `${what}: the board is ${picture.width}x${picture.height}, not 4:3`);
  Check(picture.width <= 640.5 && picture.width >= least - 0.5, `${what}: the board is ${picture.width} wide, not ${least} to 640`);
  Check(viewport.scale === 1, `${what}: the page is zoomed (${viewport.scale})`);
  for (const button of layout.buttons.concat(layout.arrows || []))
    Check(!Overlap(button.box, picture) && Inside(button.box, viewport), `${what}: the button "${button.name}" is over the board or off the screen`);
}

async function Ended(page, status) {
  await Until("the page to say the game has ended", () => Look(page, () => document.body.dataset.state === "ended"), 10000);
  const said = await Look(page, () => {
    const panel = document.getElementById("status").getBoundingClientRect();
    return { text: document.getElementById("status").innerText, canvases: document.querySelectorAll("#game canvas").length,
             fullscreen: !!document.fullscreenElement, steering: document.documentElement.classList.contains("quellor-steering"),
             touchAction: getComputedStyle(document.body).touchAction, panel: { left: panel.left, top: panel.top, width: panel.width, height: panel.height },
             viewport: { width: innerWidth, height: innerHeight } };
  });
  Check(said.text.includes(`The game has ended (exit status ${status}).`), `the page says "${said.text}"`);
  Check(said.canvases === 0 && !said.fullscreen, "a game window or fullscreen is left after the end");
  Check(!said.steering && said.touchAction === "auto", "the page still keeps the player's touches after the end");
  Check(Inside(said.panel, said.viewport), "the end notice is not on the screen");
}

// ---------------------------------------------------------------- scenarios
const scenarios = {
  async fit(browser, server) {
    for (const screen of screens) {
      const page = await OpenGame(browser, server.url, [false], screen.viewport);
      await FirstFrame(page, screen.name);
      const layout = await Layout(page);
      CheckFits(layout, screen.least, screen.name);
      const shot = await Board(page);
      const problems = BoardProblems(shot, FirstBoard(), shot.scale);
      Check(problems.length === 0, `${screen.name}: ${problems.slice(0, 5).join("; ")}`);
      const names = await ButtonNames(page);
      const hints = layout.hints.map((h) => h.text).join(" ");
      if (screen.touch) {
        Check(names.some((n) => n.includes("Fullscreen")) && names.some((n) => n.includes("Quit")),
              `${screen.name}: the buttons are named ${JSON.stringify(names)}`);
        Check(layout.buttons.length === 2, `${screen.name}: ${layout.buttons.length} buttons shown`);
        for (const arrow of ["Up", "Down", "Left", "Right"])
          Check(names.includes(arrow), `${screen.name}: no arrow button named ${arrow} (${JSON.stringify(names)})`);
        Check(/swipe/i.test(hints) && !/F1|Esc/.test(hints), `${screen.name}: the hints say "${hints}"`);
      } else {
        Check(names.length === 0 && layout.buttons.length === 0, `${screen.name}: buttons ${JSON.stringify(names)} without a touch screen`);
        Check(/F1/.test(hints) && /Esc/.test(hints) && !/swipe/i.test(hints), `${screen.name}: the hints say "${hints}"`);
      }
      // The page around stays readable: the title and hints whole on the screen, in a legible size.
      for (const hint of layout.hints)
        Check(Inside(hint.box, layout.viewport) && hint.font >= 13, `${screen.name}: the hints are not readable on the screen`);
      Check(Inside(layout.title, layout.viewport), `${screen.name}: the title is off the screen`);
      console.log(`${screen.name}: board ${layout.picture.width.toFixed(1)}x${layout.picture.height.toFixed(1)} at ` +
                  `${layout.picture.left.toFixed(1)},${layout.picture.top.toFixed(1)}`);
      fs.writeFileSync(path.join(shots, screen.name + ".png"), await page.screenshot());
      await page.close();
    }
  },

  async steer(browser, server) {
    const page = await OpenGame(browser, server.url, [false], phone390);
    await FirstFrame(page, "steer");
    const layout = await Layout(page);
    const board = layout.picture;
    const [cx, cy] = Centre(board);
    // A tap on the board, a tap on the title, a slow drag and a long press:
    // the snake stands.
    await page.touchscreen.tap(cx, cy);
    await Tap(page, layout.title);
    await Swipe(page, [cx - 60, cy], [cx + 60, cy], 1200, 24);
    await page.touchscreen.touchStart(cx, cy + 40);
    await sleep(1200);
    await page.touchscreen.touchEnd();
    await sleep(400);
    Check(Fresh(SnakeOf(await Board(page))), "a tap, a slow drag or a long press moved the snake");
    Check((await Layout(page)).fullscreen === "", "a tap went fullscreen");
    // A long press's menu (headless Chromium fires none for a long press, so
    // the event a phone's browser sends is made here): kept from the browser
    // on the board and on the page around it.
    const menus = await Look(page, () => ["#game canvas:not([hidden])", "h1", "p.keys.touch-only"].map((selector) => {
      const menu = new PointerEvent("contextmenu", { pointerType: "touch", bubbles: true, cancelable: true });
      document.querySelector(selector).dispatchEvent(menu);
      return menu.defaultPrevented;
    }));
    Check(menus.every((prevented) => prevented), `a long press opens a menu (${JSON.stringify(menus)})`);
    // One quick stroke on the board, right and then up at once, is two
    // swipes, pressed one after the other: the snake runs right, then up.
    // A swipe right across the title, away from the board: it runs right
    // from where it went up.
    await FromStanding(page, async () => {
      await Stroke(page, [[cx - 60, cy + 30], [cx - 20, cy + 30], [cx - 20, cy - 10]], 0, 1);
      let column = 0;
      await Steered(page, "the snake to run right, then up", (cells) => {
        const up = cells.filter(([x, y]) => x >= 60 && y >= 43);
        column = up.length ? Math.min(...up.map(([x]) => x)) : 0;
        return up.length > 0;
      }, true);
      const [tx, ty] = Centre(layout.title);
      await Swipe(page, [tx - 60, ty], [tx + 60, ty]);
      await Steered(page, "the snake to run right again", (cells) => cells.some(([x, y]) => x >= column + 3 && y >= 43));
    });
    // The arrow buttons, from the next game (the snake runs into a wall,
    // and a new game stands): Up held as a key runs it up; Right clicked
    // without a finger (as a screen reader or the keyboard activates it) is
    // a press too.
    await Until("the next game to stand", async () => Fresh(SnakeOf(await Board(page))), 30000);
    const arrow = (code) => Look(page, (code) => {
      const r = document.querySelector(`[data-quellor-key=${code}]`).getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    }, code);
    await page.touchscreen.touchStart(...Centre(await arrow("ArrowUp")));
    await Until("the snake to run up on the arrow button", async () => SnakeOf(await Board(page)).some(([x, y]) => x === 59 && y >= 43));
    await page.touchscreen.touchEnd();
    await Look(page, () => document.querySelector("[data-quellor-key=ArrowRight]").click());
    await Until("the snake to run right on the clicked arrow button", async () => SnakeOf(await Board(page)).some(([x, y]) => x >= 62 && y >= 43));
    await Board(page, "steered");
    const after = await Layout(page);
    Check(after.scroll.y === 0 && after.scroll.x === 0 && after.viewport.scale === 1, `the page moved under the swipes: ${JSON.stringify(after.scroll)}, zoom ${after.viewport.scale}`);
    await page.close();
  },

  async fullscreen(browser, server) {
    const page = await OpenGame(browser, server.url, [false], sideways);
    await FirstFrame(page, "fullscreen");
    const windowed = await Layout(page);
    await Tap(page, ButtonNamed(windowed, "fullscreen").box);
    await Until("fullscreen", async () => (await Layout(page)).fullscreen === "game");
    // The board as large as the screen allows beside the buttons, aspect
    // kept, its cells where they belong (the game stands until steered).
    let full, problems = [];
    await Until("the board scaled to the screen", async () => {
      full = await Layout(page);
      if (full.picture.height < windowed.picture.height + 0.5) return false;
      const shot = await Board(page);
      problems = BoardProblems(shot, FirstBoard(), shot.scale);
      return problems.length === 0;
    }).catch((error) => { throw new Error(`${error.message}: ${problems.slice(0, 5).join("; ")}`); });
    CheckFits(full, 480, "in fullscreen");
    Check(full.buttons.length === 2, "the buttons are not beside the board in fullscreen");
    fs.writeFileSync(path.join(shots, "fullscreen-page.png"), await page.screenshot());
    // Steered in fullscreen: right.
    const [cx, cy] = Centre(full.picture);
    await Swipe(page, [cx - 80, cy], [cx + 40, cy]);
    await Until("the snake to run right in fullscreen", async () => SnakeOf(await Board(page)).some(([x, y]) => x >= 61 && y === 40));
    const names = await ButtonNames(page);
    const leave = names.find((n) => /window|fullscreen/i.test(n) && !n.includes("Quit"));
    Check(leave && leave !== "Fullscreen", `the button names ${JSON.stringify(names)} do not say it leaves fullscreen`);
    await Tap(page, full.buttons.find((b) => b.name === leave).box);
    await Until("the page again", async () => (await Layout(page)).fullscreen === "");
    // The same game goes on: turned up where it ran to, not where a game
    // starts (the swipe first, before the snake can reach the wall).
    const back = await Layout(page);
    await Swipe(page, Centre(back.picture), [Centre(back.picture)[0], Centre(back.picture)[1] - 100]);
    await Steered(page, "the snake to run up where it ran to", (cells) => cells.some(([x, y]) => x >= 62 && y >= 43));
    CheckFits(back, 480, "back from fullscreen");
    Check(Math.abs(back.picture.width - windowed.picture.width) < 1, "the board is not its size in the page again");
    await page.close();
  },

  async quit(browser, server) {
    const page = await OpenGame(browser, server.url, [false], phone320);
    await FirstFrame(page, "quit");
    await Tap(page, ButtonNamed(await Layout(page), "quit").box);
    await Ended(page, 0);
    fs.writeFileSync(path.join(shots, "ended.png"), await page.screenshot());
    await page.close();
  },

  async rotate(browser, server) {
    const page = await OpenGame(browser, server.url, [false], phone390);
    await FirstFrame(page, "rotate");
    const Swiped = async (dx, dy) => {
      const [cx, cy] = Centre((await Layout(page)).picture);
      await Swipe(page, [cx - dx, cy - dy], [cx + dx, cy + dy]);
    };
    // Right, then the phone turned sideways while the snake runs, and up;
    // turned upright again, and left. Each time the board fits the turned
    // screen and the same game runs on: turned where it ran to, not where a
    // game starts. (The swipes come straight after the turns, before the
    // snake can reach a wall on a slow machine.)
    await FromStanding(page, async () => {
      await page.setViewport(phone390);
      await Until("the board to fit 390x844", async () => (await Layout(page)).picture.width <= 390);
      await Swiped(60, 0);
      await Steered(page, "the snake to run right", (cells) => cells.some(([x, y]) => x >= 61 && y === 40), true);
      await page.setViewport({ ...phone390, width: 844, height: 390, isLandscape: true });
      await Until("the board to fit 844x390", async () => (await Layout(page)).picture.height <= 390);
      await Swiped(0, -40);
      let column = 0;
      await Steered(page, "the snake to run up after the turn", (cells) => {
        const up = cells.filter(([x, y]) => x >= 62 && y >= 43);
        column = up.length ? Math.min(...up.map(([x]) => x)) : 0;
        return up.length > 0;
      });
      await page.setViewport(phone390);
      await Until("the board to fit 390x844", async () => (await Layout(page)).picture.width <= 390);
      await Swiped(-40, 0);
      await Steered(page, "the snake to run left after the turn back", (cells) => cells.some(([x, y]) => x <= column - 3 && y >= 43));
    });
    CheckFits(await Layout(page), 390, "turned upright");
    await Board(page, "rotated-upright");
    await page.setViewport({ ...phone390, width: 844, height: 390, isLandscape: true });
    await Until("the board to fit 844x390", async () => (await Layout(page)).picture.height <= 390);
    CheckFits(await Layout(page), 480, "turned sideways");
    await Board(page, "rotated-sideways");
    await page.close();
  },
};

Exit(RunScenario({
  scenarios, scenario, dir, shots,
  usage: "usage: node touch.cjs " + Object.keys(scenarios).join("|") + " DIR [--shots DIR]",
  launch: () => Launch(),
}));
