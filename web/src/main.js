// Starts the page once everything it loads is there: picks the back end,
// then mounts the root component on the page's own template.
import { connect } from './api.js';
import { App } from './app.js';
import { createApp } from './vue.js';

// Shown in place of the application when the browser-only build cannot
// start, instead of a page that never answers.
function showStartFailure(error) {
  console.error('the page cannot start:', error);
  const notice = document.createElement('div');
  notice.className = 'start-failure';
  notice.textContent = typeof WebAssembly === 'object'
    ? '砚舟网页版未能启动：' + error.message
    : '此浏览器不能运行 WebAssembly，无法使用砚舟网页版。请换用支持 WebAssembly 的新版浏览器。';
  // The application's raw template would only confuse.
  document.getElementById('app').replaceWith(notice);
}

window.addEventListener('load', async () => {
  let platform;
  try {
    platform = await connect();
  } catch (error) {
    showStartFailure(error);
    return;
  }
  console.log('platform:', platform);
  createApp(App).use(globalThis.ElementPlus).mount('#app');
});
