// The page loads Vue as a script of its own (the program embeds it, the site
// serves a lighter build of it); the modules take it from there rather than
// bundling a second copy.
export const {
  createApp, computed, nextTick, onBeforeUnmount, onMounted, reactive, ref, shallowReactive, shallowRef, watch,
} = globalThis.Vue;
