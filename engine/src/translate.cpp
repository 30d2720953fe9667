#include <utf8proc.h>

#include <exception>

#include "engine.h"
#include "input_notes.h"
#include "nfc.h"
#include "pasted_forms.h"
#include "pipeline.h"
#include "untranslated.h"
#include "utf8.h"
#include "word_survey.h"
#include "zentok/translate.h"

namespace zentok::engine {

namespace {

constexpr std::string_view kGreekNameNote = "若为希腊名，请根据原名转写。";
constexpr std::string_view kFinalSyllableNote = "请手动将男性人名最后的“昂”改为“翁”。";
constexpr std::string_view kFinalAng = "昂";

constexpr std::string_view kPastedFormsNote = "请注意此词的全角字母或连字已换成普通拉丁字母转写。";
constexpr std::size_t kMostWordsOffered = 8;

const ScreeningError kTooLong{"length", "此词超过4096字节，名字不会这么长，未予转写。"};
static_assert(kLongestWord == 4096, "the refusal's message names the bound");

std::string oldNameNote(const std::string& name) { return "若为名人或名地，可使用旧译名“" + name + "”。"; }

bool isComma(std::string_view text, std::size_t at) {
    return text[at] == ',' || text.substr(at).starts_with("，");
}

// Whether `word` begins with a capital, as every word of a name in an index
// or a text does: a line of words that do not is a phrase, not a name.
bool beginsWithCapital(std::string_view word) {
    const char32_t first = codePointAt(word, 0);
    if (first > 0x10FFFF) return false;
    const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(first));
    return category == UTF8PROC_CATEGORY_LU || category == UTF8PROC_CATEGORY_LT;
}

// The words of `part`, split at ASCII spaces; no more than one past the
// most a name is offered with, however long the line.
void appendWords(std::string_view part, std::vector<std::string_view>& words) {
    std::size_t start = 0;
    while (start < part.size() && words.size() <= kMostWordsOffered) {
        const std::size_t space = part.find(' ', start);
        const std::size_t end = space == std::string_view::npos ? part.size() : space;
        if (end > start) words.push_back(part.substr(start, end - start));
        start = end + 1;
    }
}

// For a line of several words refused for its spaces: the form word by word,
// joined by the interpunct, and each word's own notes after it. An index's
// inverted "Cicero, Marcus Tullius" keeps its order, with a Chinese comma.
// Nothing when a word is refused itself or the line is no name (a comma
// more, more words than a name has, or a word without its capital).
std::optional<std::vector<std::string>> severalWordsNotes(std::string_view word) {
    std::size_t comma = std::string_view::npos;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (isComma(word, i)) {
            if (comma != std::string_view::npos) return std::nullopt;
            comma = i;
        }
    std::vector<std::string_view> family, given;
    if (comma == std::string_view::npos) {
        appendWords(word, given);
    } else {
        appendWords(word.substr(0, comma), family);
        appendWords(word.substr(comma + (word[comma] == ',' ? 1 : std::string_view("，").size())), given);
        if (family.empty() || given.empty()) return std::nullopt;
    }
    if (family.size() + given.size() < 2 || family.size() + given.size() > kMostWordsOffered) return std::nullopt;

    std::string form;
    std::vector<std::string> wordNotes;
    auto add = [&](const std::vector<std::string_view>& words, std::string_view before) {
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (!beginsWithCapital(words[i])) return false;
            // With buffers of its own: Translate's are the caller's.
            NoObserver none;
            const Translation t = translateObserved(words[i], none);
            if (t.error || t.translated.empty()) return false;
            form += i == 0 ? before : "·";
            form += t.translated;
            if (t.notes)
                for (const std::string& note : *t.notes) wordNotes.push_back(t.translated + "：" + note);
        }
        return true;
    };
    if (!add(family, "") || !add(given, family.empty() ? "" : "，")) return std::nullopt;
    std::vector<std::string> notes{"若为多个词组成的名字，可逐词转写为“" + form + "”。"};
    for (std::string& note : wordNotes) notes.push_back(std::move(note));
    return notes;
}

// Unicode lower-casing turns only ASCII R and H into r and h.
bool containsRh(std::string_view word) {
    for (std::size_t i = 0; i + 1 < word.size(); ++i)
        if ((word[i] | 0x20) == 'r' && (word[i + 1] | 0x20) == 'h') return true;
    return false;
}

}  // namespace

