#include "screens/Tutorial.h"

void Tutorial::CompleteStep() {
    // The tutorial screens are not built yet: with the tutorial off there is no step to complete.
}

void Tutorial::OnCreate() {
    numStep = 0;
    instance = this;
}

void Tutorial::OnDestroy() {
    if (instance == this) instance = nullptr;
}

Tutorial::~Tutorial() {
    if (instance == this) instance = nullptr;
}
