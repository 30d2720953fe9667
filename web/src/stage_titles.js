// The explanation's stages, by number from 1, as the panel names them.
export const STAGE_TITLES = ['重音统一', '大小写统一', '拉丁语拼写', '希腊字母转写', '鼻音同化', '音节转汉字', '鼻音韵尾', 'e–n 合并', '介音与分音符'];

export function stageTitle(stage) {
  return STAGE_TITLES[stage.Stage - 1] ?? '';
}
