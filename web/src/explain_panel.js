// The explanation panel: why one line of the output came out as it did,
// stage by stage, with every rule that changed the text and the table line it
// is written on. Closed until the user clicks a line of the output pane; it
// then follows that line as the text changes. Its requests run beside the
// translation passes and never hold them up.
import { visibleCharacter } from './echo.js';
import { explanationOf } from './explanations.js';
import { screeningSetName } from './notes.js';
import { isExplanation } from './records.js';
import { nextTick, ref, watch } from './vue.js';

// Where the panel opens below the line clicked (one column, on a phone),
// the page scrolls to it if it would start in the lowest part of the window:
// once its first explanation is in, since the usage notes, which come
// before it in the page but are shown after it, would otherwise keep their
// place on the screen as it grows, and push it up out of sight.
const LOWEST_PART_OPENED_IN = 0.7;

const NOTE_REASONS = {
  'greek-name': '原文含 rh',
  'final-syllable': '译名以“昂”结尾',
  'old-name': '旧译名表',
  'pasted-forms': '全角字母或连字',
  'several-words': '多个词',
  untranslated: '未能转写的字符',
};

function tableLine(rule) {
  return rule.File === null ? '无对应音节' : `${rule.File}:${rule.Line}`;
}

function noteReason(note) {
  return NOTE_REASONS[note.Reason] ?? note.Reason;
}

export const ExplainPanel = {
  props: { line: { type: Number, required: true }, word: { type: String, required: true } },
  emits: ['close', 'shown', 'unreachable'],
  setup(props, { emit }) {
    const record = ref(null);
    const problem = ref('');
    const panel = ref(null);
    let inSight = false;
    async function bringIntoSight() {
      if (inSight) return;
      inSight = true;
      await nextTick();
      if (panel.value && panel.value.getBoundingClientRect().top > window.innerHeight * LOWEST_PART_OPENED_IN) {
        panel.value.scrollIntoView({ block: 'start' });
      }
    }
    async function load() {
      const asked = props.word;
      let answer;
      try {
        answer = await explanationOf(asked);
      } catch (error) {
        answer = null;
        emit('unreachable');
      }
      if (asked !== props.word) return;  // the line has changed since
      record.value = isExplanation(answer) ? answer : null;
      problem.value = record.value ? '' : '未能取得此行的转写过程。';
      bringIntoSight();
      // For screen readers, which do not see the panel appear.
      emit('shown', `第 ${props.line + 1} 行的转写过程：`
        + (record.value ? `${record.value.Word} → ${record.value.Translated || '未转写'}` : problem.value));
    }
    watch(() => props.word, load, { immediate: true });
    return { record, problem, panel, tableLine, visibleCharacter, screeningSetName, noteReason };
  },
  template: `
    <section ref="panel" class="block-1 explain-panel" aria-labelledby="explain-title" @keydown.esc="$emit('close')">
      <div class="explain-head">
        <span id="explain-title" class="block-title" role="heading" aria-level="2">第 {{ line + 1 }} 行的转写过程</span>
        <button type="button" class="explain-close" @click="$emit('close')">关闭</button>
      </div>
      <div v-if="problem" class="explain-problem">{{ problem }}</div>
      <template v-else-if="record">
        <div class="explain-word"><span class="explain-input">{{ record.Word }}</span> → <span class="explain-result">{{ record.Translated }}</span></div>
        <div v-if="record.SpecialInput" class="explain-special">特殊输入：整行是固定词语，直接给出其说明，不经转写步骤。</div>
        <div v-if="record.Screening" class="explain-screening">未转写：含有字符“{{ visibleCharacter(record.Screening.Character) }}”（{{ record.Screening.CodePoint }}），属于{{ screeningSetName(record.Screening.Set) }}。{{ record.Screening.Message }}</div>
        <div v-if="record.StagesOmitted" class="explain-omitted">此行过长，不逐条列出各步骤的规则。</div>
        <ol v-if="record.Stages" class="explain-stages">
          <li v-for="stage in record.Stages" :key="stage.Stage" class="explain-stage">
            <div class="explain-stage-head">
              <span class="explain-stage-name">{{ stage.Stage }}. {{ stage.Title }}（{{ stage.File }}）</span>
              <span class="explain-stage-output">{{ stage.Output }}</span>
            </div>
            <table v-if="stage.Rules.length || stage.Keys.length" class="explain-rules">
              <tr v-for="(rule, index) in stage.Rules" :key="'r' + index" class="explain-rule">
                <td class="explain-where">{{ tableLine(rule) }}</td>
                <td class="explain-sides">{{ rule.Left }} → {{ rule.Right }}</td>
                <td class="explain-change">{{ rule.Before }} ⇒ {{ rule.After }}</td>
              </tr>
              <tr v-for="(key, index) in stage.Keys" :key="'k' + index" class="explain-rule">
                <td class="explain-where">{{ tableLine(key) }}</td>
                <td class="explain-sides">{{ key.Left }} → {{ key.Right }}</td>
                <td></td>
              </tr>
            </table>
            <div v-else class="explain-unchanged">无规则改动</div>
          </li>
        </ol>
        <ul v-if="record.SpecialInput || record.Notes.length" class="explain-notes">
          <li v-if="record.SpecialInput" class="explain-note">{{ record.SpecialInput.Note }}</li>
          <li v-for="(note, index) in record.Notes" :key="index" class="explain-note">
            {{ note.Text }}<span class="explain-note-reason">（{{ noteReason(note) }}<template v-if="note.File">，{{ tableLine(note) }}：{{ note.Left }} ~ {{ note.Right }}</template>）</span>
          </li>
        </ul>
      </template>
      <div v-else class="explain-waiting">……</div>
    </section>`,
};
