// A real controller connected to the computer, read through SDL2. The
// library is loaded at run time when the Try it view first asks for it, never
// linked: without it the view says so and works with the keys and the mouse.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace padwright {

class Trial;
struct SdlLibrary;

class Gamepad {
public:
    // SDL2 by the names to try (Debian's libsdl2-2.0-0 by default).
    explicit Gamepad(const QStringList& libraries = DefaultLibraries());
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    static QStringList DefaultLibraries();

    // SDL2 was loaded and started.
    bool usable() const;
    // Puts the first connected controller's buttons, sticks and triggers
    // into the trial's controller inputs; looks for one now and then when
    // none is connected. False when none is read (the inputs are let go).
    bool read(Trial& trial);
    // What the view says about it, in the player's words.
    QString status() const;
    // Lets go of the controller.
    void close();

private:
    SdlLibrary* sdl_ = nullptr;  // shared by every view, loaded once per set of names
    void* controller_ = nullptr;
    QString name_;
    int sinceLook_ = 0;
};

}  // namespace padwright
