// The release site's file should hold exactly a version text such as
// "v1.2（公开测试版）". A failed check ("unknown"), an error page, or the
// running version with a line break at its end must not offer a download.
const VERSION_SHAPE = /^v\d+(\.\d+)*[^\r\n]*$/;

export function isOtherRelease(running, published) {
  const latest = String(published ?? '').trim();
  return VERSION_SHAPE.test(latest) && latest !== String(running ?? '').trim();
}
