/*
 * Sorts a form given by the user against a translation by trying the possible matches from the
 * strictest outcome down, and names each result with a short code.
 */
#include "name_index/form_check.h"

namespace zentok::host {

namespace {

constexpr std::string_view ang = "昂";
constexpr std::string_view weng = "翁";

// The scheme's form with its last 昂 made 翁, as the note advises.
bool isAdvisedForm(std::string_view translated, std::string_view form) {
    const std::size_t at = translated.rfind(ang);
    if (at == std::string_view::npos || form.size() != translated.size()) return false;
    // Both characters take three bytes in UTF-8, so equal sizes let the parts before and after the
    // last 昂 be compared at the same offsets.
    return form.substr(0, at) == translated.substr(0, at) && form.substr(at, weng.size()) == weng &&
           form.substr(at + weng.size()) == translated.substr(at + ang.size());
}

}  // namespace

FormCheck checkForm(const Translation& translation, std::string_view form) {
    // The order decides: an empty form gives none even when the translation failed, and a failed
    // translation gives refused before its text is compared.
    if (form.empty()) return FormCheck::none;
    if (translation.error) return FormCheck::refused;
    if (form == translation.translated) return FormCheck::same;
    if (translation.finalAngNote && isAdvisedForm(translation.translated, form)) return FormCheck::advised;
    if (!translation.oldName.empty() && form == translation.oldName) return FormCheck::oldName;
    return FormCheck::differs;
}

std::string_view checkCode(FormCheck check) {
    switch (check) {
    case FormCheck::none: return "";
    case FormCheck::same: return "same";
    case FormCheck::advised: return "advised";
    case FormCheck::oldName: return "old-name";
    case FormCheck::differs: return "differs";
    case FormCheck::refused: return "refused";
    }
    return "";
}

}  // namespace zentok::host
