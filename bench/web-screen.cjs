// What reaches the screen, for ./bench.sh: the moving snake's pictures read
// off a virtual X display (tests/browser/screen.cjs) in headed Chromium,
// Firefox ESR and WebKitGTK, and in the Linux build beside them, on the
// machine as it is and with one other processor kept busy
// (yes > /dev/null); and the browser's frame interval with a standing snake
// of 1,000, 4,000 and 8,000 cells (standing.html) in headless Chromium.
// Run on a 1280x720 virtual display (tools/with-xvfb.sh --screen 1280x720x24):
//
//   node bench/web-screen.cjs DIR GAME PROBE     DIR: the page (build/web),
//        GAME: the Linux build's quellor, PROBE: bench/libswap_probe.so
//
// Prints "figure value" lines:
//   shown_<engine>_<idle|busy> <share>   pictures seen / cells moved, 12 s
//   pace_<engine>_<idle|busy> <ms>       the page's median swap interval then
//   unframed_<engine>_<idle|busy> <share>  swaps with no animation frame
//   standing_<cells> <ms>                each of 200 swap intervals
// A figure that cannot be taken (an engine missing) is left out, with the
// reason on standard error.
"use strict";
const { spawn, spawnSync } = require("child_process");
const path = require("path");
const browserTests = path.join(__dirname, "..", "tests", "browser");
const { Serve, Launch, Close, OpenGame, Until, Look, sleep } = require(path.join(browserTests, "page.cjs"));
const { MeasureEngine, GrabScreen, SampleRow, CountPictures } = require(path.join(browserTests, "screen.cjs"));

const [dir, game, probe] = process.argv.slice(2);
const kSeconds = 12;

function Xdotool(...args) {
  return spawnSync("xdotool", args, { encoding: "utf8" }).stdout.trim();
}

// The Linux build: the swap probe answers its question No; its window is
// found by name and steered with the X server's own key presses.
async function MeasureLinux(seconds) {
  const child = spawn(game, [], { stdio: "ignore", env: { ...process.env, LD_PRELOAD: probe, QUELLOR_PROBE_SWAPS: "100000",
                                                          QUELLOR_PROBE_OUT: "/dev/null", QUELLOR_PROBE_START: String(Date.now() / 1000) } });
  try {
    let window = "";
    for (let i = 0; i < 100 && !window; ++i) {
      await sleep(100);
      window = Xdotool("search", "--onlyvisible", "--name", "Quellor").split("\n")[0];
    }
    if (!window) throw new Error("linux: no game window");
    await sleep(1000);
    const geometry = Object.fromEntries(Xdotool("getwindowgeometry", "--shell", window).split("\n").map((line) => line.split("=")));
    const Steer = () => Xdotool("windowfocus", "--sync", window, "keydown", "Right", "sleep", "0.15", "keyup", "Right");
    Steer();
    let sampling = true;
    const steering = (async () => {
      while (sampling) {
        Steer();
        await sleep(350);
      }
    })();
    const lines = await SampleRow(Number(geometry.X), Number(geometry.Y), seconds).finally(() => { sampling = false; });
    await steering;
    return { ...CountPictures(lines), swapMedian: 0, swaps: 0, unframed: 0 };
  } finally {
    child.kill("SIGTERM");
  }
}

async function Standing(server, cells) {
  const browser = await Launch();
  try {
    const page = await OpenGame(browser, server.url + "standing.html?cells=" + cells, [false]);
    const Swaps = () => Look(page, () => (typeof Module === "object" && Module.quellorWeb ? Module.quellorWeb.swaps.slice() : []));
    await Until("the standing game to run", async () => (await Swaps()).length > 20, 120000);
    const from = (await Swaps()).length;
    await Until("200 swaps", async () => (await Swaps()).length > from + 200, 120000);
    const run = (await Swaps()).slice(from, from + 201);
    for (let i = 1; i < run.length; ++i) console.log(`standing_${cells} ${(run[i] - run[i - 1]).toFixed(3)}`);
  } finally {
    await Close(browser);
  }
}

async function Main() {
  const server = await Serve(dir);
  try {
    for (const condition of ["idle", "busy"]) {
      const busy = condition === "busy" ? spawn("sh", ["-c", "exec yes > /dev/null"], { stdio: "ignore" }) : null;
      try {
        for (const engine of ["linux", "chromium", "firefox", "webkit"]) {
          try {
            const result = engine === "linux" ? await MeasureLinux(kSeconds) : await MeasureEngine(engine, server.url, kSeconds);
            console.log(`shown_${engine}_${condition} ${result.share.toFixed(4)}`);
            console.error(`${engine} ${condition}: ${result.shown} of ${result.moved}, load ${require("os").loadavg()[0].toFixed(1)}`);
            if (engine !== "linux") {
              console.log(`pace_${engine}_${condition} ${result.swapMedian.toFixed(3)}`);
              console.log(`unframed_${engine}_${condition} ${(result.swaps ? result.unframed / result.swaps : 0).toFixed(4)}`);
            }
          } catch (error) {
            console.error(`${engine} ${condition}: not measured: ${error.message}`);
          }
        }
      } finally {
        if (busy) busy.kill();
      }
    }
    for (const cells of [1000, 4000, 8000]) await Standing(server, cells);
  } finally {
    server.close();
  }
}

Main().then(() => process.exit(0), (error) => { console.error(error); process.exit(1); });
