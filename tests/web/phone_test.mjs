// Plays the web build through in headless Chromium as a phone held sideways: the sponsor pages,
// the main menu, the level select, level 1 with a money maker placed, then a reload that must find
// the save. Also: a second tab, a browser without IndexedDB, the tab hidden mid-battle, the back
// gesture. Screenshots of each step and the figures measured go to BUILD/phone-test/.
//
//   node tests/web/phone_test.mjs BUILD      (BUILD: the folder scripts/web built, build-web)
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { serve, siteOf } from "./server.mjs";

const built = resolve(process.argv[2] || "build-web");
const shots = join(built, "phone-test");
mkdirSync(shots, { recursive: true });

let passed = 0, failed = 0;
function check(what, ok, detail = "") {
    if (ok) passed++;
    else failed++;
    console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ` (${detail})` : ""}`);
}

// --- the page served from this machine as a web server would (see server.mjs)
const site = siteOf(built);
// A file's size as the server sends it to a browser that takes `suffix`'s compression.
const sizeAs = (f, suffix) => readFileSync(join(site, existsSync(join(site, f + suffix)) ? f + suffix : f)).length;
const server = await serve(site);
const url = server.url;

function browserPath() {
    if (existsSync("/usr/lib/chromium/chromium")) return "/usr/lib/chromium/chromium";
    return execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
}

const launchOptions = {
    executablePath: browserPath(),
    headless: true,
    // lane-defence.lan stands for a computer on a home network, reached over plain http.
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--host-resolver-rules=MAP lane-defence.lan 127.0.0.1"],
};
const browser = await chromium.launch(launchOptions);
const phone = { viewport: { width: 640, height: 360 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const bigPhone = { viewport: { width: 740, height: 360 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const tablet = { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const figures = {};
const log = [];
// How the console showed the game's own log lines (a warning or an ordinary message).
const logLineTypes = new Set();

// A phone's browser context. With `outside` blank, requests to any other address get a blank
// page from here; that interception also takes the service worker out of the way, so contexts that
// play offline do without it. `storage` is the browser's answer to the page's request to keep its
// storage ("granted" or "denied").
// `kept` makes it a profile kept on disk, as a phone's browser is: Chromium offers installing and
// keeping storage only there, not in the throwaway profiles of the other contexts.
async function phoneContext({ device = phone, outside = "blank", storage = "granted", kept = false } = {}) {
    const context = kept
        ? await chromium.launchPersistentContext(mkdtempSync(join(tmpdir(), "lane-phone-")), { ...launchOptions, ...device })
        : await browser.newContext(device);
    context.kept = kept;
    if (outside === "blank")
        await context.route((u) => u.hostname !== "127.0.0.1" && u.hostname !== "lane-defence.lan",
                            (route) => route.fulfill({ status: 200, contentType: "text/html", body: "" }));
    context.storageAnswer = storage;
    return context;
}

// The answer the context's browser gives to requests to keep a site's storage.
async function answerStorage(page, setting) {
    const cdp = await page.context().newCDPSession(page);
    const { targetInfo } = await cdp.send("Target.getTargetInfo");
    // The answer holds while the session that gave it stays attached.
    await cdp.send("Browser.setPermission", { permission: { name: "persistent-storage" }, setting,
                                              origin: new URL(url).origin, browserContextId: targetInfo.browserContextId });
}

async function openGame(context, name, at = url) {
    const page = await context.newPage();
    await answerStorage(page, context.storageAnswer);
    page.on("console", (m) => {
        log.push(`${name}: ${m.text()}`);
        if (/^Game (saved|loaded)\./.test(m.text())) logLineTypes.add(m.type());
    });
    page.on("pageerror", (e) => log.push(`${name}: page error: ${e.message}`));
    await page.goto(at);
    await started(page);
    return page;
}
const started = (page) => page.waitForFunction(() => window.laneFirstFrameMs !== undefined, null, { timeout: 30000 });
const noticeOf = (page) => page.evaluate(() => {
    const box = document.getElementById("notice");
    return box.hidden ? "" : box.textContent;
});
// The service worker's registration once it is active, or null where the page has none.
const workerState = (page) => page.evaluate(async () => {
    if (!navigator.serviceWorker) return null;
    const registration = await Promise.race([navigator.serviceWorker.ready, new Promise((ok) => setTimeout(ok, 10000))]);
    return registration && registration.active ? registration.active.state : null;
});

const dump = (page) => page.evaluate(() => Module.lane.dump());
const screen = async (page) => (await dump(page)).screen;
const shot = (page, name) => page.screenshot({ path: join(shots, `${name}.png`) });
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Tells the page it is hidden or shown, as switching tabs or apps would. A hidden page gets no
// animation frames from the browser: they are held until it is shown again.
async function hide(page, hidden) {
    await page.evaluate((h) => {
        if (h && !window.laneShownFrames) {
            window.laneShownFrames = window.requestAnimationFrame;
            window.laneHeldFrames = [];
            window.requestAnimationFrame = (f) => window.laneHeldFrames.push(f);
        }
        if (!h && window.laneShownFrames) {
            window.requestAnimationFrame = window.laneShownFrames;
            delete window.laneShownFrames;
            window.laneHeldFrames.forEach((f) => requestAnimationFrame(f));
        }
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
             gameMsPerTick: frames.ms / (gameMs / (1000 / 30)), meanFrameMs: frames.ms / Math.max(1, frames.count),
             p95FrameMs: frames.p95_ms, longestFrameMs: frames.longest_ms };
}


// --- an app on the phone: installable, offline, full screen, clear of the phone's own edges
async function appChecks() {
    const context = await phoneContext({ device: bigPhone, outside: "allowed", kept: true });
    const page = await openGame(context, "app");
    const cdp = await context.newCDPSession(page);

    const manifest = await page.evaluate(async () => {
        const link = document.querySelector('link[rel="manifest"]');
        return (await fetch(link.href)).json();
    });
    const sizes = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`);
    const pageColour = await page.evaluate(() => document.querySelector('meta[name="theme-color"]').content);
    check("the page and the manifest have one theme colour", pageColour === manifest.theme_color,
          `page ${pageColour}, manifest ${manifest.theme_color}`);
    check("the manifest names the game, full screen, sideways, with its colours and icons",
          manifest.name === "Lane Defence" && manifest.short_name && manifest.display === "fullscreen" &&
          manifest.orientation === "landscape" && manifest.theme_color && manifest.background_color &&
          ["192x192 any", "512x512 any", "512x512 maskable"].every((x) => sizes.includes(x)), sizes.join(", "));
    const icons = await page.evaluate(async (list) => {
        const load = (src) => new Promise((ok) => {
            const image = new Image();
            image.onload = () => ok(`${image.naturalWidth}x${image.naturalHeight}`);
            image.onerror = () => ok("missing");
            image.src = src;
        });
        const out = {};
        for (const src of list) out[src] = await load(src);
        return out;
    }, [...manifest.icons.map((i) => i.src), "apple-touch-icon.png", "favicon.ico"]);
    check("every icon loads at its size", manifest.icons.every((i) => icons[i.src] === i.sizes) &&
          icons["apple-touch-icon.png"] === "180x180" && icons["favicon.ico"] !== "missing", JSON.stringify(icons));
    const worker = await workerState(page);
    check("the service worker is active", worker === "activated", String(worker));
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    check("Chromium finds the page installable", installabilityErrors.length === 0,
          installabilityErrors.map((e) => e.errorId).join(", "));

    // The first tap takes the whole screen and still does what it does in the game.
    await page.waitForTimeout(300);
    const sponsorBefore = JSON.stringify((await dump(page)).tree);
    await tapStage(page, 400, 240);
    await sleep(400);
    const full = await page.evaluate(() => !!document.fullscreenElement);
    const tapped = JSON.stringify((await dump(page)).tree) !== sponsorBefore;
    check("the first tap takes the full screen and is a tap in the game too", full && tapped,
          `full screen ${full}, the sponsor page turned ${tapped}`);
    await shot(page, "19-full-screen-740x360");
    await page.evaluate(() => document.exitFullscreen().catch(() => {}));
    const zoomBlocked = await page.evaluate(() => {
        const e = new Event("gesturestart", { cancelable: true, bubbles: true });
        document.body.dispatchEvent(e);
        return e.defaultPrevented;
    });
    check("iOS pinch gestures do not zoom", zoomBlocked);

    // The phone's notch and home indicator: the game stays inside what is left.
    const insets = { top: 0, right: 44, bottom: 21, left: 44 };
    const emulated = await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets }).then(() => true, () => false);
    if (emulated) {
        await sleep(300);
        const box = await page.evaluate(() => {
            const r = document.getElementById("canvas").getBoundingClientRect();
            return { x: r.x, y: r.y, right: innerWidth - r.right, bottom: innerHeight - r.bottom };
        });
        check("the game keeps clear of the phone's safe-area insets", box.x === insets.left && box.y === insets.top &&
              box.right === insets.right && box.bottom === insets.bottom, JSON.stringify(box));
        await shot(page, "20-safe-area-740x360");
        await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 0, right: 0, bottom: 0, left: 0 } });
    } else {
        check("the game keeps clear of the phone's safe-area insets (not emulated by this Chromium)", true);
    }

    // Installed, the app opens full screen (display-mode: fullscreen, which Chromium's protocol
    // cannot emulate: the page is told so here) and the first tap asks for nothing more.
    for (const [device, size] of [[bigPhone, "740x360"], [tablet, "1024x768"]]) {
        const installed = await phoneContext({ device, outside: "allowed" });
        await installed.addInitScript(() => {
            const real = window.matchMedia.bind(window);
            window.matchMedia = (q) => /display-mode:\s*fullscreen/.test(q) ? { matches: true, media: q } : real(q);
            Element.prototype.requestFullscreen = () => { window.laneAskedFullscreen = true; return Promise.resolve(); };
        });
        const app = await openGame(installed, "installed");
        await closeSponsorPages(app);
        check(`installed, the first tap asks for no full screen (${size})`, !(await app.evaluate(() => window.laneAskedFullscreen)));
        await shot(app, `21-installed-${size}`);
        await installed.close();
    }

    // A second start with the server stopped: the worker has everything.
    const offline = await serve(site);
    const again = await openGame(context, "before offline", offline.url);
    await workerState(again);
    await again.close();
    await offline.close();
    const t0 = Date.now();
    const alone = await openGame(context, "offline", offline.url);
    figures.offlineFirstFrameMs = await alone.evaluate(() => window.laneFirstFrameMs);
    check("with the server stopped the game starts from what it kept", (await screen(alone)) === "main_menu",
          `${figures.offlineFirstFrameMs.toFixed(0)} ms to the first frame (${Date.now() - t0} ms in all)`);
    await alone.waitForTimeout(300);
    await shot(alone, "22-offline-start-740x360");
    await closeSponsorPages(alone);
    await tap(alone, "play_btn");
    await waitForScreen(alone, "level_select");
    check("offline the game plays on", true);
    await context.close();

    // The tablet, where the browser refuses the full screen: nothing is said, the game plays.
    const big = await phoneContext({ device: tablet, outside: "allowed" });
    await big.addInitScript(() => {
        Element.prototype.requestFullscreen = () => Promise.reject(new TypeError("Permissions check failed"));
    });
    const onTablet = await openGame(big, "tablet");
    await closeSponsorPages(onTablet);
    await tap(onTablet, "play_btn");
    await waitForScreen(onTablet, "level_select");
    check("a refused full screen changes nothing", !/full/i.test(await noticeOf(onTablet)) &&
          !log.some((l) => l.startsWith("tablet: page error")), await noticeOf(onTablet));
    await shot(onTablet, "23-level-select-1024x768");
    await big.close();
}

