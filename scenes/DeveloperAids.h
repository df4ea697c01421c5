#pragma once

// The developers' aids, only in a debug build (the device says so); a release build carries none of them.

// "EmptyStartScene": a canvas that outlives the scene, with the immortality switch "ImmortalityButton".
void AddStartSceneDeveloperAids();
// A level: a canvas over the HUD and the story with the grant-all button "TestingModeButton", the frame-rate
// overlay "FPS" (a tap shows the target frame rate) and the screenshot recorder "TriggerCapture", switched off.
void AddLevelDeveloperAids();
