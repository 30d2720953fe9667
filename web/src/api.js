// The back end the page was opened from, chosen once at start-up.
import { echoBackEnd, programBackEnd, webAssemblyBackEnd } from './back_ends.js';
import { feedWatchdog } from './watchdog.js';

let backEnd = echoBackEnd;

export function api() {
  return backEnd;
}

// Picks the back end by where the page was opened from, and starts it.
export async function connect() {
  if (location.hostname === '127.0.0.1' || location.hostname === 'localhost') {
    feedWatchdog();
    backEnd = programBackEnd;
    return 'native';
  }
  if (location.protocol === 'file:' && typeof globalThis.WasmRuntime !== 'function') {
    backEnd = echoBackEnd;
    return 'dummy';
  }
  const runtime = new globalThis.WasmRuntime();
  const module = await WebAssembly.instantiateStreaming(fetch(globalThis.ZentokWebWasm), runtime.importObject);
  runtime.run(module.instance);
  backEnd = webAssemblyBackEnd;
  return 'web';
}
