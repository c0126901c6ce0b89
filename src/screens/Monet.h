#pragma once

#include "platform/Script.h"

class Image;
class Text;

/// An amount label paired with a currency icon (the reward cards set both).
class Monet : public Script {
public:
    Text* value = nullptr;  // layout value
    Image* icon = nullptr;  // layout value
};
