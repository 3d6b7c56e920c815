/*
 * Opens the SDL window with its OpenGL context and connects it to the engine. Open builds a State
 * holding the window and context, installs the renderer in the RenderSystem, registers the State
 * as an input source and hands it to the Display. From then on Poll drains SDL's queue: each event
 * goes to nativeEvent first, then becomes an InputEvent, a WindowEvents call or nothing. Positions
 * leave here as drawable pixels with y up. Teardown order matters: the input source and renderer
 * go first, then the context, the window and the video subsystem.
 */
#include "engine/render/Display.h"

// Must stand before the GL header, which declares function prototypes such as glGetString only
// when this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include "engine/input/InputSource.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowEvents.h"
#include "engine/render/gl/GlRenderBackend.h"

#include <GL/glcorearb.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Keys without a counterpart become None, which Poll drops.
KeyCode ToKeyCode(SDL_Keycode key) {
    // SDL codes letters and digits as their ASCII values, and the cast relies on KeyCode using the
    // same numbers.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
        return KeyCode(int(key));
    // Needs F1 to F12 to be consecutive in both enumerations: F3 is F1 + 2.
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode(int(KeyCode::F1) + int(key - SDLK_F1));
    switch (key) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_AC_BACK:
        return KeyCode::Escape; // the phone's back button
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    default:
        return KeyCode::None;
    }
}

} // namespace

namespace {
// Set by the constructor and cleared by the destructor; not an owner.
Display* g_current = nullptr;
} // namespace

struct Display::State final : InputSource {
    Display* owner = nullptr;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    gl::GlRenderBackend* backend = nullptr;            // owned by the RenderSystem
    std::vector<std::pair<SDL_FingerID, int>> fingers; // SDL finger → pointer id (1, 2, ...)
    WindowEvents windowEvents;

    // The context goes before the window it was made for. The last call balances the
    // SDL_InitSubSystem in Open, which is why a State may be made only after that succeeded.
    ~State() override {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Size in pixels, which on a high-density display is larger than the window size SDL uses for
    // mouse positions.
    Vector2Int DrawableSize() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {w, h};
    }
    // Window coordinates (y down) to screen pixels (y up).
    Vector2 ToScreen(int x, int y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        const Vector2Int drawable = DrawableSize();
        // With a 540x960 window and a 1080x1920 drawable both factors are 2, so mouse (100, 200)
        // becomes (200, (960 - 200) * 2) = (200, 1520). A window side of 0 falls back to a factor
        // of 1.
        const float sx = ww > 0 ? float(drawable.x) / float(ww) : 1,
                    sy = wh > 0 ? float(drawable.y) / float(wh) : 1;
        return {float(x) * sx, float(wh - y) * sy};
    }
    // Gives the pointer id of a finger, or -1 if it is unknown and add is false. A new finger
    // takes the lowest free id from 1, as 0 is the mouse: with 1 and 2 down, lifting 1 lets the
    // next finger be 1 again.
    int FingerId(SDL_FingerID finger, bool add) {
        for (const auto& [known, id] : fingers)
            if (known == finger) return id;
        if (!add) return -1;
        int id = 1;
        while (std::ranges::any_of(fingers, [&](const auto& entry) { return entry.second == id; }))
            ++id;
        fingers.emplace_back(finger, id);
        return id;
    }

    void Poll(int frame, std::vector<InputEvent>& out) override {
        using Kind = InputEvent::Kind;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // The owner is set only in Display's constructor, after Open has registered this
            // source.
            if (owner) owner->nativeEvent.Invoke(&event);
            switch (event.type) {
            case SDL_QUIT:
                windowEvents.CloseRequested();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                windowEvents.Hidden();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                windowEvents.Shown();
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    windowEvents.Focus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    windowEvents.Focus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    windowEvents.Hidden();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    windowEvents.Shown();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // Asks for the drawable size because the event itself carries window units,
                    // not pixels.
                    const Vector2Int size = DrawableSize();
                    windowEvents.Resized(size.x, size.y);
                    break;
                }
                default:
                    break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Skips mouse events SDL makes from touches; the finger events below already
                // report them, and a tap would otherwise count twice.
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                // The left button is pointer 0 with a position; right and middle are plain buttons
                // 1 and 2.
                if (event.button.button == SDL_BUTTON_LEFT)
                    out.push_back(InputEvent::Pointer(down ? Kind::PointerDown : Kind::PointerUp, 0,
                                                      ToScreen(event.button.x, event.button.y)));
                else if (event.button.button == SDL_BUTTON_RIGHT ||
                         event.button.button == SDL_BUTTON_MIDDLE)
                    out.push_back(
                        InputEvent::Button(down ? Kind::ButtonDown : Kind::ButtonUp,
                                           event.button.button == SDL_BUTTON_RIGHT ? 1 : 2));
                break;
            }
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                out.push_back(InputEvent::Pointer(Kind::PointerMove, 0,
                                                  ToScreen(event.motion.x, event.motion.y)));
                break;
            case SDL_MOUSEWHEEL: {
                if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
                // SDL marks a wheel as flipped when the system reverses its direction; negating
                // restores the usual signs.
                const float direction =
                    event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                out.push_back(InputEvent::Scroll(
                    Vector2(float(event.wheel.x), float(event.wheel.y)) * direction));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are fractions of the window with y down: (0.25, 0.25) on
                // 1080x1920 pixels becomes (270, 1440).
                const Vector2Int size = DrawableSize();
                const Vector2 position(event.tfinger.x * float(size.x),
                                       (1.0f - event.tfinger.y) * float(size.y));
                const int id = FingerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
                // A move or lift of a finger whose press was not recorded has no id and is
                // dropped.
                if (id < 0) break;
                const Kind kind = event.type == SDL_FINGERDOWN ? Kind::PointerDown
                                  : event.type == SDL_FINGERUP ? Kind::PointerUp
                                                               : Kind::PointerMove;
                out.push_back(InputEvent::Pointer(kind, id, position));
                // The id is freed only after the lift is queued, so a later finger can reuse it
                // without mixing up the two touches.
                if (kind == Kind::PointerUp)
                    std::erase_if(fingers, [&](const auto& entry) { return entry.second == id; });
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Holding a key makes SDL send repeats; dropping them leaves one KeyDown per
                // press.
                if (event.key.repeat) break;
                const KeyCode key = ToKeyCode(event.key.keysym.sym);
                if (key != KeyCode::None)
                    out.push_back(InputEvent::Key(
                        event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, key));
                break;
            }
            default:
                break;
            }
        }
    }
};

