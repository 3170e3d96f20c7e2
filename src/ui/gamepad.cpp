/*
 * Loads SDL2 at run time and copies one controller's state into a Trial at each read(). A Gamepad
 * borrows its SdlLibrary from a map that lasts as long as the program, and a failed load stays
 * there too, with the reason that status() reports. Controllers are polled, not followed by
 * events: read() updates SDL, drops a detached controller, looks for a new one at intervals and
 * then writes every button and axis. What status() says is therefore as fresh as the last read().
 */
#include "ui/gamepad.h"

#include <QCoreApplication>
#include <QLibrary>
#include <algorithm>
#include <cstdint>
#include <map>

#include "document/trial.h"
#include "ui/qt_text.h"

namespace padwright {

// The few functions of SDL2's game controller interface the view reads,
// declared as the library's stable interface has them.
struct SdlLibrary {
    using Init = int (*)(std::uint32_t);
    using Quit = void (*)(std::uint32_t);
    using GetError = const char* (*)();
    using SetHint = int (*)(const char*, const char*);
    using EventState = int (*)(int);
    using NumJoysticks = int (*)();
    using IsGameController = int (*)(int);
    using Open = void* (*)(int);
    using Close = void (*)(void*);
    using Attached = int (*)(void*);
    using Name = const char* (*)(void*);
    using Update = void (*)();
    using Axis = std::int16_t (*)(void*, int);
    using Button = std::uint8_t (*)(void*, int);

