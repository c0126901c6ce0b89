/*
 * Holds the process-wide device pointer, which must be set before it is read, and turns network
 * states into text.
 */
#include "platform/Device.h"

#include <cassert>

namespace {
Device* gDevice = nullptr;
}

const char* Device::NetworkName(Network n) {
    switch (n) {
        case Network::NotReachable:
            return "NotReachable";
        case Network::Carrier:
            return "ReachableViaCarrierDataNetwork";
        case Network::LocalNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    return "Unknown";
}

Device& Device::Current() {
    assert(gDevice && "No Device installed. The app (or test fixture) must call Device::SetCurrent first.");
    return *gDevice;
}

void Device::SetCurrent(Device* device) {
    // Only the pointer is kept and nothing here deletes it, so the device must outlive its use.
    gDevice = device;
}
