// Phones and tablets as the tests play them, for the desktop program's page
// and the browser-only site alike: a touch screen of a given size, a
// screenshot of the whole page, and what on it is too narrow or no longer
// shows a name beside its translation.
import os from 'node:os';
import path from 'node:path';
import { LONG_WAIT_MS } from './harness.mjs';

export const PHONE = { width: 375, height: 740 };
export const TABLET = { width: 768, height: 1024 };

// Opens the page as a touch device of `viewport`'s size would.
export async function openTouchPage(browser, url, viewport) {
  const page = await browser.newPage({ viewport, hasTouch: true, isMobile: true });
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error));
  await page.goto(url);
  await page.locator('.version').filter({ hasText: /\S/ }).waitFor({ timeout: LONG_WAIT_MS });
  return page;
}

// The whole page from its top. The page scrolls inside its body, which a
// full-page screenshot does not follow, so the window is made as tall as it.
export async function screenshot(page, name) {
  const file = path.join(process.env.ZENTOK_SCREENSHOT_DIR || os.tmpdir(), name);
  const size = page.viewportSize();
  const height = await page.evaluate(() => { document.body.scrollTop = 0; return document.body.scrollHeight; });
  await page.setViewportSize({ width: size.width, height: Math.max(size.height, height) });
  await page.screenshot({ path: file });
  await page.setViewportSize(size);
  console.log(`screenshot: ${file}`);
}

// What on the page is too narrow or leaves the window, read in the page.
export function narrowProblems(page) {
  return page.evaluate(() => {
    const found = [];
    const width = document.documentElement.clientWidth;
    const scroller = document.scrollingElement;
    if (document.body.scrollWidth > width || scroller.scrollWidth > width) found.push(`the page is ${document.body.scrollWidth} px wide`);
    for (const element of document.querySelectorAll('#app *')) {
      const box = element.getBoundingClientRect();
      if (box.width > 0 && (box.left < 0 || box.right > width + 0.5)) found.push(`${element.outerHTML.slice(0, 60)} leaves the window`);
    }
    for (const selector of ['.the-input', '.the-output']) {
      const box = document.querySelector(selector).getBoundingClientRect();
      if (box.width < 300) found.push(`${selector} is ${box.width} px wide`);
      if (box.height < 12 * 20) found.push(`${selector} is ${box.height} px tall`);
    }
    // Stacked, the panes do not stand line beside line: each output row
    // shows its name, then its translation on the same line.
    for (const row of document.querySelectorAll('.the-output .output-line')) {
      const [name, text] = ['.output-name', '.output-text'].map((selector) => row.querySelector(selector)?.getBoundingClientRect());
      const box = row.getBoundingClientRect();
      const onRow = (part) => part.top + part.height / 2 > box.top && part.top + part.height / 2 < box.bottom;
      if (!name || !text) found.push(`output row ${Number(row.dataset.line) + 1} lacks its name or its translation`);
      else if (!onRow(name) || !onRow(text) || name.right > text.left) found.push(`output row ${Number(row.dataset.line) + 1} breaks its pair`);
    }
    return found;
  });
}

export async function tapOutputLine(page, index) {
  await page.locator('.the-output').tap({ position: { x: 40, y: 4 + 20 * index + 10 } });
}
