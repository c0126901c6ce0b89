/*
 * Reads the device identifier and reports it with a system name in one synchronous pass, through
 * callbacks stored in the object.
 */
#include "services/LoginUUID.h"

#include "platform/Device.h"
#include "platform/Log.h"

void LoginUUID::AuthUUID(std::function<void(const std::string& uuid, const std::string& os)> onGetUUID,
                         std::function<void(const std::string& message)> onError) {
    // Stored first, since CallError reads the member and not the argument.
    OnGetUUID = std::move(onGetUUID);
    OnError = std::move(onError);
    const Device& device = Device::Current();
    std::string uuid = device.UniqueId();
    std::string os(device.GetPlatform() == Device::Platform::IPhone ? DeviceOS::ios : DeviceOS::android);
    // An empty identifier counts as a failure, so OnGetUUID is not called with one.
    if (uuid.empty()) {
        CallError(kNoUUID);
        return;
    }
    if (OnGetUUID)
        OnGetUUID(uuid, os);
    else
        Log::Error("SIGNIN: AuthUUID was given no identifier callback; the identifier is dropped");
}

void LoginUUID::CallError(const std::string& messageError) {
    if (OnError) OnError(messageError);
}
