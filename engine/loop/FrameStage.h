#pragma once
// The moments of one frame, in the order the frame loop runs them. The stages from FixedUpdate
// to FixedRoutines repeat once per fixed step (zero or more times a frame). Systems attach their
// passes to a stage's hook (FrameLoop::Hook) instead of editing the loop.
namespace engine {

enum class FrameStage {
    Input,             // platform events, then input state
    FixedUpdate,       // components' FixedUpdate
    FixedTweens,       // the fixed-step tween engine
    PhysicsSimulation, // the physics step; bodies' poses go back to their transforms
    PhysicsTriggers,   // trigger enter / stay / exit callbacks
    FixedRoutines,     // routines waiting for a fixed step
    Update,            // components' Start (first time only), then Update
    Routines,          // routines waiting for a frame, seconds, a predicate or an operation
    LateUpdate,        // components' LateUpdate
    LateTweens,        // the after-update tween engine
    Render,            // drawing the frame
    GUI,               // the immediate-mode pass (components' OnGUI)
    EndOfFrame,        // routines waiting for the end of the frame
    Destruction,       // deferred Destroy calls that became due
    SceneLoads,        // scene loads and unloads that became due
};

inline constexpr int kFrameStageCount = int(FrameStage::SceneLoads) + 1;

inline bool IsFixedStage(FrameStage stage) {
    return stage >= FrameStage::FixedUpdate && stage <= FrameStage::FixedRoutines;
}

const char* FrameStageName(FrameStage stage);

} // namespace engine
