#pragma once

#include "core/Settings.h"
#include "gui/Color.h"
#include "gui/Gui.h"
#include "gui/Widget.h"
#include "input/KeyBindings.h"

#include <SFML/System/Vector2.hpp>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sf
{
class Event;
}

namespace kestrel
{

// The menu's "Options" screen: the music's and the effects' volumes, full screen or a window and
// its size, and both players' keys. Whatever the player chooses is handed to the game at once,
// which applies it and keeps it in the settings file.
//
// A key is bound by clicking its button and pressing the new key: a key that is another binding's
// or the game's own is refused with a note, and the button waits on for another; Escape, a click
// elsewhere or Back cancel.
class OptionsScreen
{
public:
    // Applies the settings at once; keepInFile also writes them (a slider being dragged is applied
    // at every step and written once let go).
    using Apply = std::function<void(const Settings& settings, bool keepInFile)>;

    // The screen's widgets, found by name in the menu's form (missing ones are simply not used),
    // showing the settings given. desktopSize limits the window sizes offered.
    void attach(gui::Gui& gui, const Settings& settings, Apply apply, sf::Vector2u desktopSize);
    // Once a frame while shown: follows what changed elsewhere (F11, M).
    void update(const Settings& settings);
    // A window event before the rest of the game sees it: while a binding waits, a key press is
    // its own (true). The mouse's button let go after dragging the effects' slider plays a sample.
    bool handleEvent(const sf::Event& event);

    // Starts waiting for the slot's new key.
    void beginBinding(KeyBindings::Slot slot);
    // Stops waiting for a key, the binding unchanged; false when none was waiting.
    bool cancelBinding();
    bool isWaitingForKey() const { return m_waiting.has_value(); }
    // The volumes, the window and the keys as they were at first; the sound stays on or off.
    void resetToDefaults();

    // The line under the keys: how to bind, what was bound, why a key was refused.
    const std::string& getNote() const { return m_note; }

    // The window sizes offered: the usual sizes that fit on a desktop of that size, smallest first.
    static std::vector<sf::Vector2u> windowSizesFitting(sf::Vector2u desktopSize);
    // The form's name of a slot's button: "PlayerOnePumpKeyBtn", "PlayerTwoLetGoKeyBtn", ...
    static std::string bindingButtonName(KeyBindings::Slot slot);

private:
    void connect();
    // A volume's slider; a sampled one plays an effect as the player lets it go.
    void connectVolume(const gui::Widget::Ptr& widget, void (Settings::*set)(int), bool sampled);
    // Shows m_settings on the widgets, firing none of their handlers.
    void show();
    void change(bool keepInFile);
    void pressKey(int keyCode);
    // A refusal is written in red, the rest as the form has it.
    void setNote(const std::string& note, bool refusal = false);
    void showBindingButton(KeyBindings::Slot slot);
    void fillWindowSizes();

    Settings m_settings;
    Apply m_apply;
    sf::Vector2u m_desktopSize;
    gui::Widget::Ptr m_musicSlider;
    gui::Widget::Ptr m_effectsSlider;
    gui::Widget::Ptr m_musicValue;
    gui::Widget::Ptr m_effectsValue;
    gui::Widget::Ptr m_fullScreen;
    gui::Widget::Ptr m_windowSizes;
    gui::Widget::Ptr m_noteLabel;
    gui::Color m_noteColor;
    std::array<gui::Widget::Ptr, KeyBindings::SlotCount> m_bindingButtons;
    std::optional<KeyBindings::Slot> m_waiting;
    std::string m_note;
    // True while the widgets are set from the settings: their handlers then change nothing.
    bool m_showing = false;
    bool m_mouseDown = false;
    // A slider dragged since the mouse's button went down: written, and heard, once it is let go.
    bool m_draggedSinceDown = false;
    bool m_effectsDraggedSinceDown = false;
};

} // namespace kestrel
