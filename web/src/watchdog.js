const WATCHDOG_FEED_INTERVAL_MS = 1000;
// A lost socket is opened again at once and then less often, always well
// within the few seconds the program waits for a page that has gone.
const RECONNECT_FIRST_MS = 250;
const RECONNECT_LAST_MS = 1000;

// The desktop program ends itself a few seconds after the last page's socket
// to it has closed, so the page holds one for its whole life and writes to
// it every second; the program counts a socket as a page once it has spoken.
// A socket closed under it (the server making room, a hiccup) is opened
// again. A page shown in another site's frame keeps nothing alive.
export function feedWatchdog() {
  if (window.top !== window) return;
  let socket = null;
  let leaving = false;
  let retryMs = RECONNECT_FIRST_MS;

  const open = () => {
    socket = new WebSocket('ws://' + location.host + '/feeddog');
    socket.addEventListener('open', () => {
      retryMs = RECONNECT_FIRST_MS;
      socket.send('OK');
    });
    socket.addEventListener('close', () => {
      if (leaving) return;
      setTimeout(open, retryMs);
      retryMs = Math.min(retryMs * 2, RECONNECT_LAST_MS);
    });
  };

  // Closing the tab must still end the program: no socket is opened again.
  window.addEventListener('pagehide', () => {
    leaving = true;
  });
  window.addEventListener('pageshow', (event) => {
    leaving = false;
    if (event.persisted && socket.readyState === WebSocket.CLOSED) open();
  });
  open();
  setInterval(() => {
    // Sending before the handshake completes throws; the next tick retries.
    if (socket.readyState === WebSocket.OPEN) socket.send('OK');
  }, WATCHDOG_FEED_INTERVAL_MS);
}
