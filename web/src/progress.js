// How far the newest pass has got, shown only once a pass has run for a
// while: a quick pass leaves the page as it is.
import { computed, reactive } from './vue.js';

const PROGRESS_DELAY_MS = 300;
const passProgress = reactive({ shown: false, done: 0, total: 0 });
let progressTimer = null;

// Called as a pass starts over `total` lines; `isLatest()` says whether it
// is still the newest. An unfinished older pass hands its indicator on, so
// typing during a long pass does not hide it.
export function followProgress(isLatest, total) {
  passProgress.done = 0;
  passProgress.total = total;
  if (!passProgress.shown && progressTimer === null) {
    progressTimer = setTimeout(() => {
      progressTimer = null;
      passProgress.shown = true;
    }, PROGRESS_DELAY_MS);
  }
  return {
    update(done) {
      if (isLatest()) passProgress.done = done;
    },
    end() {
      if (!isLatest()) return;
      clearTimeout(progressTimer);
      progressTimer = null;
      passProgress.shown = false;
    },
  };
}

export const PassProgress = {
  template: `
    <div v-if="progress.shown" class="pass-progress">
      <el-progress :percentage="percentage" :format="label" :stroke-width="10" color="rgb(165, 0, 33)"
                   aria-label="转写进度" :aria-valuetext="'已转写 ' + label()"></el-progress>
    </div>`,
  setup() {
    const percentage = computed(() =>
      (passProgress.total ? Math.floor((100 * passProgress.done) / passProgress.total) : 0));
    const label = () => `${passProgress.done} / ${passProgress.total}`;
    return { progress: passProgress, percentage, label };
  },
};
