const WATCHDOG_FEED_INTERVAL_MS = 1000;

// The desktop program ends itself a few seconds after the last page's socket
// to it has closed, so the page holds one for its whole life and writes to
// it every second.
export function feedWatchdog() {
  const socket = new WebSocket('ws://' + location.host + '/feeddog');
  setInterval(() => {
    // Sending before the handshake completes throws; the next tick retries.
    if (socket.readyState === WebSocket.OPEN) socket.send('OK');
  }, WATCHDOG_FEED_INTERVAL_MS);
}
