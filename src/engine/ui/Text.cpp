/*
 * Holds a label's text, either set directly or bound to a term that follows the language. SetTerm
 * joins the language listeners and Unbind leaves them; DisplayText can wrap the result in a format
 * term.
 */
#include "platform/ui/Text.h"

#include <utility>

#include "platform/TermTable.h"

Text::~Text() {
    // The listener captures this, so it has to be gone before the object is.
    Unbind();
}

void Text::SetText(std::string value) {
    Unbind();
    text = std::move(value);
}

void Text::SetTerm(std::string termKey) {
    term_ = std::move(termKey);
    text = TermTable::Get(term_);
    if (languageListener_ == 0)
        languageListener_ = TermTable::Join([this] {
            if (!term_.empty()) text = TermTable::Get(term_);
        });
}

const std::string& Text::DisplayText() const {
    if (formatTerm.empty()) return text;
    int language = TermTable::CurrentLanguage();
    // The formatted string is rebuilt only when one of its inputs has changed.
    if (language != displayLanguage_ || text != displayOf_ || formatTerm != displayFormat_) {
        display_ = TermTable::Format(TermTable::Get(formatTerm), text);
        displayOf_ = text;
        displayFormat_ = formatTerm;
        displayLanguage_ = language;
    }
    return display_;
}

void Text::OnDestroy() {
    Unbind();
}

void Text::Unbind() {
    term_.clear();
    if (languageListener_ != 0) {
        TermTable::Leave(languageListener_);
        languageListener_ = 0;
    }
}
