#include "app/developer/PlayerController_Platform.h"

#include "platform/animation/Animator.h"
#include "platform/input/Input.h"

using engine::Input;
using engine::KeyCode;

void PlayerController_Platform::Start() {
    if (!anim) anim = GetComponent<engine::Animator>();
    rot = transform().rotation();
}

void PlayerController_Platform::Update() {
    if (!anim) return;
    const float delta = engine::Time::deltaTime();
    if (Input::GetKey(KeyCode::D)) {
        Walk();
        rot = engine::Quaternion::Euler(0, 90, 0);
    } else if (Input::GetKey(KeyCode::A)) {
        Walk();
        rot = engine::Quaternion::Euler(0, -90, 0);
    } else {
        anim->SetBool("Run", false);
    }
    transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), rot, speed_rot * delta));

    // The preview is a side view: the character never leaves the plane z = 0.
    engine::Vector3 position = transform().position();
    position.z = 0;
    transform().SetPosition(position);

    if (!isJump) {
        if (Input::GetMouseButtonDown(0)) Attack();
        if (Input::GetKeyDown(KeyCode::LeftShift)) anim->SetTrigger("Dodge");
        if (Input::GetKeyDown(KeyCode::Space)) {
            anim->SetTrigger("Jump");
            isJump = true;
        }
    }
    if (isTimer) timer += delta;
}

// In the air the character carries itself forward; on the ground the run clip moves it.
void PlayerController_Platform::Walk() {
    if (isJump) {
        transform().SetPosition(transform().position() + transform().forward() * (speed_move * engine::Time::deltaTime()));
        anim->SetBool("Run", false);
    } else {
        anim->SetBool("Run", true);
    }
}

// A press within `term` of the last one continues the combo; a late one starts it again.
void PlayerController_Platform::Attack() {
    const bool inTime = timer <= term;
    if (clickCount == 0) {
        anim->SetTrigger("Attack1");
        isTimer = true;
        clickCount = 1;
    } else if (clickCount == 1 && inTime) {
        anim->SetTrigger("Attack2");
        clickCount = 2;
    } else if (clickCount == 2 && inTime) {
        anim->SetTrigger("Attack3");
        clickCount = 0;
        isTimer = false;
    } else {
        anim->SetTrigger("Attack1");
        clickCount = 1;
    }
    timer = 0;
}

void PlayerController_Platform::JumpEnd() { isJump = false; }
