/*
 * The limit is inclusive: by default a device reporting exactly 2048 MB counts as low-end.
 */
#include "app/DisableOnLowEndDevices.h"

#include "platform/device/Device.h"

void DisableOnLowEndDevices::Awake() {
    isLowEndDevice = engine::Device::systemMemorySize() <= lowEndRamSize;
    if (isLowEndDevice) engine::Destroy(&gameObject());
}