template <class Observer>
void translateObserved(std::string_view typed, Observer& observer, StageBuffers& buffers, bool withTrace,
                       Translation& result) {
    result.error = nullptr;
    result.notes.reset();
    result.trace.reset();
    result.oldName = {};
    result.finalAngNote = false;
    if (typed.size() > kLongestWord) {
        result.translated.clear();
        result.error = &kTooLong;
        return;
    }

    // Full-width letters, ligatures and spacing breathings are brought to
    // the letters meant before anything else; everything from there on sees
    // the word in NFC, so that a word pasted with combining marks gets the
    // answer of its precomposed twin.
    WordSurvey survey = surveyWord(typed);
    PastedForm pasted{typed, false};
    if (survey.mayHoldPastedForm) {
        pasted = unfoldPastedForms(typed, buffers.pasted);
        if (pasted.text.data() != typed.data()) {
            typed = pasted.text;
            survey = surveyWord(typed);
        }
    }
    std::string_view word = typed;
    if (!survey.surelyNfc) {
        word = toNfc(typed, buffers.nfc);
        if (word.data() != typed.data()) survey = surveyWord(word);
    }
    const Engine& engine = builtinEngine();

    if (const SpecialInput* special = engine.specialInput(word)) {
        observer.specialInput(special->phrase, special->note);
        result.translated.assign(word);
        result.notes.emplace({std::string(special->note)});
        return;
    }
    // The word as typed is screened too: NFC may compose a refused character
    // with a mark that follows it into a letter that is not refused (w and a
    // grave accent into ẁ), and what was refused stays refused.
    auto hit = engine.screen(word);
    if (!hit && word.data() != typed.data()) hit = engine.screen(typed);
    if (!hit && survey.apostrophes && survey.greekLetters)
        if (const std::string_view apostrophe = apostropheBeforeGreek(word); !apostrophe.empty())
            hit = engine.quoteRefusal(apostrophe);
    if (hit) {
        observer.screened(hit->set, hit->character, *hit->error);
        result.translated.clear();
        result.error = hit->error;
        if (hit->character == " ")
            if (auto offered = severalWordsNotes(word)) {
                for (const std::string& note : *offered) observer.noteAdded(NoteReason::severalWords, note, nullptr);
                result.notes = std::move(offered);
            }
        return;
    }

    std::vector<std::string> notes;
    if (pasted.foldedLetters) {
        notes.emplace_back(kPastedFormsNote);
        observer.noteAdded(NoteReason::pastedForms, notes.back(), nullptr);
    }
    if (survey.latinLetters && containsRh(word)) {
        notes.emplace_back(kGreekNameNote);
        observer.noteAdded(NoteReason::greekName, notes.back(), nullptr);
    }
    if (survey.latinLetters && survey.greekLetters)
        if (auto note = mixedScriptNote(word, engine.lookAlikes())) {
            notes.push_back(std::move(note->text));
            observer.noteAdded(NoteReason::mixedScripts, notes.back(), note->line);
        }
    if (survey.missingBreathing) {
        notes.push_back(missingBreathingNote().text);
        observer.noteAdded(NoteReason::missingBreathing, notes.back(), nullptr);
    }

    std::vector<std::string> trace;
    if (withTrace) trace.reserve(static_cast<std::size_t>(engine.stageCount()));
    std::string_view text = word;
    static_assert(std::tuple_size_v<decltype(StageBuffers::texts)> == 3, "the text held and two to write into");
    // Which of the texts holds `text`; past the end while it is the word itself.
    std::size_t holding = buffers.texts.size();
    for (int stage = 1; stage <= engine.stageCount(); ++stage) {
        observer.stageBegins(stage, text);
        std::string& first = buffers.texts[holding == 0 ? 1 : 0];
        std::string& second = buffers.texts[holding == 2 ? 1 : 2];
        if (const std::string* changed = engine.runStage(stage, text, first, second, observer)) {
            holding = static_cast<std::size_t>(changed - buffers.texts.data());
            text = *changed;
        }
        if (withTrace) trace.emplace_back(text);
        observer.stageEnds(stage, text);
    }

    const std::string_view name = withoutTrailingPunctuation(text);
    if (name.ends_with(kFinalAng)) {
        notes.emplace_back(kFinalSyllableNote);
        result.finalAngNote = true;
        observer.noteAdded(NoteReason::finalSyllable, notes.back(), nullptr);
    }
    if (const Rule* oldName = engine.oldName(name)) {
        notes.push_back(oldNameNote(oldName->right));
        result.oldName = oldName->right;
        observer.noteAdded(NoteReason::oldName, notes.back(), oldName);
    }
    if (auto note = untranslatedNote(text)) {
        notes.push_back(std::move(*note));
        observer.noteAdded(NoteReason::untranslated, notes.back(), nullptr);
    }

    result.translated.assign(text);
    if (!notes.empty()) result.notes = std::move(notes);
    if (withTrace) result.trace = std::move(trace);
}

template void translateObserved(std::string_view, NoObserver&, StageBuffers&, bool, Translation&);
template void translateObserved(std::string_view, TranslationObserver&, StageBuffers&, bool, Translation&);

}  // namespace zentok::engine

namespace zentok {

std::optional<std::string> InitializeEngine() {
    try {
        engine::builtinEngine();
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
}

Translation Translate(std::string_view word) {
    // The working texts are kept from one call to the next in each thread,
    // as a ListTranslator keeps its own, so that a call costs no allocation
    // but the answer's. Nothing that Translate calls calls it again.
    thread_local engine::StageBuffers buffers;
    engine::NoObserver none;
    Translation result;
    engine::translateObserved(word, none, buffers, true, result);
    return result;
}

struct ListTranslator::Buffers : engine::StageBuffers {};

ListTranslator::ListTranslator() : buffers_(std::make_unique<Buffers>()) {}
ListTranslator::~ListTranslator() = default;

const Translation& ListTranslator::Translate(std::string_view word) {
    engine::NoObserver none;
    engine::translateObserved(word, none, *buffers_, false, last_);
    return last_;
}

}  // namespace zentok
