/*
 * Switches the first child on after a delay, then removes the charge, child or no child.
 */
#include "scenes/enemies/TimedBlast.h"

void TimedBlast::Start() { Invoke("GoOff", Fuse); }

void TimedBlast::GoOff() {
    if (engine::Transform* blast = transform().GetChild(0)) blast->gameObject().SetActive(true);
    engine::Destroy(&gameObject(), BlastSeconds);
}
