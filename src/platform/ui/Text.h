#pragma once

#include <string>

#include "platform/ui/Graphic.h"

/// A text label. Either set directly, or bound to a term of the TermTable so that a language
/// switch re-reads it.
class Text : public Graphic {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    int fontSize = 48;  // canvas units; the largest size a best-fit label takes
    bool bold = false;
    Align align = Align::Center;
    /// Shrinks the text until it fits its rectangle, from fontSize down to minFontSize; a label
    /// that does not fit even then is drawn at minFontSize and logged once (term and language).
    bool bestFit = false;
    int minFontSize = 24;     // canvas units
    bool singleLine = false;  // never wrapped: one line, broken only where the text has a line break
    /// A term that frames the text when it is drawn, its {0} receiving `text` (a unit: "{0} m").
    /// `text` itself stays bare, so code that reads it back (a share text) gets the value.
    std::string formatTerm;

    ~Text() override;
    /// Shows `value`; a term binding is dropped, so a later language switch leaves it alone.
    void SetText(std::string value);
    /// Binds the label to a term key and shows its text now and after every language switch.
    /// May be called right after AddScript (layout) or at any later time.
    void SetTerm(std::string termKey);
    const std::string& term() const { return term_; }
    /// What is drawn: `text`, framed by formatTerm when there is one (in the current language).
    const std::string& DisplayText() const;

    void OnDestroy() override;

private:
    void Unbind();
    std::string term_;
    int languageListener_ = 0;
    // DisplayText's last answer and what it was made of (the renderer asks every frame).
    mutable std::string display_;
    mutable std::string displayOf_;
    mutable std::string displayFormat_;
    mutable int displayLanguage_ = -1;
};
