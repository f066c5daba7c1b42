// Measures a battle's frames on a phone whose CPU is six times slower than this machine: the time
// each frame of the game takes (mean, p95, longest) over RUNS fresh pages of 5 s each, on the
// 740x360 phone at density 3. A figure for comparing two builds, not a rule.
//
//   node tests/web/battle_frames.mjs BUILD [RUNS]   (BUILD: build-web; its site/ where there is one)
import { chromium } from "playwright-core";
import { resolve } from "node:path";
import { browserPath, phone, sleep, tap, tapStage } from "./phone.mjs";
import { serve, siteOf } from "./server.mjs";

const site = siteOf(resolve(process.argv[2] || "build-web"));
const runs = +(process.argv[3] || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const server = await serve(site);
const browser = await chromium.launch({ executablePath: browserPath(), headless: true,
                                        args: ["--no-sandbox", "--enable-unsafe-swiftshader"] });
const each = [];
try {
    for (let i = 0; i < runs; i++) {
        const context = await browser.newContext(phone);
        const page = await context.newPage();
        await page.goto(server.url);
        await page.waitForFunction(() => window.laneFirstFrameMs !== undefined && window.Module && Module.lane, null, { timeout: 30000 });
        for (let n = 0; n < 8 && (await page.evaluate(() => Module.lane.find("sponsor_mc/mc"))); n++) {
            await tapStage(page, 400, 240);
            await sleep(200);
        }
        await tap(page, "play_btn");
        await tap(page, "tutorial_05");
        await tap(page, "icon_1");
        await page.waitForFunction(() => Module.lane.find("tutorial_04/mc/next_btn"), null, { timeout: 10000 });
        for (let n = 0; n < 8 && (await page.evaluate(() => Module.lane.find("tutorial_04/mc/next_btn"))); n++) {
            await tap(page, "tutorial_04/mc/next_btn");
            await sleep(400);
        }
        await tap(page, "some_mc/slot_07");
        await tapStage(page, 105, 110);
        await sleep(1500);
        const cdp = await context.newCDPSession(page);
        await cdp.send("Emulation.setCPUThrottlingRate", { rate: 6 });
        await page.evaluate(() => Module.lane.frames());
        await sleep(5000);
        const frames = await page.evaluate(() => Module.lane.frames());
        await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
        each.push({ frames: frames.count, meanMs: frames.ms / Math.max(1, frames.count), p95Ms: frames.p95_ms,
                    longestMs: frames.longest_ms });
        await context.close();
    }
} finally {
    await browser.close();
    await server.close();
}
const round = (x) => Math.round(x * 100) / 100;
console.log(JSON.stringify({
    site, runs, cpuSlowdown: 6,
    median: { meanMs: round(median(each.map((r) => r.meanMs))), p95Ms: median(each.map((r) => r.p95Ms)),
              longestMs: median(each.map((r) => r.longestMs)), frames: median(each.map((r) => r.frames)) },
    each: each.map((r) => ({ ...r, meanMs: round(r.meanMs) })),
}, null, 2));
