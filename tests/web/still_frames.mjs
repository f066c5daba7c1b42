// What the still screens cost in a phone's browser: the game's frames a second (each run of its
// loop on the page, drawn or not) and the page's main-thread milliseconds a second, resting SECONDS
// on each screen with the music switched off, as bench/realwin rests on them in a window. A figure
// for comparing two builds, not a rule.
//
//   node tests/web/still_frames.mjs BUILD [SECONDS]   (BUILD: build-web; its site/ where there is one)
// A screenshot of each screen goes to BUILD/still-frames/.
import { chromium } from "playwright-core";
import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { browserPath, phone, sleep, tap as tapAndWait, tapStage as tapStageAndWait } from "./phone.mjs";
import { serve, siteOf } from "./server.mjs";

const built = resolve(process.argv[2] || "build-web");
const site = siteOf(built);
const shots = join(built, "still-frames");
mkdirSync(shots, { recursive: true });
const seconds = +(process.argv[3] || 10);
const tap = (page, path) => tapAndWait(page, path, 300);
const tapStage = (page, x, y) => tapStageAndWait(page, x, y, 300);
const shown = (page, path) => page.evaluate((p) => Module.lane.find(p), path);

// Each still screen: the taps that bring it on from the one before, and an item it shows.
const screens = [
    { name: "main menu", shows: "play_btn", open: async () => {} },
    { name: "level select", shows: "icon_1", open: async (page) => {
        await tap(page, "play_btn");
        await tap(page, "tutorial_05");
    } },
    { name: "gem shop", shows: "buy_screen_gems/mc/refil_btn", open: (page) => tap(page, "gems_btn") },
    { name: "cash notice", shows: "cash_menu/mc/ok_btn", open: (page) => tap(page, "buy_screen_gems/mc/refil_btn") },
    { name: "quests", shows: "mc/back_btn", open: async (page) => {
        await tap(page, "cash_menu/mc/ok_btn");
        await tap(page, "quests_btn");
        await sleep(10000);  // the quests' own hint comes and goes

    } },
    { name: "tutorial over a battle", shows: "tutorial_04/mc/next_btn", open: async (page) => {
        await tap(page, "mc/back_btn");
        await tap(page, "icon_1");
        await page.waitForFunction(() => Module.lane.find("tutorial_04/mc/next_btn"), null, { timeout: 10000 });
    } },
    { name: "pause board", shows: "pause_screen/mc/cont_btn", open: async (page) => {
        for (let n = 0; n < 8 && (await shown(page, "tutorial_04/mc/next_btn")); n++)
            await tap(page, "tutorial_04/mc/next_btn");
        await tap(page, "some_mc/slot_07");
        await tapStage(page, 105, 110);
        await tap(page, "pause_btn");
    } },
    { name: "coin shop over the pause", shows: "buy_screen_coins/mc/ok_btn",
      open: (page) => tap(page, "pause_screen/mc/gold_btn") },
];

const server = await serve(site);
const browser = await chromium.launch({ executablePath: browserPath(), headless: true,
                                        args: ["--no-sandbox", "--enable-unsafe-swiftshader"] });
const rows = [];
let lost = 0;
try {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.laneFirstFrameMs !== undefined && window.Module && Module.lane, null,
                               { timeout: 30000 });
    for (let n = 0; n < 8 && (await shown(page, "sponsor_mc/mc")); n++) await tapStage(page, 400, 240);
    await tap(page, "music_btn");
    const cdp = await context.newCDPSession(page);
    await cdp.send("Performance.enable");
    const taskSeconds = async () => (await cdp.send("Performance.getMetrics")).metrics
        .find((m) => m.name === "TaskDuration").value;
    for (const s of screens) {
        await s.open(page);
        await sleep(2000);  // slides and fades settle
        if (!(await shown(page, s.shows))) {
            rows.push({ screen: s.name, error: `${s.shows} not shown` });
            lost++;
            continue;
        }
        const before = await taskSeconds();
        await page.evaluate(() => Module.lane.frames());
        await sleep(seconds * 1000);
        const frames = await page.evaluate(() => Module.lane.frames());
        const spent = (await taskSeconds()) - before;
        await page.screenshot({ path: join(shots, `${s.name.replaceAll(" ", "_")}.png`) });
        rows.push({ screen: s.name, framesPerSecond: +(frames.count / seconds).toFixed(2),
                    pageMainThreadMsPerSecond: +((spent * 1000) / seconds).toFixed(2) });
    }
    await context.close();
} finally {
    await browser.close();
    await server.close();
}
for (const r of rows)
    console.log(r.error ? `${r.screen.padEnd(26)} ${r.error}`
        : `${r.screen.padEnd(26)} ${String(r.framesPerSecond).padStart(7)} frames/s ` +
          `${String(r.pageMainThreadMsPerSecond).padStart(8)} main-thread ms/s`);
console.log(JSON.stringify({ site, seconds, screens: rows }, null, 2));
process.exit(lost ? 1 : 0);
