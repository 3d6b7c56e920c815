/*
 * Turns a callback into a coroutine that waits and then calls it. The overloads without a host
 * pass Engine() to the overload that takes one, which starts AfterWait or AfterFrames on that
 * component. The shared host is made on demand and found again through sharedHost.
 */
#include "korvane/Core/DelayedCall.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "korvane/KorvaneRegistration.h"

namespace korvane::Core {

namespace {
// Per run: a new run (a test's fresh world) finds this reference dead and makes a new host.
engine::Ref<DelayedCall> sharedHost;
} // namespace

DelayedCall& DelayedCall::Engine() {
    if (!sharedHost) {
        engine::GameObject& object = engine::GameObject::Create(OBJECT_NAME);
        // Without this a scene load would destroy the host and drop the calls still waiting on it.
        engine::DontDestroyOnLoad(object);
        sharedHost = engine::Ref<DelayedCall>(object.AddComponent<DelayedCall>());
    }
    return *sharedHost;
}

// Both parameters are taken by value, so the coroutine frame owns them and they outlive the caller
// that started the wait.
engine::Routine DelayedCall::AfterWait(engine::WaitInstruction wait, Action action) {
    co_await std::move(wait);
    action();
}

engine::Routine DelayedCall::AfterFrames(int frames, Action action) {
    // Each pass waits one frame, so 3 resumes three times before the action runs. With 0 or less
    // the loop is skipped and nothing is awaited.
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    action();
}

void DelayedCall::WaitForFrame(Action action) { WaitForFrame(Engine(), std::move(action)); }
void DelayedCall::WaitForFrame(engine::Component& host, Action action) {
    host.StartCoroutine(AfterWait(engine::NextFrame{}, std::move(action)));
}

void DelayedCall::WaitForFrames(int frames, Action action) {
    WaitForFrames(Engine(), frames, std::move(action));
}
void DelayedCall::WaitForFrames(engine::Component& host, int frames, Action action) {
    host.StartCoroutine(AfterFrames(frames, std::move(action)));
}

void DelayedCall::WaitEndOfFrame(Action action) { WaitEndOfFrame(Engine(), std::move(action)); }
void DelayedCall::WaitEndOfFrame(engine::Component& host, Action action) {
    host.StartCoroutine(AfterWait(engine::EndOfFrame{}, std::move(action)));
}

void DelayedCall::WaitForSeconds(float seconds, Action action) {
    WaitForSeconds(Engine(), seconds, std::move(action));
}
void DelayedCall::WaitForSeconds(engine::Component& host, float seconds, Action action) {
    host.StartCoroutine(AfterWait(engine::Seconds{seconds}, std::move(action)));
}

void DelayedCall::CustomInstruction(Action action,
                                    std::optional<engine::WaitInstruction> instruction) {
    CustomInstruction(Engine(), std::move(action), std::move(instruction));
}
void DelayedCall::CustomInstruction(engine::Component& host, Action action,
                                    std::optional<engine::WaitInstruction> instruction) {
    // An empty optional falls back to NextFrame, which makes the call equal to WaitForFrame.
    engine::WaitInstruction wait =
        instruction ? std::move(*instruction) : engine::WaitInstruction(engine::NextFrame{});
    host.StartCoroutine(AfterWait(std::move(wait), std::move(action)));
}

} // namespace korvane::Core

KORVANE_REGISTER_TYPE(korvane::Core::DelayedCall, engine::Component, Core);
