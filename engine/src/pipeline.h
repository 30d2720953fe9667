#pragma once
// The whole of Translate, each step told to an observer: Translate runs it
// with NoObserver, an explanation with a TranslationObserver, so the two can
// never take different roads.
#include <string_view>

#include "observer.h"
#include "zentok/translate.h"

namespace zentok::engine {

// Built for NoObserver and TranslationObserver.
template <class Observer>
Translation translateObserved(std::string_view word, Observer& observer);

}  // namespace zentok::engine
