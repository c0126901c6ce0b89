/*
 * Ends the application by asking the current device to quit.
 */
#include "screens/Exit.h"

#include "platform/Device.h"

void Exit::QuitApplication() {
    Device::Current().Quit();
}
