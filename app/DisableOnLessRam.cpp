/*
 * Reads a shared flag that starts as true, so running before the device test also switches the
 * object off.
 */
#include "app/DisableOnLessRam.h"

#include "app/DisableOnLowEndDevices.h"

void DisableOnLessRam::Awake() {
    if (DisableOnLowEndDevices::isLowEndDevice) gameObject().SetActive(false);
}
