'use strict';

// The runtime of 砚舟's WebAssembly module (zentok.wasm), as the page's `web`
// platform uses it: `new WasmRuntime()`, instantiate the module with its
// `importObject`, then `run(instance)`. Running defines the globals
// __translate(word), __explain(word), __version(), __latest(),
// __readNameIndex(bytes) and __checkForms(words, forms), which answer exactly
// as the desktop program's /translate, /explain, /version, /latest,
// /name-index and /check-forms do: the module writes the same JSON texts, and
// they are parsed here.

// A block of its own: the page's scripts share one global scope.
{
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  globalThis.WasmRuntime = class WasmRuntime {
    constructor() {
      this.instance = null;
      this.importObject = {
        env: {
          // Memory views are made afresh for every call, so growth needs no work.
          emscripten_notify_memory_growth: () => {},
        },
        wasi_snapshot_preview1: {
          // Reached only when the module aborts (a fault, never an input).
          proc_exit: (status) => {
            throw new WebAssembly.RuntimeError(`zentok.wasm stopped with status ${status}`);
          },
        },
      };
    }

    run(instance) {
      this.instance = instance;
      const { exports } = instance;
      exports._initialize();
      const failure = exports.zentok_start();
      if (failure !== 0) throw new Error(`the transliteration engine cannot start: ${this.textAt(failure)}`);
      globalThis.__translate = (word) => JSON.parse(this.translateJson(word));
      globalThis.__explain = (word) => JSON.parse(this.explainJson(word));
      globalThis.__version = () => JSON.parse(this.textAt(exports.zentok_version()));
      globalThis.__latest = () => JSON.parse(this.textAt(exports.zentok_latest()));
      globalThis.__readNameIndex = (bytes) => JSON.parse(this.textAt(exports.zentok_name_index(this.writeBytes(bytes))));
      globalThis.__checkForms = (words, forms) => {
        const answer = exports.zentok_check_forms(this.writeWord(JSON.stringify({ Words: words, Forms: forms })));
        if (answer === 0) throw new Error('the forms to check are not a list of pairs');
        return JSON.parse(this.textAt(answer));
      };
    }

    // The JSON text that /translate answers for `word`, byte for byte.
    translateJson(word) {
      return this.textAt(this.instance.exports.zentok_translate(this.writeWord(word)));
    }

    // The JSON text that /explain answers for `word`, byte for byte.
    explainJson(word) {
      return this.textAt(this.instance.exports.zentok_explain(this.writeWord(word)));
    }

    // Puts `word` as UTF-8 into the module's word buffer; returns its length in bytes.
    writeWord(word) {
      const { exports } = this.instance;
      const text = String(word);
      // UTF-8 needs at most three bytes for each UTF-16 unit.
      const capacity = text.length * 3;
      const address = exports.zentok_word_buffer(capacity);
      return encoder.encodeInto(text, new Uint8Array(exports.memory.buffer, address, capacity)).written;
    }

    // Puts a file's bytes (a Uint8Array) into the word buffer; returns their length.
    writeBytes(bytes) {
      const { exports } = this.instance;
      const address = exports.zentok_word_buffer(bytes.length);
      new Uint8Array(exports.memory.buffer, address, bytes.length).set(bytes);
      return bytes.length;
    }

    // The module's answers end with a zero byte; JSON texts hold none.
    textAt(address) {
      const bytes = new Uint8Array(this.instance.exports.memory.buffer);
      return decoder.decode(bytes.subarray(address, bytes.indexOf(0, address)));
    }
  };
}
