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
const { spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { StartWebKit } = require("./webdriver.cjs");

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

// ---------------------------------------------------------------- WebKitGTK
// WebKitGTK's MiniBrowser in automation mode under WebKitWebDriver, over
// plain WebDriver HTTP: questions answered through the alert endpoints
// (looked for every 50 ms), keys through the actions endpoint, pictures
// from the window's screenshot. WebDriver runs no script before a page's
// own: the pages are opened through a proxy on 127.0.0.1 that puts the
// scripts to run first (evaluateOnNewDocument, and one that keeps what the
// page says on its console) at the head of every HTML page, and passes
// everything else on as the server sent it, a reset or a stall included.
// The console is what the page's own console calls and uncaught errors say
// (the engine's own warnings, such as WebGL's, are not among them).
const kWebDriverKeys = {
  ArrowLeft: "\uE012", ArrowUp: "\uE013", ArrowRight: "\uE014", ArrowDown: "\uE015", Escape: "\uE00C", F1: "\uE031",
  Enter: "\uE007",
};

// The CRC-32 of PNG chunks (zlib.crc32 is newer than Debian 12's Node.js).
const kCrcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function Crc32(bytes) {
  let c = 0xFFFFFFFF;
  for (const byte of bytes) c = kCrcTable[(c ^ byte) & 0xFF] ^ (c >>> 8);
  return (c ^ 0xFFFFFFFF) >>> 0;
}

// A picture { width, height, rgba } as a PNG file.
function EncodePng({ width, height, rgba }) {
  const zlib = require("zlib");
  const Chunk = (type, body) => {
    const head = Buffer.alloc(8), tail = Buffer.alloc(4);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, "latin1");
    tail.writeUInt32BE(Crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 6;
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) rgba.copy(raw, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), Chunk("IHDR", header),
                        Chunk("IDAT", zlib.deflateSync(raw)), Chunk("IEND", Buffer.alloc(0))]);
}

// Keeps what the page says on its console, run before the page's scripts.
const kKeepConsole = `(() => {
  const said = window.quellorConsole = [];
  said.document = Math.random();
  for (const type of ["log", "info", "warn", "error"]) {
    const real = console[type];
    console[type] = function (...parts) {
      said.push((type === "warn" ? "warning" : type) + ": " + parts.join(" "));
      return real.apply(this, parts);
    };
  }
  window.addEventListener("error", (event) => said.push("pageerror: " + event.message));
  window.addEventListener("unhandledrejection", (event) => said.push("pageerror: " + event.reason));
})();`;

