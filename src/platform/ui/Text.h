#pragma once

#include <string>

#include "platform/ui/Graphic.h"

/// A text label. Either set directly, or bound to a term of the TermTable so that a language
/// switch re-reads it.
class Text : public Graphic {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    int fontSize = 48;  // canvas units
    bool bold = false;
    Align align = Align::Center;

    ~Text() override;
    /// Shows `value`; a term binding is dropped, so a later language switch leaves it alone.
    void SetText(std::string value);
    /// Binds the label to a term key and shows its text now and after every language switch.
    /// May be called right after AddScript (layout) or at any later time.
    void SetTerm(std::string termKey);
    const std::string& term() const { return term_; }

    void OnDestroy() override;

private:
    void Unbind();
    std::string term_;
    int languageListener_ = 0;
};
