// The notes of one line of the list. Each line that has notes is drawn by
// one of these, so that an edit redraws only the lines whose notes changed.
import { NOTE_FILTERS } from './notes.js';
import { computed } from './vue.js';

export const LineNotes = {
  props: {
    notes: { type: Array, required: true },
    filter: { type: String, required: true },
    // Why each refused word was refused, by the word: filled in as the
    // explanations arrive.
    causes: { type: Map, required: true },
  },
  emits: ['go'],
  setup(props) {
    const shown = computed(() => props.notes.filter(NOTE_FILTERS[props.filter]));
    return { shown };
  },
  template: `
    <div v-for="(tip, index) in shown" :key="index"
         :class="tip.error ? 'tip tip-error' : tip.differs ? 'tip block-title tip-differs' : 'tip block-title'">
      <span v-if="tip.error" class="tip-kind">错误</span><span class="tip-line"><button type="button" class="tip-word"
        :title="'转到第 ' + (tip.line + 1) + ' 行'" @click="$emit('go', tip.line)">{{ tip.word }}</button>: {{ tip.text }}</span><span
        v-if="tip.error && causes.get(tip.refused)" class="tip-cause">{{ causes.get(tip.refused) }}</span>
    </div>`,
};
