// Offline and installable: after one visit both programs start without a
// network, and the page is an installable app (manifest, icons).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { TIMEOUT, eachBrowser } from './harness.mjs';

eachBrowser('offline and installable', (ctx) => {
  test('after one visit both programs start without the network', async () => {
    await ctx.open('');
    await ctx.page.waitForFunction(async () => (await navigator.serviceWorker?.ready)?.active?.state === 'activated',
      { timeout: TIMEOUT });
    // Every request now fails as with no network at all.
    ctx.hold = (path, res) => res.destroy();
    try {
      await ctx.open('?program=finance');
      await ctx.showing('FINANCE MENU');
      await ctx.open('?program=zorivan');
      await ctx.showing('ARE YOU READY TO PROCEED');
    } finally {
      ctx.hold = null;
    }
  });

  test('the manifest names the app with icons and a standalone display', async () => {
    await ctx.open('');
    const manifest = await ctx.page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const response = await fetch(link.href);
      const json = await response.json();
      const icons = await Promise.all(json.icons.map(async (icon) => {
        const bitmap = await createImageBitmap(await (await fetch(new URL(icon.src, link.href))).blob());
        return `${bitmap.width}x${bitmap.height}`;
      }));
      return { ...json, loaded: icons };
    });
    assert.equal(manifest.display, 'standalone');
    assert.ok(manifest.name && manifest.short_name);
    assert.deepEqual(manifest.loaded, manifest.icons.map((icon) => icon.sizes));
    if (ctx.name === 'chromium') {
      const cdp = await ctx.page.createCDPSession();
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      await cdp.detach();
    }
  });
});
