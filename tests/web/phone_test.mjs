// Plays the web build through in headless Chromium as a phone held sideways: the sponsor pages,
// the main menu, the level select, level 1 with a money maker placed, then a reload that must find
// the save. Also: a second tab, a browser without IndexedDB, the tab hidden mid-battle, the back
// gesture. Screenshots of each step and the figures measured go to BUILD/phone-test/.
//
//   node tests/web/phone_test.mjs BUILD      (BUILD: the folder scripts/web built, build-web)
import { chromium } from "playwright-core";
import { createServer } from "node:http";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { extname, join, resolve } from "node:path";
import { gzipSync, brotliCompressSync, constants as zlib } from "node:zlib";

const built = resolve(process.argv[2] || "build-web");
const shots = join(built, "phone-test");
mkdirSync(shots, { recursive: true });

let passed = 0, failed = 0;
function check(what, ok, detail = "") {
    if (ok) passed++;
    else failed++;
    console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ` (${detail})` : ""}`);
}

// --- a static server for the built folder, on this machine only
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png" };
const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = join(built, path === "/" ? "index.html" : path);
    if (!file.startsWith(built) || !existsSync(file)) {
        res.writeHead(404).end();
        return;
    }
    res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream",
                         "Cache-Control": "no-store" });
    res.end(readFileSync(file));
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const url = `http://127.0.0.1:${server.address().port}/`;

function browserPath() {
    if (existsSync("/usr/lib/chromium/chromium")) return "/usr/lib/chromium/chromium";
    return execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
}