std::unique_ptr<Display> Display::Open(const DisplayOptions& options, std::string& error) {
    // Checked before SDL starts, so a headless machine gets a clear reason. SDL_VIDEODRIVER counts
    // because it can name a driver that needs no display server, such as "offscreen".
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        error = "no display (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are unset)";
        return nullptr;
    }
    if (options.width <= 0 || options.height <= 0) {
        error = "the window size must be positive";
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // From here on, an early return lets the State's destructor release whatever has been made so
    // far.
    auto state = std::make_unique<State>();
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // 4 samples a pixel when the display has them; without, the renderer multisamples into a
    // framebuffer of its own (or draws without, and says so).
    for (const int samples : {gl::GlRenderBackend::kSamples, 0}) {
        // The sample count is fixed when the window is created, so the second try needs a new
        // window and not just a new context.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        state->window = SDL_CreateWindow(
            options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
            options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!state->window) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            continue;
        }
        state->context = SDL_GL_CreateContext(state->window);
        if (state->context) break;
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(state->window);
        // Cleared so that the State's destructor does not destroy the same window again if the
        // next try fails.
        state->window = nullptr;
    }
    // Both tries failed, and error holds the reason from the last. A first failure can leave text
    // there even when the second try succeeds, so the returned pointer tells success.
    if (!state->context) return nullptr;
    // Applies to the current context, which SDL_GL_CreateContext has just made this one.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

    SDL_Window* window = state->window;
    std::unique_ptr<gl::GlRenderBackend> backend;
    try {
        // The swap callback holds the bare window pointer, so the renderer must be gone before the
        // State destroys the window; ~Display sees to that.
        backend = std::make_unique<gl::GlRenderBackend>([window] { SDL_GL_SwapWindow(window); });
    } catch (const std::exception& failure) {
        error = failure.what();
        return nullptr;
    }
    state->backend = backend.get();
    RenderSystem::Current().SetBackend(std::move(backend));
    const Vector2Int size = state->DrawableSize();
    InputSystem& input = InputSystem::Current();
    // Falls back to the requested size for a side the drawable reports as 0.
    input.SetScreenSize(size.x > 0 ? size.x : options.width, size.y > 0 ? size.y : options.height);
    // Registers the State by reference. Moving the unique_ptr below does not move the object, so
    // the registration stays valid.
    input.AddSource(*state);
    return std::unique_ptr<Display>(new Display(std::move(state)));
}

Display::Display(std::unique_ptr<State> state) : _state(std::move(state)) {
    _state->owner = this;
    g_current = this;
}

Display* Display::Current() { return g_current; }
void* Display::nativeWindow() const { return _state->window; }
void* Display::glContext() const { return _state->context; }

Display::~Display() {
    // A display opened later may have taken the place; it must not be cleared by an older one.
    if (g_current == this) g_current = nullptr;
    // Unregistered here because _state is destroyed right after this body, and the input system
    // would be left with a dangling source.
    if (InputSystem* input = InputSystem::CurrentOrNull()) input->RemoveSource(*_state);
    // The renderer's GL objects go while the context still exists.
    if (RenderSystem* render = RenderSystem::CurrentOrNull()) render->SetBackend(nullptr);
}

std::string Display::driver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

std::string Display::glDescription() const {
    // glGetString needs a current context and returns null on failure, shown as "?".
    auto text = [](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return std::string(value ? value : "?");
    };
    return text(GL_VERSION) + ", " + text(GL_RENDERER);
}

} // namespace engine