// A proxy on 127.0.0.1 for the page's server: HTML pages get `scripts()` run
// first; everything else, and every failure of the server, passes as it is.
function Proxy(scripts) {
  const http = require("http");
  const server = http.createServer((request, response) => {
    const target = new URL(request.url.replace(/^\/proxy\/(\d+)/, "http://127.0.0.1:$1"));
    const upstream = http.request(target, { method: request.method, headers: { ...request.headers, host: target.host } }, (answer) => {
      const html = /text\/html/.test(answer.headers["content-type"] || "");
      if (!html) {
        response.writeHead(answer.statusCode, answer.headers);
        answer.pipe(response);
        answer.on("error", () => request.socket.destroy());
        return;
      }
      const parts = [];
      answer.on("data", (part) => parts.push(part));
      answer.on("end", () => {
        const page = Buffer.concat(parts).toString("utf8")
          .replace(/<head>/i, (head) => head + scripts().map((script) => `<script>${script}</script>`).join(""));
        const headers = { ...answer.headers };
        delete headers["content-length"];
        response.writeHead(answer.statusCode, headers);
        response.end(page);
      });
    });
    upstream.on("error", () => request.socket.resetAndDestroy());
    request.pipe(upstream);
  });
  const close = server.close.bind(server);
  server.close = () => {
    close();
    server.closeAllConnections();
  };
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// What the page has said from line arguments[0] on, and which document said
// it. Nothing is taken away in the page: a script WebDriver cuts off (a
// question of the page's opening meanwhile) loses no line, as the next look
// reads from the same line again.
const kReadConsole = `const said = window.quellorConsole;
  return said ? { document: said.document, lines: said.slice(arguments[0]) } : null;`;

async function LaunchWebKit() {
  if (!process.env.DISPLAY) throw new Error("WebKitGTK needs an X display (tools/with-xvfb.sh --screen 1280x720x24)");
  const { DecodePng } = require("./page.cjs");
  const webkit = await StartWebKit(["--automation"], { timeouts: { script: 120000 } });
  const { Send, at } = webkit;
  const browser = { engine: "webkit", keyboardLock: false, pages: [], current: null,
                    profile: fs.mkdtempSync(path.join(os.tmpdir(), "quellor-webkit-")) };
  // The scripts the page being loaded runs first.
  let prepared = [kKeepConsole];
  const proxy = await Proxy(() => prepared);

  class Page {
    constructor(handle) {
      this.handle = handle;
      this.listeners = { console: [], pageerror: [], dialog: [] };
      this.open = true;
      this.prepared = [kKeepConsole];
      this.consoleDocument = null;  // the document whose console is read, and how far
      this.consoleRead = 0;
      this.rect = { x: 0, y: 0, width: 1280, height: 720 };
      this.keyboard = {
        down: (key) => this.Keys([{ type: "keyDown", value: kWebDriverKeys[key] || key }]),
        up: (key) => this.Keys([{ type: "keyUp", value: kWebDriverKeys[key] || key }]),
      };
      browser.pages.push(this);
      this.answering = this.AnswerQuestions();
      this.reading = this.ReadConsole();
    }
    on(type, listener) { (this.listeners[type] = this.listeners[type] || []).push(listener); }
    Emit(type, value) { for (const listener of this.listeners[type] || []) listener(value); }
    async Switch() {
      if (browser.current === this.handle) return;
      await Send("POST", at + "/window", { handle: this.handle });
      browser.current = this.handle;
    }
    // The page's questions, answered by its "dialog" listeners. This watch
    // sends no script: WebKit holds a script that reaches the page as a
    // question opens until the question is answered, so a watch that waited
    // on one would never answer it.
    async AnswerQuestions() {
      while (this.open) {
        await sleep(50);
        if (browser.current !== this.handle || !this.listeners.dialog.length) continue;
        const text = await Send("GET", at + "/alert/text").catch(() => null);
        if (text === null || !this.open) continue;
        let answered;
        const done = new Promise((resolve) => { answered = resolve; });
        const Answer = (how) => Send("POST", at + "/alert/" + how, {}).catch(() => {}).then(answered);
        this.Emit("dialog", { message: () => text, accept: () => Answer("accept"), dismiss: () => Answer("dismiss") });
        await done;
      }
    }
    // What the page said on its console, passed to its listeners.
    async ReadConsole() {
      while (this.open) {
        await sleep(50);
        if (browser.current !== this.handle) continue;
        const said = await Send("POST", at + "/execute/sync", { script: kReadConsole, args: [this.consoleRead] }).catch(() => null);
        if (!said) continue;
        if (said.document !== this.consoleDocument) {
          // A new document: its lines are read from its first.
          this.consoleDocument = said.document;
          this.consoleRead = 0;
          continue;
        }
        this.consoleRead += said.lines.length;
        for (const line of said.lines) {
          if (line.startsWith("pageerror: ")) this.Emit("pageerror", { message: line.slice(11) });
          else this.Emit("console", { type: () => line.slice(0, line.indexOf(":")), text: () => line.slice(line.indexOf(":") + 2) });
        }
      }
    }
    async Keys(actions) {
      await this.Switch();
      await Send("POST", at + "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
    }
    async quellorLook(expression) {
      await this.Switch();
      const script = `const done = arguments[arguments.length - 1];
        Promise.resolve().then(() => ${expression}).then((value) => done({ value: JSON.stringify(value === undefined ? null : value) }),
                                                        (error) => done({ error: String(error && error.stack || error) }));`;
      for (let tries = 0; ; ++tries) {
        try {
          const answer = await Send("POST", at + "/execute/async", { script, args: [] });
          // A question that came up while the script ran leaves it unanswered.
          if (!answer && tries < 600) {
            await sleep(50);
            continue;
          }
          if (answer.error) throw new Error("in the page: " + answer.error);
          return JSON.parse(answer.value);
        } catch (error) {
          // A question on the page holds every script until it is answered;
          // a busy engine may time a script out, or lose it as the page
          // goes in or out of fullscreen: it is asked again, a few times.
          const again = error.code === "unexpected alert open" ? 600 : error.code === "javascript error" ? 0 : 3;
          if (tries >= again) throw error;
          await sleep(50);
        }
      }
    }
    async evaluateOnNewDocument(script) {
      this.prepared.push(typeof script === "function" ? `(${script})();` : script);
    }
    // The page is at least 600 pixels high: the pictures are the window's
    // screenshot, which has only what is in view, and the game must be.
    async setViewport({ width, height }) {
      height = Math.max(height, 600);
      await this.Switch();
      await Send("POST", at + "/window/rect", { x: 0, y: 0, width, height });
      // The window's frame and toolbar take some of it: the page gets the
      // rest, or the window is made larger by what they take, up to the
      // screen (with no window manager, fullscreen keeps the window's size).
      const inner = await this.quellorLook("({ width: innerWidth, height: innerHeight, screen: [screen.width, screen.height] })");
      this.rect = { x: 0, y: 0, width: Math.min(2 * width - inner.width, inner.screen[0]),
                    height: Math.min(2 * height - inner.height, inner.screen[1]) };
      if (inner.width !== width || inner.height !== height) await Send("POST", at + "/window/rect", this.rect);
    }
    async goto(address) {
      await this.Switch();
      const target = new URL(address);
      const url = `http://127.0.0.1:${proxy.address().port}/proxy/${target.port}${target.pathname}${target.search}`;
      prepared = this.prepared;
      await Send("POST", at + "/url", { url }).catch(() => {});
      // Loaded once the page is whole, or once it asks its question (the
      // program runs; a question holds every script until it is answered).
      const Loaded = async () => {
        if ((await Send("GET", at + "/alert/text").catch(() => null)) !== null) return true;
        const script = `return document.readyState === "complete" && location.href === ${JSON.stringify(url)};`;
        return Send("POST", at + "/execute/sync", { script, args: [] }).catch(() => false);
      };
      const end = Date.now() + 30000;
      while (!(await Loaded())) {
        if (Date.now() > end) throw new Error("WebKit: the page did not load");
        await sleep(50);
      }
    }
    async screenshot({ clip } = {}) {
      await this.Switch();
      const whole = DecodePng(Buffer.from(await Send("GET", at + "/screenshot"), "base64"));
      if (!clip) return EncodePng(whole);
      const x = Math.round(clip.x), y = Math.round(clip.y), width = Math.round(clip.width), height = Math.round(clip.height);
      const rgba = Buffer.alloc(width * height * 4);
      for (let row = 0; row < height; ++row)
        if (y + row >= 0 && y + row < whole.height)
          whole.rgba.copy(rgba, row * width * 4, ((y + row) * whole.width + x) * 4,
                          ((y + row) * whole.width + Math.min(x + width, whole.width)) * 4);
      return EncodePng({ width, height, rgba });
    }
    async click(selector) {
      await this.Switch();
      const element = await Send("POST", at + "/element", { using: "css selector", value: selector });
      await Send("POST", `${at}/element/${Object.values(element)[0]}/click`, {});
    }
    // The other pages' windows are minimised (a page's tab hidden), this
    // one's shown again at its size.
    async bringToFront() {
      for (const page of browser.pages) {
        if (page === this || !page.open) continue;
        await page.Switch();
        await Send("POST", at + "/window/minimize", {}).catch(() => {});
      }
      await this.Switch();
      await Send("POST", at + "/window/rect", this.rect);
    }
    async close() {
      this.open = false;
      await Promise.all([this.answering, this.reading]);
      browser.pages = browser.pages.filter((page) => page !== this);
      // Its window stays until the end, blank, for the next page.
      await this.Switch();
      await Send("POST", at + "/url", { url: "about:blank" }).catch(() => {});
      free.push(this.handle);
    }
  }

  const free = [await Send("GET", at + "/window")];
  browser.newPage = async () => {
    if (free.length) return new Page(free.shift());
    const made = await Send("POST", at + "/window/new", { type: "window" });
    return new Page(made.handle);
  };
  browser.close = async () => {
    for (const page of browser.pages) page.open = false;
    await webkit.Close();
    proxy.close();
  };
  return browser;
}

const engines = { firefox: LaunchFirefox, webkit: LaunchWebKit };

// The browser of `engine`.
async function LaunchEngine(engine) {
  if (!engines[engine]) throw new Error(`no engine "${engine}" (${Object.keys(engines).join(", ")}, or chromium)`);
  return engines[engine]();
}

module.exports = { LaunchEngine, ClickScreen, sleep };