const browser = await chromium.launch({
    executablePath: browserPath(),
    headless: true,
    args: ["--no-sandbox", "--enable-unsafe-swiftshader"],
});
const phone = { viewport: { width: 640, height: 360 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const figures = {};
const log = [];

// A phone's browser context whose requests never leave this machine: any other address gets a
// blank page from here.
async function phoneContext() {
    const context = await browser.newContext(phone);
    await context.route((u) => u.hostname !== "127.0.0.1",
                        (route) => route.fulfill({ status: 200, contentType: "text/html", body: "" }));
    return context;
}

async function openGame(context, name) {
    const page = await context.newPage();
    page.on("console", (m) => log.push(`${name}: ${m.text()}`));
    page.on("pageerror", (e) => log.push(`${name}: page error: ${e.message}`));
    await page.goto(url);
    await page.waitForFunction(() => window.laneFirstFrameMs !== undefined, null, { timeout: 30000 });
    return page;
}

const dump = (page) => page.evaluate(() => Module.lane.dump());
const screen = async (page) => (await dump(page)).screen;
const shot = (page, name) => page.screenshot({ path: join(shots, `${name}.png`) });
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Tells the page it is hidden or shown, as switching tabs or apps would.
async function hide(page, hidden) {
    await page.evaluate((h) => {
        Object.defineProperty(document, "hidden", { value: h, configurable: true });
        Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await sleep(100);
}

// The page point of a stage point, through the game's letterbox.
async function pagePoint(page, x, y) {
    const { width, height } = page.viewportSize();
    const fit = Math.min(width / 800, height / 480);
    return [(width - 800 * fit) / 2 + x * fit, (height - 480 * fit) / 2 + y * fit];
}
async function tapStage(page, x, y) {
    const [px, py] = await pagePoint(page, x, y);
    await page.touchscreen.tap(px, py);
    await sleep(120);
}
// Taps a shown item by its path, as script mode does; waits for it to show first.
async function tap(page, path, timeout = 8000) {
    const handle = await page.waitForFunction((p) => Module.lane.find(p), path, { timeout });
    const [x, y] = await handle.jsonValue();
    await page.touchscreen.tap(x, y);
    await sleep(150);
}
// Taps through the sponsor pages that open the main menu until none is left.
async function closeSponsorPages(page) {
    for (let i = 0; i < 8 && (await page.evaluate(() => Module.lane.find("sponsor_mc/mc"))); i++) {
        await tapStage(page, 400, 240);
        await sleep(200);
    }
}
async function waitForScreen(page, name, timeout = 8000) {
    await page.waitForFunction((n) => Module.lane.dump().screen === n, name, { timeout });
}

// Main-thread time the page spent over `ms`, from Chromium's own counters.
async function mainThreadMs(page, ms) {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Performance.enable");
    const value = async () => (await cdp.send("Performance.getMetrics")).metrics
        .find((m) => m.name === "TaskDuration").value;
    const before = await value();
    const gameBefore = await page.evaluate(() => { Module.lane.frames(); return Module.lane.dump().time_ms; });
    await sleep(ms);
    const spent = (await value()) - before;
    const frames = await page.evaluate(() => Module.lane.frames());
    const gameMs = (await page.evaluate(() => Module.lane.dump().time_ms)) - gameBefore;
    await cdp.detach();
    // The page's whole main thread (the browser's drawing of the page included), and the game's
    // own frames on it.
    // The game draws once per display tick (30 a second): its time per tick is what a drawn frame
    // costs, the frames in between that find nothing due included.
    return { pageMainThreadMs: spent * 1000, gameMs, frames: frames.count, gameFramesMs: frames.ms,
             gameMsPerTick: frames.ms / (gameMs / (1000 / 30)), longestFrameMs: frames.longest_ms };
}

try {
    // --- download size, compressed as a web server would send it
    let raw = 0, gz = 0, br = 0;
    for (const f of ["lane-defence.wasm", "lane-defence.js", "lane-defence.data", "index.html"]) {
        const bytes = readFileSync(join(built, f));
        raw += bytes.length;
        gz += gzipSync(bytes, { level: 9 }).length;
        br += brotliCompressSync(bytes, { params: { [zlib.BROTLI_PARAM_QUALITY]: 11 } }).length;
    }
    figures.download = { raw, gzip: gz, brotli: br };
    check("download size compressed is at most 4 MB", gz <= 4 * 1024 * 1024, `${(gz / 1048576).toFixed(2)} MB gzip`);

    const context = await phoneContext();
    const page = await openGame(context, "tab 1");
    figures.firstFrameMs = await page.evaluate(() => window.laneFirstFrameMs);
    check("the first frame is drawn", true, `${figures.firstFrameMs.toFixed(0)} ms after the page was asked for`);
    await shot(page, "01-sponsor");
    check("the game starts on the main menu", (await screen(page)) === "main_menu", await screen(page));
    check("no notice on a first start", await page.evaluate(() => document.getElementById("notice").hidden));
    // A phone's browser keeps audio locked until the first touch. Headless Chromium starts it
    // unlocked whatever its autoplay policy says, so it is locked here by hand.
    const audioBefore = await page.evaluate(async () => {
        await Module.SDL2.audioContext.suspend();
        return Module.SDL2.audioContext.state;
    });

    // Idle: the sponsor page, nothing moving.
    figures.idleMenu = await mainThreadMs(page, 5000);

    await closeSponsorPages(page);
    const audioAfter = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext.state);
    check("sound starts at the first touch", audioBefore === "suspended" && audioAfter === "running",
          `${audioBefore} -> ${audioAfter}`);
    await shot(page, "02-main-menu");
    // The music switch, turned off here, must still be off after the reload below.
    await tap(page, "music_btn");

    await tap(page, "play_btn");
    await waitForScreen(page, "level_select");
    await shot(page, "03-level-select");
    await tap(page, "tutorial_05");
    await tap(page, "icon_1");
    await waitForScreen(page, "level_1_screen");
    await shot(page, "04-level-1");
    await page.waitForFunction(() => Module.lane.find("tutorial_04/mc/next_btn"), null, { timeout: 10000 });
    for (let i = 0; i < 8 && (await page.evaluate(() => Module.lane.find("tutorial_04/mc/next_btn"))); i++) {
        await tap(page, "tutorial_04/mc/next_btn");
        await sleep(400);
    }
    await tap(page, "some_mc/slot_07");
    await tapStage(page, 105, 110);
    const battle = await dump(page);
    check("a money maker stands on the field", battle.soldiers && battle.soldiers.length === 1,
          JSON.stringify(battle.soldiers && battle.soldiers[0]));
    await shot(page, "05-money-maker-placed");

    // A running battle: main-thread time per display tick the game drew.
    await sleep(1500);
    const running = await mainThreadMs(page, 5000);
    figures.battle = running;
    check("a battle runs on", running.gameMs > 4000, `${running.gameMs} game ms in 5 s`);

    // Hidden mid-battle the browser hands out no frames; shown again, the battle goes on from
    // where it stood instead of catching up. (A headless page cannot be hidden: the page is held
    // busy for two seconds instead, which the game sees the same way.)
    const hiddenAt = (await dump(page)).time_ms;
    await hide(page, true);
    await page.evaluate(() => { const until = performance.now() + 2000; while (performance.now() < until); });
    await hide(page, false);
    await sleep(300);
    const shownAt = (await dump(page)).time_ms;
    await shot(page, "06-shown-again");
    check("a battle hidden for 2 s goes on from where it stood", shownAt - hiddenAt < 1000,
          `${shownAt - hiddenAt} game ms passed`);

    // The back gesture is the back key: it pauses the battle and the page stays.
    await page.goBack().catch(() => {});
    await sleep(400);
    const paused = JSON.stringify((await dump(page)).tree).includes('"class":"pause_screen"');
    check("the back gesture pauses the battle and stays in the game", paused && page.url() === url, page.url());
    await shot(page, "07-back-gesture");
    await tap(page, "pause_screen/mc/cont_btn").catch(() => {});

    // A second tab plays but never writes the save.
    const second = await openGame(context, "tab 2");
    await sleep(300);
    const secondNotice = await second.evaluate(() => document.getElementById("notice").textContent);
    check("a second tab says its progress is not kept", /another tab/.test(secondNotice), secondNotice);
    await shot(second, "08-second-tab");
    await second.close();

    // The reload finds the save the level select wrote: Play loads it.
    await page.reload();
    await page.waitForFunction(() => window.laneFirstFrameMs !== undefined, null, { timeout: 30000 });
    figures.reloadFirstFrameMs = await page.evaluate(() => window.laneFirstFrameMs);
    await closeSponsorPages(page);
    const musicSwitch = JSON.stringify((await dump(page)).tree).match(/"name":"music_btn","class":"[^"]*","variant":(\d)/);
    check("the music switch is kept across a reload", musicSwitch && musicSwitch[1] === "2",
          musicSwitch ? `variant ${musicSwitch[1]}` : "no music_btn");
    await tap(page, "music_btn");
    await tap(page, "play_btn");
    await waitForScreen(page, "level_select");
    const profile = (await dump(page)).profile;
    await hide(page, true);
    const musicHidden = (await dump(page)).profile.mainThemeStopped;
    await hide(page, false);
    const musicShown = (await dump(page)).profile.mainThemeStopped;
    check("the music stops while the page is hidden and comes back when shown", musicHidden === true &&
          musicShown === false, `stopped ${musicHidden}, then ${musicShown}`);
    check("the reload finds the saved progress", log.some((l) => l.startsWith("tab 1: Game loaded.")) &&
          profile.totalTimesGameStarted === 1 && profile.game_started_first_time_ever === false,
          `totalTimesGameStarted ${profile.totalTimesGameStarted}`);
    await shot(page, "09-after-reload");

    // Upright, the game letterboxes into the width.
    await page.setViewportSize({ width: 360, height: 640 });
    await sleep(400);
    await shot(page, "10-upright");
    await context.close();

    // Without IndexedDB the game still plays and says once that progress will not be kept.
    const bare = await phoneContext();
    await bare.addInitScript(() => { Object.defineProperty(window, "indexedDB", { value: undefined }); });
    const nosave = await openGame(bare, "no storage");
    const bareNotice = await nosave.evaluate(() => document.getElementById("notice").textContent);
    check("without storage the game says progress will not be kept", /will not be kept/.test(bareNotice), bareNotice);
    await closeSponsorPages(nosave);

    // The rating page opens in a new tab.
    const popup = bare.waitForEvent("page", { timeout: 5000 }).catch(() => null);
    await tap(nosave, "rate_btn");
    const rating = await popup;
    check("the rating page opens in a new tab", rating !== null && /^https:\/\//.test(rating.url()),
          rating ? rating.url() : "no tab");
    if (rating) await rating.close();

    await tap(nosave, "play_btn");
    await waitForScreen(nosave, "level_select");
    check("without storage the game plays on", true);
    await shot(nosave, "11-no-storage");

    // A key on the level select ends the game: the page offers to start again.
    await nosave.keyboard.press("KeyQ");
    await nosave.waitForFunction(() => !document.getElementById("ended").hidden, null, { timeout: 5000 });
    await shot(nosave, "13-ended");
    await nosave.tap("#again");
    await nosave.waitForFunction(() => window.laneFirstFrameMs !== undefined && Module.lane, null, { timeout: 30000 });
    check("the end page starts the game again", (await screen(nosave)) === "main_menu");
    await bare.close();

    // With the browser's storage full the game says so once and plays on.
    const full = await phoneContext();
    await full.addInitScript(() => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (...args) {
            if (window.laneStorageFull) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
            return put.apply(this, args);
        };
    });
    const crammed = await openGame(full, "storage full");
    await crammed.evaluate(() => { window.laneStorageFull = true; });
    await closeSponsorPages(crammed);
    await tap(crammed, "play_btn");
    await waitForScreen(crammed, "level_select");
    await crammed.waitForFunction(() => /storage is full/.test(document.getElementById("notice").textContent),
                                  null, { timeout: 5000 }).catch(() => {});
    const fullNotice = await crammed.evaluate(() => document.getElementById("notice").textContent);
    await shot(crammed, "14-storage-full");
    await tap(crammed, "tutorial_05");
    await tap(crammed, "icon_1");
    await waitForScreen(crammed, "level_1_screen");
    check("with the storage full the game says so and plays on", /storage is full/.test(fullNotice), fullNotice);
    await full.close();
} catch (e) {
    check("the run went through", false, e.message.split("\n")[0]);
} finally {
    await browser.close();
    server.close();
    writeFileSync(join(shots, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
    writeFileSync(join(shots, "console.log"), log.join("\n") + "\n");
    console.log(JSON.stringify(figures));
    console.log(`${passed} passed, ${failed} failed`);
    process.exit(failed ? 1 : 0);
}