// --- the other languages: fetched only for a player of one, kept for offline play, carried into a
// new version
async function languageChecks() {
    const page0 = readFileSync(join(site, "index.html"), "utf8");
    const languages = JSON.parse(/var languageFiles = (\{.*\});/.exec(page0)[1]);
    const isLanguageFile = (path) => /^\/(locale|fonts)\//.test(path);
    const gzipOf = (url) => sizeAs(url, ".gz");
    check("the page offers every language of po/LINGUAS with its catalog and font",
          Object.keys(languages).length > 0 && Object.values(languages).every((f) => f.length === 2 &&
              f.some((x) => /^locale\//.test(x.path)) && f.some((x) => /^fonts\//.test(x.path))),
          Object.keys(languages).join(" "));
    // The main menu's words, as a picture: what a language changes.
    const menuShot = async (page, name) => {
        await closeSponsorPages(page);
        await waitForScreen(page, "main_menu");
        await sleep(500);
        const { x, y, width, height } = await page.evaluate(() => {
            const r = document.getElementById("canvas").getBoundingClientRect();
            return { x: r.x, y: r.y, width: r.width, height: r.height };
        });
        return page.screenshot({ path: join(shots, `${name}.png`), clip: { x, y, width, height } });
    };

    // English: not one language file.
    const english = await serve(site);
    const inEnglish = await phoneContext({ outside: "allowed" });
    const englishPage = await openGame(inEnglish, "english", english.url);
    await sleep(2000);
    const englishMenu = await menuShot(englishPage, "30-main-menu-en");
    check("an English visit fetches no language's files", !english.state.requests.some(isLanguageFile),
          english.state.requests.filter(isLanguageFile).join(", "));
    await inEnglish.close();
    await english.close();

    // A German and a Japanese phone: the browser's language brings its files and the game speaks it.
    const visits = [["de", "de-DE"], ["ja", "ja-JP"]].filter(([code]) => languages[code]);
    check("the languages the phone test visits are built", visits.length === 2, visits.map((v) => v[0]).join(" "));
    figures.languages = {};
    for (const [code, tag] of visits) {
        const server = await serve(site);
        const context = await chromium.launchPersistentContext(mkdtempSync(join(tmpdir(), "lane-phone-")),
                                                               { ...launchOptions, ...phone, locale: tag });
        context.storageAnswer = "granted";
        const page = await openGame(context, code, server.url);
        const spoke = await page.waitForFunction((c) => document.documentElement.lang === c.replace("_", "-"), code,
                                                 { timeout: 15000 }).then(() => true, () => false);
        const fetched = server.state.requests.filter(isLanguageFile).map((r) => r.slice(1));
        const own = languages[code].map((f) => f.url);
        const extra = own.reduce((sum, url) => sum + gzipOf(url), 0);
        figures.languages[code] = { catalogGzip: gzipOf(own.find((u) => u.startsWith("locale/"))),
                                    fontGzip: gzipOf(own.find((u) => u.startsWith("fonts/"))), extraGzip: extra };
        const menu = await menuShot(page, `31-main-menu-${code}`);
        check(`a ${tag} phone fetches ${code}'s catalog and font, nothing else, and the game speaks it`,
              spoke && JSON.stringify([...new Set(fetched)].sort()) === JSON.stringify([...own].sort()) &&
              !menu.equals(englishMenu), `${fetched.join(", ")}; ${extra} B gzip more`);
        if (["ja", "ko", "zh_CN"].includes(code))
            check(`${code} adds at most 400 KB gzip`, extra <= 400e3, `${extra} B`);
        // Kept by the worker: the next start, with the server stopped, speaks it still.
        await workerState(page);
        await page.waitForFunction((urls) => caches.keys().then((names) => Promise.all(names.map((n) =>
            caches.open(n).then((c) => c.keys())))).then((lists) => urls.every((u) => lists.flat().some((r) => r.url.endsWith(u)))),
            own, { timeout: 10000, polling: 250 }).catch(() => {});
        await page.close();
        await server.close();
        const offline = await openGame(context, `${code} offline`, server.url);
        const spokeOffline = await offline.waitForFunction((c) => document.documentElement.lang === c.replace("_", "-"),
                                                           code, { timeout: 15000 }).then(() => true, () => false);
        const offlineMenu = await menuShot(offline, `32-main-menu-${code}-offline`);
        check(`offline after one visit the game still speaks ${code}`, spokeOffline && offlineMenu.equals(menu));
        await context.close();
    }

    // A new version carries a kept language over: copied where its files did not change, fetched
    // where they did; offline, the version in use keeps them until the new one has them all.
    const [code, tag] = visits[0];
    const older = join(built, "phone-test", "older-language-site");
    rmSync(older, { recursive: true, force: true });
    cpSync(site, older, { recursive: true });
    for (const f of ["index.html.gz", "index.html.br", "service-worker.js.gz", "service-worker.js.br"]) rmSync(join(older, f), { force: true });
    writeFileSync(join(older, "index.html"), page0.replace("<title>", "<!-- older --><title>"));
    writeFileSync(join(older, "service-worker.js"), readFileSync(join(site, "service-worker.js"), "utf8")
        .replace(/var version = "([0-9a-f]+)"/, 'var version = "0lder$1"'));
    const moving = await serve(older);
    const context = await chromium.launchPersistentContext(mkdtempSync(join(tmpdir(), "lane-phone-")),
                                                           { ...launchOptions, ...phone, locale: tag });
    context.storageAnswer = "granted";
    const first = await openGame(context, `${code} older`, moving.url);
    await workerState(first);
    await first.waitForFunction((c) => document.documentElement.lang === c, code, { timeout: 15000 }).catch(() => {});
    await sleep(1000);
    // The new version, with one of the language's files changed: the worker must fetch that one.
    moving.pointAt(site);
    const before = moving.state.requests.length;
    const keysOf = (p) => p.evaluate(async () => {
        const out = {};
        for (const n of await caches.keys()) out[n] = (await (await caches.open(n)).keys()).map((r) => new URL(r.url).pathname);
        return out;
    });
    await first.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update().catch(() => {}));
    let caches = await keysOf(first);
    const newName = `lane-defence-${/var version = "([0-9a-f]+)"/.exec(readFileSync(join(site, "service-worker.js"), "utf8"))[1]}`;
    for (let i = 0; i < 80 && !(caches[newName] && languages[code].every((f) => caches[newName].some((k) => k.endsWith(f.url)))); i++) {
        await sleep(250);
        caches = await keysOf(first);
    }
    const refetched = moving.state.requests.slice(before).filter(isLanguageFile);
    check(`a new version's worker carries the kept ${code} over, copied, not fetched again`,
          !!caches[newName] && languages[code].every((f) => caches[newName].some((k) => k.endsWith(f.url))) &&
          refetched.length === 0, `${JSON.stringify(caches)}; fetched ${refetched.join(", ")}`);

    // A version whose catalog for the language changed: while the server cannot give the new one
    // its install fails and the version in use keeps the language; once it can, the new one has it.
    const catalog = languages[code].find((f) => f.path.startsWith("locale/")).url;
    const changedCatalog = catalog.replace(/\.[0-9a-f]{12}\./, ".c0ffee000000.");
    const changed = join(built, "phone-test", "changed-language-site");
    rmSync(changed, { recursive: true, force: true });
    cpSync(site, changed, { recursive: true });
    for (const f of ["index.html.gz", "index.html.br", "service-worker.js.gz", "service-worker.js.br"]) rmSync(join(changed, f), { force: true });
    for (const f of ["index.html", "service-worker.js"])
        writeFileSync(join(changed, f), readFileSync(join(site, f), "utf8").split(catalog).join(changedCatalog)
            .replace(/var version = "([0-9a-f]+)"/, 'var version = "chang3d$1"'));
    for (const suffix of ["", ".gz", ".br"]) rmSync(join(changed, catalog + suffix), { force: true });
    const changedName = newName.replace("lane-defence-", "lane-defence-chang3d");
    moving.pointAt(changed);
    const update = (p) => p.evaluate(async () => {
        const r = await navigator.serviceWorker.getRegistration();
        await r.update().catch(() => {});
        for (let i = 0; i < 100 && (r.installing || r.waiting); i++) await new Promise((ok) => setTimeout(ok, 100));
    });
    await update(first);
    const whileMissing = await keysOf(first);
    check(`without the changed ${code} catalog the new version does not install and the one in use keeps ${code}`,
          !whileMissing[changedName] && languages[code].every((f) => whileMissing[newName].some((k) => k.endsWith(f.url))),
          Object.keys(whileMissing).join(", "));
    for (const suffix of ["", ".gz", ".br"])
        if (existsSync(join(site, catalog + suffix))) cpSync(join(site, catalog + suffix), join(changed, changedCatalog + suffix));
    await update(first);
    let afterChange = await keysOf(first);
    for (let i = 0; i < 40 && !afterChange[changedName]; i++) {
        await sleep(250);
        afterChange = await keysOf(first);
    }
    check(`once it can be had, the new version has the changed ${code} catalog`,
          !!afterChange[changedName] && afterChange[changedName].some((k) => k.endsWith(changedCatalog)),
          JSON.stringify(afterChange[changedName] || null));
    await context.close();
    await moving.close();
}

// A save: the level select writes one.
async function makeSave(page) {
    await closeSponsorPages(page);
    await tap(page, "play_btn");
    await waitForScreen(page, "level_select");
    await sleep(600);
}

// --- the save's storage, and pages that meet an odd state
async function oddStates() {
    // Both answers to the request to keep the storage: kept, nothing said; refused, said once ever.
    const kept = await phoneContext({ outside: "allowed", storage: "granted", kept: true });
    const keptPage = await openGame(kept, "storage kept");
    await makeSave(keptPage);
    await keptPage.waitForFunction(() => navigator.storage.persisted(), null, { timeout: 5000, polling: 200 }).catch(() => {});
    const persisted = await keptPage.evaluate(() => navigator.storage.persisted());
    check("with a save the page asks to keep its storage, and says nothing when it is kept",
          persisted === true && (await noticeOf(keptPage)) === "", `persisted ${persisted}`);
    await kept.close();

    // On a tablet, where the letterbox leaves bands above and below the game, the notice stays off
    // the HUD along the top of the screen.
    const refused = await phoneContext({ device: tablet, outside: "allowed", storage: "denied", kept: true });
    const refusedPage = await openGame(refused, "storage refused");
    await makeSave(refusedPage);
    await refusedPage.waitForFunction(() => /may clear/.test(document.getElementById("notice").textContent), null,
                                      { timeout: 5000 }).catch(() => {});
    const said = await noticeOf(refusedPage);
    check("refused, the page says once that the browser may clear the progress, and nothing of iPhones elsewhere",
          /may clear/.test(said) && !/iPhone|home screen/.test(said), said);
    const noticeBox = await refusedPage.evaluate(() => {
        const box = document.getElementById("notice").getBoundingClientRect();
        const stage = document.getElementById("canvas").getBoundingClientRect();
        const fit = Math.min(stage.width / 800, stage.height / 480);
        // The HUD: the top 80 of the stage's 480 rows.
        return { top: box.top, bottom: box.bottom, hudBottom: (stage.height - 480 * fit) / 2 + stage.top + 80 * fit };
    });
    check("the storage notice keeps off the HUD", noticeBox.top >= noticeBox.hudBottom, JSON.stringify(noticeBox));
    await shot(refusedPage, "24-storage-refused-1024x768");
    await refusedPage.reload();
    await started(refusedPage);
    await makeSave(refusedPage);
    await sleep(500);
    const remembered = await refusedPage.evaluate(() => localStorage.getItem("lane-defence.storage-notice"));
    check("the notice is not said again on the next visit", !/may clear/.test(await noticeOf(refusedPage)) &&
          remembered !== null, `local storage ${remembered}`);
    const inSave = await refusedPage.evaluate(() => JSON.stringify(Module.lane.dump().profile));
    check("what was said is not kept in the save", !/storage-notice|may clear/.test(inSave));

    // Storage cleared between visits: a fresh start, as on a new phone.
    await refusedPage.context().newCDPSession(refusedPage).then((c) => c.send("Storage.clearDataForOrigin",
        { origin: new URL(url).origin, storageTypes: "all" }));
    await refusedPage.reload();
    await started(refusedPage);
    const fresh = (await dump(refusedPage)).profile;
    check("with the storage cleared the game starts afresh", (await screen(refusedPage)) === "main_menu" &&
          fresh.totalTimesGameStarted === 0, `totalTimesGameStarted ${fresh.totalTimesGameStarted}`);
    await refused.close();

    // On an iPhone the notice also says where a save of its own is kept.
    const iphone = { ...phone, userAgent: "Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 " +
                     "(KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1" };
    const onIphone = await phoneContext({ device: iphone, outside: "allowed", storage: "denied", kept: true });
    const iphonePage = await openGame(onIphone, "iphone");
    await makeSave(iphonePage);
    await iphonePage.waitForFunction(() => /may clear/.test(document.getElementById("notice").textContent), null,
                                     { timeout: 5000 }).catch(() => {});
    const saidOnIphone = await noticeOf(iphonePage);
    check("on an iPhone the notice speaks of the home-screen app", /may clear/.test(saidOnIphone) && /home screen/.test(saidOnIphone),
          saidOnIphone);
    await shot(iphonePage, "24-storage-refused-iphone");
    await onIphone.close();

    // The server without the game's script: the page says what failed, not that there is no connection.
    const missing = await phoneContext({ outside: "blank" });
    await missing.route(/lane-defence\.[0-9a-f]+\.js$/, (route) => route.fulfill({ status: 404, body: "" }));
    const notFound = await missing.newPage();
    await notFound.goto(url);
    await notFound.waitForFunction(() => !document.getElementById("retry").hidden, null, { timeout: 15000 }).catch(() => {});
    const notFoundText = await notFound.evaluate(() => document.getElementById("status").textContent);
    check("a script the server does not have is said to be missing (404), not a lost connection",
          /404/.test(notFoundText) && /lane-defence\.[0-9a-f]+\.js/.test(notFoundText) && !/no connection/i.test(notFoundText),
          notFoundText);
    await shot(notFound, "26-script-not-found");
    await missing.close();

    // No network on a first visit: the page itself came, its files did not.
    const cut = await phoneContext({ outside: "blank" });
    await cut.route(/lane-defence\.[0-9a-f]+\.(js|wasm|data)$/, (route) => route.abort("internetdisconnected"));
    const lost = await cut.newPage();
    await lost.goto(url);
    await lost.waitForFunction(() => !document.getElementById("retry").hidden, null, { timeout: 15000 }).catch(() => {});
    const lostText = await lost.evaluate(() => document.getElementById("status").textContent);
    check("without a network on the first visit the page says so and offers to try again",
          /no connection/i.test(lostText) && await lost.evaluate(() => !document.getElementById("retry").hidden), lostText);
    await shot(lost, "25-no-network-first-visit");
    await cut.close();

    // A worker of an older version still installed: that version plays once more, complete, while
    // the new one arrives; the start after is the new one.
    const older = join(built, "phone-test", "older-site");
    rmSync(older, { recursive: true, force: true });
    cpSync(site, older, { recursive: true });
    for (const f of ["index.html.gz", "index.html.br", "service-worker.js.gz", "service-worker.js.br"]) rmSync(join(older, f), { force: true });
    writeFileSync(join(older, "index.html"), readFileSync(join(site, "index.html"), "utf8").replace("<title>", "<!-- older --><title>"));
    writeFileSync(join(older, "service-worker.js"), readFileSync(join(site, "service-worker.js"), "utf8")
        .replace(/var version = "([0-9a-f]+)"/, 'var version = "0lder$1"'));
    const moving = await serve(older);
    const upgraded = await phoneContext({ outside: "allowed" });
    const first = await openGame(upgraded, "older version", moving.url);
    await workerState(first);
    moving.pointAt(site);
    const whichPage = (p) => p.evaluate(() => document.documentElement.innerHTML.includes("<!-- older -->") ? "older" : "new");
    const loadedFiles = (p) => p.evaluate(() => performance.getEntriesByType("resource").map((r) => r.name)
        .filter((n) => /lane-defence\.[0-9a-f]{12}\./.test(n)).every((n) => document.documentElement.innerHTML.includes(n.split("/").pop())));
    await first.reload();
    await started(first);
    const during = await whichPage(first);
    const duringWhole = await loadedFiles(first);
    // The new version's worker is active once its cache is filled and no worker is still on its way.
    const workersOf = (p) => p.evaluate(async () => {
        const r = await navigator.serviceWorker.getRegistration();
        return { keys: await caches.keys(), active: r && r.active && r.active.state, installing: !!(r && r.installing),
                 waiting: !!(r && r.waiting) };
    });
    let workers = await workersOf(first);
    const waitedFrom = Date.now();
    while (Date.now() - waitedFrom < 20000 && (workers.installing || workers.waiting || workers.active !== "activated" ||
                                                !workers.keys.some((k) => !k.includes("0lder")))) {
        await sleep(250);
        workers = await workersOf(first);
    }
    await first.reload();
    await started(first);
    const after = await whichPage(first);
    check("an older version's worker starts the older page once, whole, then the new one",
          during === "older" && duringWhole && after === "new" && (await loadedFiles(first)), `${during}, then ${after}; ${JSON.stringify(workers)}, ${Date.now() - waitedFrom} ms`);
    await upgraded.close();

    // A version whose worker cannot fetch one of its files: the install fails and leaves no cache
    // behind, and the next good version keeps the one that was in use beside it, not the failed one.
    const broken = join(built, "phone-test", "broken-site");
    rmSync(broken, { recursive: true, force: true });
    cpSync(site, broken, { recursive: true });
    for (const f of ["service-worker.js.gz", "service-worker.js.br"]) rmSync(join(broken, f), { force: true });
    writeFileSync(join(broken, "service-worker.js"), readFileSync(join(site, "service-worker.js"), "utf8")
        .replace(/var version = "([0-9a-f]+)"/, 'var version = "broken$1"')
        .replace("var files = [", 'var files = ["lane-defence.000000000000.js", '));
    moving.pointAt(older);
    const switching = await phoneContext({ outside: "allowed" });
    const before = await openGame(switching, "before a failed install", moving.url);
    await workerState(before);
    // Asks the browser to look for a new worker and waits until none is on its way.
    const lookAgain = (p) => p.evaluate(async () => {
        const r = await navigator.serviceWorker.getRegistration();
        await r.update().catch(() => {});
        for (let i = 0; i < 100 && (r.installing || r.waiting); i++) await new Promise((ok) => setTimeout(ok, 100));
        return caches.keys();
    });
    const inUse = (await lookAgain(before)).filter((k) => k.includes("0lder"));
    moving.pointAt(broken);
    const afterFailure = await lookAgain(before);
    moving.pointAt(site);
    const afterNew = await lookAgain(before);
    const version = /var version = "([0-9a-f]+)"/.exec(readFileSync(join(site, "service-worker.js"), "utf8"))[1];
    check("a failed install leaves no cache, and the next version keeps the one in use",
          inUse.length === 1 && !afterFailure.some((k) => k.includes("broken")) &&
          JSON.stringify(afterNew.filter((k) => k !== "lane-defence-state").sort()) ===
              JSON.stringify([inUse[0], `lane-defence-${version}`].sort()),
          `in use ${inUse}; after the failure ${afterFailure}; after the new one ${afterNew}`);
    await switching.close();
    await moving.close();

    // Plain http on a computer of the home network: no service worker there, the game plays and the
    // page says nothing is wrong.
    const lan = await phoneContext({ outside: "allowed" });
    const lanUrl = `http://lane-defence.lan:${server.port}/`;
    const onLan = await openGame(lan, "lan", lanUrl);
    const lanState = await onLan.evaluate(() => ({ secure: window.isSecureContext, worker: !!navigator.serviceWorker }));
    await makeSave(onLan);
    await sleep(500);
    check("over plain http on a home network the game plays and says nothing wrong",
          !lanState.secure && !lanState.worker && (await screen(onLan)) === "level_select" &&
          (await noticeOf(onLan)) === "" && !log.some((l) => l.startsWith("lan: page error")),
          `${JSON.stringify(lanState)}, notice "${await noticeOf(onLan)}"`);
    await lan.close();
}

try {
    // --- download size: each file a first visit fetches (the home-screen icons Chromium fetches
    // for its install check among them), as the server sends it to a browser that takes gzip
    const sent = readFileSync(join(site, "index.html"), "utf8");
    const files = JSON.parse(/var files = (\{.*\});/.exec(sent)[1]);
    const fetched = ["index.html", "service-worker.js", "manifest.webmanifest", "favicon.ico", "icon-192.png",
                     "icon-512.png", ...Object.values(files).map((f) => f.name)];
    figures.download = { gzip: 0, brotli: 0 };
    for (const f of fetched) {
        figures.download.gzip += sizeAs(f, ".gz");
        figures.download.brotli += sizeAs(f, ".br");
    }
    check("the download is at most 1.2 MB gzip", figures.download.gzip <= 1.2e6,
          `${(figures.download.gzip / 1e6).toFixed(3)} MB gzip, ${(figures.download.brotli / 1e6).toFixed(3)} MB brotli`);

    const context = await phoneContext();
    // What the loading cover said, in order, up to the first frame.
    await context.addInitScript(() => {
        window.laneStatusSaid = [];
        new MutationObserver(() => {
            const status = document.getElementById("status");
            const said = window.laneStatusSaid;
            if (status && said[said.length - 1] !== status.textContent) said.push(status.textContent);
        }).observe(document, { subtree: true, childList: true, characterData: true });
    });
    const page = await openGame(context, "tab 1");
    const statusSaid = await page.evaluate(() => window.laneStatusSaid);
    check("once the bar is full the page says the game is starting", statusSaid[statusSaid.length - 1] === "Starting the game…",
          statusSaid.join(" / "));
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

    // The same battle on a phone six times slower than this machine: a figure, not a rule.
    const slow = await page.context().newCDPSession(page);
    await slow.send("Emulation.setCPUThrottlingRate", { rate: 6 });
    figures.battleCpuSlowed6 = await mainThreadMs(page, 5000);
    await slow.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    await slow.detach();
    check("a battle on a CPU slowed 6x is measured", true,
          `${figures.battleCpuSlowed6.gameMsPerTick.toFixed(2)} ms a tick; frames: mean ` +
          `${figures.battleCpuSlowed6.meanFrameMs.toFixed(2)} ms, p95 ${figures.battleCpuSlowed6.p95FrameMs.toFixed(1)} ms, ` +
          `longest ${figures.battleCpuSlowed6.longestFrameMs.toFixed(1)} ms`);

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
    const cameBack = await dump(page);
    check("a battle hidden and shown again comes back under the pause, halted",
          JSON.stringify(cameBack.tree).includes('"class":"pause_screen"') && cameBack.battle.game_running === false,
          JSON.stringify(cameBack.battle));
    await tap(page, "pause_screen/mc/cont_btn");
    await sleep(300);

    // The HUD's pause button, for phones without a back key, opens the same pause.
    await tap(page, "pause_btn");
    await sleep(300);
    const byButton = await dump(page);
    check("the HUD's pause button pauses the battle",
          JSON.stringify(byButton.tree).includes('"class":"pause_screen"') && byButton.battle.game_running === false,
          JSON.stringify(byButton.battle));
    await shot(page, "06-pause-button");
    // How much memory the battle has taken the wasm to (it starts at its initial size and grows).
    figures.wasmMemoryBytes = await page.evaluate(() => Module.HEAPU8.buffer.byteLength);
    await tap(page, "pause_screen/mc/cont_btn");
    await sleep(300);

    // The back gesture is the back key: it pauses the battle and the page stays, for three of them
    // in a row with no touch between (a phone's installed app would close on leaving the page).
    const backs = [];
    for (let i = 0; i < 3; i++) {
        await page.goBack({ timeout: 3000 }).catch(() => {});
        await sleep(400);
        const after = await page.evaluate(() => ({ url: location.href, game: !!window.Module && !!Module.lane }));
        const d = after.game ? await dump(page) : null;
        backs.push({ url: after.url, paused: !!d && JSON.stringify(d.tree).includes('"class":"pause_screen"') &&
                     d.battle.game_running === false });
    }
    check("three back gestures in a row pause the battle and stay in the game",
          backs.every((b) => b.url === url && b.paused), JSON.stringify(backs));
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
    check("the game's log lines are ordinary console messages, not warnings",
          logLineTypes.size === 1 && logLineTypes.has("log"), [...logLineTypes].join(", "));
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

    await appChecks();
    await languageChecks();
    await oddStates();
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