    QLibrary library;
    Init init = nullptr;
    Quit quit = nullptr;
    GetError getError = nullptr;
    SetHint setHint = nullptr;
    EventState joystickEventState = nullptr;
    EventState controllerEventState = nullptr;
    NumJoysticks numJoysticks = nullptr;
    IsGameController isGameController = nullptr;
    Open open = nullptr;
    Close close = nullptr;
    Attached attached = nullptr;
    Name name = nullptr;
    Update update = nullptr;
    Axis axis = nullptr;
    Button button = nullptr;
    // Set last, after every function was found and SDL started. The pointers may be null until
    // then, so callers test this first.
    bool started = false;
    QString why;  // why it cannot be used
};

namespace {

constexpr std::uint32_t kInitGameController = 0x2000;  // SDL_INIT_GAMECONTROLLER
constexpr int kIgnore = 0;                             // SDL_IGNORE
constexpr int kLookEvery = 50;                         // reads between looks for a controller

// SDL's controller buttons and axes, in the order of their numbers.
constexpr PadPart kSdlButtons[] = {
    PadPart::South, PadPart::East, PadPart::West, PadPart::North, PadPart::Back, PadPart::Guide,
    PadPart::Start, PadPart::LeftStickClick, PadPart::RightStickClick, PadPart::LeftShoulder,
    PadPart::RightShoulder, PadPart::DpadUp, PadPart::DpadDown, PadPart::DpadLeft, PadPart::DpadRight,
    PadPart::Back /* misc: the Xbox share button */, PadPart::UpperRightPaddle, PadPart::UpperLeftPaddle,
    PadPart::LowerRightPaddle, PadPart::LowerLeftPaddle, PadPart::Touchpad,
};
constexpr PadPart kSdlAxes[] = {PadPart::LeftX, PadPart::LeftY, PadPart::RightX,
                                PadPart::RightY, PadPart::LeftTrigger, PadPart::RightTrigger};

// F is deduced from the field passed in, so the cast takes the type declared there. A missing
// symbol stores null and returns false.
template <class F>
bool Resolve(QLibrary& library, const char* symbol, F& into) {
    into = reinterpret_cast<F>(library.resolve(symbol));
    return into != nullptr;
}

// Gives back an object in every case: on failure started stays false and why holds the reason. The
// steps are to find a library, resolve its functions, start it and turn its events off.
std::unique_ptr<SdlLibrary> LoadSdl(const QStringList& names) {
    auto sdl = std::make_unique<SdlLibrary>();
    QString tried;
    for (const QString& name : names) {
        // A bare name is first tried with major version 0, which on Linux makes "SDL2-2.0" into
        // libSDL2-2.0.so.0. A path or a .dll name is taken without a version. The second try drops
        // the version, for systems that have just the plain file name.
        sdl->library.setFileNameAndVersion(name, name.contains('/') || name.endsWith(".dll") ? QString() : "0");
        if (sdl->library.load()) break;
        sdl->library.setFileName(name);
        if (sdl->library.load()) break;
        tried += (tried.isEmpty() ? "" : ", ") + name;
    }
    if (!sdl->library.isLoaded()) {
        sdl->why = "SDL2 is not installed: on Debian, the package libsdl2-2.0-0";
        return sdl;
    }
    QLibrary& l = sdl->library;
    // The chain stops at the first missing symbol and leaves the later pointers null, so an
    // incomplete library must not be called at all.
    const bool complete =
        Resolve(l, "SDL_InitSubSystem", sdl->init) && Resolve(l, "SDL_QuitSubSystem", sdl->quit) &&
        Resolve(l, "SDL_GetError", sdl->getError) && Resolve(l, "SDL_SetHint", sdl->setHint) &&
        Resolve(l, "SDL_JoystickEventState", sdl->joystickEventState) &&
        Resolve(l, "SDL_GameControllerEventState", sdl->controllerEventState) &&
        Resolve(l, "SDL_NumJoysticks", sdl->numJoysticks) && Resolve(l, "SDL_IsGameController", sdl->isGameController) &&
        Resolve(l, "SDL_GameControllerOpen", sdl->open) && Resolve(l, "SDL_GameControllerClose", sdl->close) &&
        Resolve(l, "SDL_GameControllerGetAttached", sdl->attached) && Resolve(l, "SDL_GameControllerName", sdl->name) &&
        Resolve(l, "SDL_GameControllerUpdate", sdl->update) && Resolve(l, "SDL_GameControllerGetAxis", sdl->axis) &&
        Resolve(l, "SDL_GameControllerGetButton", sdl->button);
    if (!complete) {
        sdl->why = "the SDL2 found is not one this program can use";
        return sdl;
    }
    // The program keeps its own signal handling; states are read, not queued.
    sdl->setHint("SDL_NO_SIGNAL_HANDLERS", "1");
    // The signal hint is set before this call because SDL reads it while starting. Anything but 0
    // is a failure.
    if (sdl->init(kInitGameController) != 0) {
        sdl->why = "SDL2 did not start: " + QString::fromUtf8(sdl->getError());
        return sdl;
    }
    // With events ignored SDL no longer refreshes the states by itself, which is why read() calls
    // update().
    sdl->joystickEventState(kIgnore);
    sdl->controllerEventState(kIgnore);
    sdl->started = true;
    return sdl;
}

// One SDL2 for the program, kept until it ends (a library with threads of
// its own is not unloaded).
SdlLibrary* SharedSdl(const QStringList& names) {
    // Keyed by the names in their order. Entries are never removed or replaced, so the plain
    // pointers given out stay valid, and a failed load is not tried again in the same run.
    static std::map<QString, std::unique_ptr<SdlLibrary>> loaded;
    const QString key = names.join('\n');
    auto& slot = loaded[key];
    if (!slot) {
        slot = LoadSdl(names);
        if (slot->started)
            qAddPostRoutine([] {
                for (auto& [names, sdl] : loaded)
                    if (sdl->started) sdl->quit(kInitGameController);
            });
    }
    return slot.get();
}

// Turns a raw reading into a percentage, cut toward zero: 16384 of 32767 gives 50, and 327 gives
// 0.
int Scaled(int raw, int full) { return std::clamp(raw * 100 / full, -100, 100); }

}  // namespace

Gamepad::Gamepad(const QStringList& libraries) : sdl_(SharedSdl(libraries)) {}

Gamepad::~Gamepad() { close(); }

QStringList Gamepad::DefaultLibraries() { return {"SDL2-2.0", "SDL2"}; }

bool Gamepad::usable() const { return sdl_->started; }

// Can be called repeatedly, as the pointer is cleared. A controller exists only if SDL started, so
// the close function is there when needed. The shared library stays loaded.
void Gamepad::close() {
    if (controller_) sdl_->close(controller_);
    controller_ = nullptr;
    name_.clear();
}

bool Gamepad::read(Trial& trial) {
    if (!usable()) return false;
    sdl_->update();
    if (controller_ && !sdl_->attached(controller_)) close();
    // The counter moves only while no controller is held, because && stops early otherwise. The
    // first read looks at once, then reads 51 and 101 do, which keeps the search for devices off
    // most reads.
    if (!controller_ && sinceLook_++ % kLookEvery == 0) {
        // A controller that fails to open leaves the pointer null, and the loop goes on to the
        // next device.
        for (int i = 0, n = sdl_->numJoysticks(); i < n && !controller_; ++i)
            if (sdl_->isGameController(i)) controller_ = sdl_->open(i);
        if (controller_) {
            const char* name = sdl_->name(controller_);
            name_ = name ? QString::fromUtf8(name) : QString("a game controller");
        }
    }
    if (!controller_) {
        // A button held as the controller was unplugged would otherwise stay pressed in the trial.
        trial.ReleaseAll(InputSource::Controller);
        return false;
    }
    // Index 4 is Back and index 15 shares its part. With Back held, index 4 has just written 100,
    // and a share button that is up would overwrite it with 0; so 15 is skipped while Back is on,
    // and decides the part otherwise.
    for (int b = 0; b < static_cast<int>(std::size(kSdlButtons)); ++b) {
        // Two buttons may share a part (the Xbox share button and Back).
        if (b == 15 && trial.SourceInput(InputSource::Controller, InputOfPart(PadPart::Back))) continue;
        trial.SetPart(kSdlButtons[b], sdl_->button(controller_, b) ? 100 : 0);
    }
    for (int a = 0; a < static_cast<int>(std::size(kSdlAxes)); ++a) {
        const int raw = sdl_->axis(controller_, a);
        // Triggers run from 0 to 32767, sticks from -32768 to 32767. Dividing negative values by
        // 32768 makes both ends of a stick come out at exactly -100 and 100.
        const bool trigger = kSdlAxes[a] == PadPart::LeftTrigger || kSdlAxes[a] == PadPart::RightTrigger;
        trial.SetPart(kSdlAxes[a], Scaled(raw, trigger ? 32767 : raw < 0 ? 32768 : 32767));
    }
    return true;
}

QString Gamepad::status() const {
    // Tested first, since why is filled in only when SDL could not be started.
    if (!usable()) return Q(ControllerStatus(ControllerState::CannotBeUsed, sdl_->why.toStdString()));
    if (!controller_) return Q(ControllerStatus(ControllerState::NoneConnected, ""));
    return Q(ControllerStatus(ControllerState::Connected, name_.toStdString()));
}

}  // namespace padwright
