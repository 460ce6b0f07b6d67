// xterm.js with its image addon in headless Chromium, the program in a pseudo-terminal
// (pty_relay.py) on the other side: the bytes go both ways, the page's own keys too.
// The end-to-end test gives commands on standard input, one a line, and reads one line back:
//   key NAME      a key pressed in the page (Playwright's names: "g", "Escape", "ArrowDown")
//   row N         the text of row N (1-based)
//   geometry      "LEFT TOP WIDTH HEIGHT" of the text area in page pixels
//   shot PATH     a screenshot of the page written to PATH as a binary PPM
//   quit          (as the end of standard input does)
// Every answer starts with "ok" or "error".
//   node driver.cjs MODULES CHROMIUM PROGRAM [ARGUMENT...]
// MODULES is the folder holding node_modules; Playwright gives Chromium a fresh profile.
"use strict";
const fs = require("fs");
const path = require("path");
const readline = require("readline");
const { spawn } = require("child_process");
const { createRequire } = require("module");

const [modules, chromiumPath, ...program] = process.argv.slice(2);
const fromModules = createRequire(path.join(modules, "package.json"));
const { chromium } = fromModules("playwright-core");
const moduleFile = (name) => fromModules.resolve(name);

const rows = 25, columns = 80;
// DejaVu Sans Mono at 14 px has cells 8.43 px wide: xterm.js reports 8 px cells while
// its text area is 674 px wide, as in many a browser's terminal. The background is that
// of VS Code's dark theme, its palette xterm.js' own (black is #2e3436): neither black
// is the picture's.
const terminalOptions = {
  rows, columns, fontFamily: "DejaVu Sans Mono", fontSize: 14, cursorBlink: false,
  background: "#1e1e1e",
};

const flags = [
  "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--force-color-profile=srgb",
];

async function openTerminal(page, relay) {
  await page.exposeFunction("toProgram", (data, binary) => {
    relay.stdin.write(Buffer.from(data, binary ? "latin1" : "utf8"));
  });
  await page.setContent(
    '<html><body style="margin:0;background:#000"><div id="terminal"></div></body></html>');
  await page.addStyleTag({ path: path.join(path.dirname(moduleFile("@xterm/xterm")), "../css/xterm.css") });
  await page.addScriptTag({ path: moduleFile("@xterm/xterm") });
  await page.addScriptTag({ path: moduleFile("@xterm/addon-image") });
  await page.evaluate((options) => {
    const term = new Terminal({ rows: options.rows, cols: options.columns,
      fontFamily: options.fontFamily, fontSize: options.fontSize, cursorBlink: options.cursorBlink,
      theme: { background: options.background } });
    term.loadAddon(new ImageAddon.ImageAddon());
    term.open(document.getElementById("terminal"));
    term.onData((data) => toProgram(data, false));
    term.onBinary((data) => toProgram(data, true));
    term.focus();
    window.term = term;
  }, terminalOptions);
}

// The program's output reaches the page in the order written.
function relayOutput(page, relay) {
  let written = Promise.resolve();
  relay.stdout.on("data", (bytes) => {
    const encoded = bytes.toString("base64");
    written = written.then(() => page.evaluate((b64) => {
      const text = atob(b64);
      const data = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) data[i] = text.charCodeAt(i);
      return new Promise((resolve) => window.term.write(data, resolve));
    }, encoded)).catch(() => {});
  });
}

function rowText(page, row) {
  return page.evaluate((row) => {
    const buffer = window.term.buffer.active;
    const line = buffer.getLine(buffer.viewportY + row - 1);
    return line ? line.translateToString(false) : "";
  }, row);
}

async function textArea(page) {
  const box = await page.locator(".xterm-screen").boundingBox();
  return [box.x, box.y, box.width, box.height].map(Math.round).join(" ");
}

// The screenshot's PNG decoded by the page itself, back as RGB bytes.
async function writeScreenshot(page, file) {
  const png = await page.screenshot({ type: "png" });
  const shot = await page.evaluate(async (b64) => {
    const image = new Image();
    image.src = "data:image/png;base64," + b64;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const rgba = context.getImageData(0, 0, image.width, image.height).data;
    let rgb = "";
    for (let i = 0; i < rgba.length; i += 4) {
      rgb += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    }
    return { width: image.width, height: image.height, rgb: btoa(rgb) };
  }, png.toString("base64"));
  const header = Buffer.from(`P6\n${shot.width} ${shot.height}\n255\n`, "latin1");
  fs.writeFileSync(file, Buffer.concat([header, Buffer.from(shot.rgb, "base64")]));
}

async function answer(page, line) {
  const [command, ...rest] = line.split(" ");
  const argument = rest.join(" ");
  if (command === "key") {
    await page.keyboard.press(argument);
    return "ok";
  }
  if (command === "row") return "ok " + (await rowText(page, Number(argument)));
  if (command === "geometry") return "ok " + (await textArea(page));
  if (command === "shot") {
    await writeScreenshot(page, argument);
    return "ok";
  }
  return "error unknown command " + command;
}

async function main() {
  // Chromium's sandbox cannot start as root; everyone else keeps it.
  const browser = await chromium.launch({
    executablePath: chromiumPath, headless: true, args: flags,
    chromiumSandbox: process.getuid() !== 0,
  });
  const page = await browser.newPage({ viewport: { width: 800, height: 500 }, deviceScaleFactor: 1 });
  const relay = spawn("python3", [path.join(__dirname, "pty_relay.py"), rows, columns, ...program],
    { stdio: ["pipe", "pipe", "inherit"] });
  relay.on("exit", () => process.stderr.write("the program has ended\n"));
  await openTerminal(page, relay);
  relayOutput(page, relay);
  process.stdout.write("ok started\n");
  const commands = readline.createInterface({ input: process.stdin });
  for await (const line of commands) {
    if (line === "quit") break;
    let reply;
    try {
      reply = await answer(page, line);
    } catch (error) {
      reply = "error " + String(error.message).split("\n")[0];
    }
    process.stdout.write(reply + "\n");
  }
  relay.kill();
  await browser.close();
}

main().catch((error) => {
  process.stdout.write("error " + String(error.message).split("\n")[0] + "\n");
  process.exit(1);
});
