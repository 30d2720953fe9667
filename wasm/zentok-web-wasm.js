'use strict';

// Where the page finds the WebAssembly module, beside the page itself.
globalThis.ZentokWebWasm = 'zentok.wasm';
