// The browser engines the page is played in, beside headless Chromium
// (page.cjs): Debian's Firefox ESR and WebKitGTK, each headed on the X
// display ($DISPLAY, 1280x720: tools/with-xvfb.sh --screen 1280x720x24),
// where their WebGL runs. Each gives a browser with the part of puppeteer's
// Browser and Page the page tests use (newPage; goto, setViewport,
// evaluateOnNewDocument, screenshot with a clip, keyboard.down/up, click,
// bringToFront, close, the "console", "pageerror" and "dialog" events),
// and on every page quellorLook(expression), which reads the page's state
// without a user gesture (page.cjs's Look).
//
// What the engines lack, each a property of the browser:
//   keyboardLock  false: Escape in fullscreen first leaves fullscreen (the
//                 browser's), and only the next one reaches the game.
"use strict";
const { spawn, spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A real click of the X pointer at (x, y) of the screen: a window manager
// would give the browser's window the focus; without one, only a click does
// (and a window without it is refused fullscreen).
function ClickScreen(x, y) {
  const made = spawnSync("xdotool", ["mousemove", String(x), String(y), "click", "1"], { encoding: "utf8" });
  if (made.status !== 0) throw new Error("xdotool: " + (made.stderr || made.error));
}

// ---------------------------------------------------------------- Firefox
// puppeteer-core over WebDriver BiDi. Its page.evaluate acts as a user
// gesture in Firefox too, so reads go through the page's realm with
// userActivation false.
async function LaunchFirefox() {
  if (!process.env.DISPLAY) throw new Error("Firefox needs an X display for WebGL (tools/with-xvfb.sh --screen 1280x720x24)");
  const puppeteer = require("puppeteer-core");
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quellor-firefox-"));
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr",
    headless: false,
    userDataDir: profile,
    args: ["--width=1280", "--height=720"],
    extraPrefsFirefox: {
      "webgl.force-enabled": true, "datareporting.policy.dataSubmissionEnabled": false,
      "full-screen-api.warning.timeout": 0, "full-screen-api.transition-duration.enter": "0 0",
      "full-screen-api.transition-duration.leave": "0 0", "dom.disable_open_during_load": false,
    },
  });
  browser.profile = profile;
  browser.engine = "firefox";
  browser.keyboardLock = false;
  const newPage = browser.newPage.bind(browser);
  browser.newPage = async () => {
    const page = await newPage();
    page.quellorLook = async (expression) => {
      const realm = page.mainFrame().mainRealm().realm;
      const result = await realm.evaluate(
        `Promise.resolve(${expression}).then((value) => JSON.stringify(value === undefined ? null : value))`, true,
        { userActivation: false, resultOwnership: "none" });
      if (result.type === "exception")
        throw new Error("in the page: " + (result.exceptionDetails.text || JSON.stringify(result.exceptionDetails)));
      return JSON.parse(result.result.value);
    };
    // The window takes the focus from a click in the blank page, below its
    // toolbars, before the game's page is there: a click in that page would
    // count as the player's and let it go fullscreen unasked.
    await page.bringToFront();
    ClickScreen(1270, 700);
    return page;
  };
  return browser;
}

const engines = { firefox: LaunchFirefox };

// The browser of `engine`.
async function LaunchEngine(engine) {
  if (!engines[engine]) throw new Error(`no engine "${engine}" (${Object.keys(engines).join(", ")}, or chromium)`);
  return engines[engine]();
}

module.exports = { LaunchEngine, ClickScreen, sleep };
