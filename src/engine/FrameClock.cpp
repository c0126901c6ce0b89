/*
 * Defines the shared frame timing values, each starting at zero.
 */
#include "platform/FrameClock.h"

float FrameClock::deltaTime = 0;
double FrameClock::time = 0;
int64_t FrameClock::frameCount = 0;
