/*
 * Records pointer events as text so that a test can compare a whole sequence at once. Probes that
 * share one log also show the order of events across elements. The log belongs to the test and
 * must outlive the events sent here.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/Script.h"
#include "platform/ui/PointerHandler.h"

/// Writes every pointer event it gets into a shared log as "name:kind@x,y".
class PointerProbe : public Script, public PointerHandler {
public:
    std::string name;
    std::vector<std::string>* log = nullptr;
    // Kept whole because the log line leaves out fields such as delta and pressPosition.
    std::vector<PointerEventData> drags;

    void OnPointerDown(const PointerEventData& e) override { Write("down", e); }
    void OnDrag(const PointerEventData& e) override {
        drags.push_back(e);
        Write("drag", e);
    }
    void OnPointerUp(const PointerEventData& e) override { Write("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Write("click", e); }

private:
    void Write(const char* kind, const PointerEventData& e) {
        if (log)
            log->push_back(name + ":" + kind + "@" + std::to_string(static_cast<int>(e.position.x)) + "," +
                           std::to_string(static_cast<int>(e.position.y)));
    }
};
