// The notes under the panes, line by line. A long list's notes are put in
// the page a hundred lines at a time, the next hundred as the reader nears
// the end of those shown: a paste of thousands of names draws the notes in
// sight, not thousands of notes, and an edit compares only those drawn.
import { LineNotes } from './line_notes.js';
import { computed, nextTick, onBeforeUnmount, onMounted, ref, watch } from './vue.js';

// Noted lines put in the page at a time.
export const NOTED_LINES_AT_ONCE = 100;
// How near the end of the notes shown the reader comes before more are put
// in the page.
const AHEAD_PX = 800;

export const NotesList = {
  components: { LineNotes },
  props: {
    // The notes of each line that has any, as notesByLine gives them.
    notedLines: { type: Array, required: true },
    filter: { type: String, required: true },
    causes: { type: Map, required: true },
  },
  emits: ['go'],
  setup(props) {
    const count = ref(NOTED_LINES_AT_ONCE);
    const more = ref(null);
    const inPage = computed(() => props.notedLines.slice(0, count.value));

    // Observed again after each step, the end announces itself again while
    // it is still near (as under a filter that hides most notes).
    let observer = null;
    function watchEnd() {
      observer.disconnect();
      if (more.value) observer.observe(more.value);
    }
    onMounted(() => {
      observer = new IntersectionObserver((entries) => {
        if (!entries.some((entry) => entry.isIntersecting)) return;
        count.value += NOTED_LINES_AT_ONCE;
        nextTick(watchEnd);
      }, { rootMargin: `${AHEAD_PX}px` });
      watchEnd();
    });
    watch(() => inPage.value.length < props.notedLines.length, () => nextTick(watchEnd));
    onBeforeUnmount(() => observer.disconnect());
    return { inPage, more };
  },
  template: `
    <line-notes v-for="notes in inPage" :key="notes[0].line" :notes="notes" :filter="filter" :causes="causes"
                @go="$emit('go', $event)"></line-notes>
    <div v-if="inPage.length < notedLines.length" ref="more" class="notes-more">……</div>`,
};
