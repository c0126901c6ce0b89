/*
 * Runs the configured actions in list order, skipping empty ones.
 */
#include "screens/ButtonPressFromEditor.h"

void ButtonPressFromEditor::OnPressButton() {
    for (auto& action : eventSend)
        if (action) action();
}
