// WebKitGTK's MiniBrowser under its WebDriver (WebKitWebDriver, from
// webkit2gtk-driver), spoken to over plain WebDriver HTTP. Used by the page
// tests (engines.cjs) and the screen sampling (screen.cjs).
"use strict";

const { spawn } = require("child_process");
const net = require("net");

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A port no one listens on (a driver of another run must not be reached).
function FreePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => {
      const port = probe.address().port;
      probe.close(() => resolve(port));
    });
  });
}

// Starts the driver and a session of MiniBrowser with `args` (on the X
// display in DISPLAY) and `capabilities` besides the browser's. Resolves to
// { Send(method, where, body), at (the session's path), Close() }; Send
// rejects with an Error whose `code` is WebDriver's error code.
async function StartWebKit(args, capabilities = {}) {
  const port = await FreePort();
  const driver = spawn(process.env.WEBKIT_DRIVER || "WebKitWebDriver", [`--port=${port}`], { stdio: "ignore" });
  const base = `http://127.0.0.1:${port}`;
  const Send = async (method, where, body) => {
    const response = await fetch(base + where, { method, headers: { "Content-Type": "application/json" },
                                                 body: body === undefined ? undefined : JSON.stringify(body) });
    const answer = await response.json();
    if (!response.ok) {
      const error = new Error(`WebDriver ${method} ${where}: ${answer.value && answer.value.error} ${answer.value && answer.value.message}`);
      error.code = answer.value && answer.value.error;
      throw error;
    }
    return answer.value;
  };
  let session = null;
  for (let i = 0; i < 100 && !session; ++i) {
    try {
      session = await Send("POST", "/session", { capabilities: { alwaysMatch: { "webkitgtk:browserOptions": {
        binary: process.env.MINIBROWSER || "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser", args },
        unhandledPromptBehavior: "ignore", pageLoadStrategy: "none", ...capabilities } } });
    } catch (error) {
      if (error.code) {
        driver.kill();
        throw error;
      }
      await sleep(100);  // the driver is not listening yet
    }
  }
  if (!session) {
    driver.kill();
    throw new Error("WebKitWebDriver did not answer");
  }
  const at = `/session/${session.sessionId}`;
  return {
    Send,
    at,
    async Close() {
      await Send("DELETE", at).catch(() => {});
      driver.kill();
    },
  };
}

module.exports = { StartWebKit };
