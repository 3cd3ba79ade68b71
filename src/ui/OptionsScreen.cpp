/*
 * Keeps a working copy of the settings, shows it in the options widgets, and passes each change to
 * the Apply callback with a flag saying whether to keep it in the file. attach copies the
 * settings, finds the widgets by name, fills them through show and then connects the handlers;
 * show raises m_showing so handlers ignore the events its own setValue, setChecked and selection
 * calls cause. Slider drags apply without keeping until the left mouse button is released, when
 * handleEvent keeps the last value once. Rebinding is held in m_waiting: a key's button starts
 * waiting, the next key is checked and bound, and Escape or a left click stops waiting.
 */
#include "ui/OptionsScreen.h"

#include "audio/SoundPlayer.h"
#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/ComboBox.h"
#include "gui/Label.h"
#include "gui/Slider.h"
#include "input/KeyNames.h"

#include <SFML/Window/Event.hpp>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace kestrel
{
namespace
{

// The note shown when no key is being waited for; cancelBinding puts it back.
const char* const HowToBind = "Click a key, then press the new one";
// Player 1's red on the score card.
const gui::Color RefusalColor(0xD2, 0x43, 0x4E);

// The sizes a window is usually given, all of the picture's shape but one.
constexpr std::array<std::array<unsigned int, 2>, 9> UsualWindowSizes = {{
    {640, 360},
    {960, 540},
    {1280, 720},
    {1366, 768},
    {1600, 900},
    {1920, 1080},
    {2560, 1440},
    {3200, 1800},
    {3840, 2160},
}};

// Flat index of a slot, player by player: with an ActionCount of 4, player index 1 and action 2
// give 6.
std::size_t indexOf(KeyBindings::Slot slot)
{
    return static_cast<std::size_t>(slot.player) * KeyBindings::ActionCount + slot.action;
}

// "player 1's pump key", or "Player 1's pump key" to start a sentence.
std::string slotWords(KeyBindings::Slot slot, bool startsSentence = false)
{
    // Player indexes start at 0, so index 0 is written as player 1.
    return std::string(startsSentence ? "Player " : "player ") + std::to_string(slot.player + 1) + "'s " +
           SteppedActions[slot.action].label + " key";
}

std::string sizeId(sf::Vector2u size)
{
    // {1280, 720} gives "1280x720", the form the window size handler reads back with "%ux%u".
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

std::string sizeText(sf::Vector2u size)
{
    // Display text only; the id from sizeId is what the handlers parse.
    return std::to_string(size.x) + " \u00d7 " + std::to_string(size.y);
}

void setText(const gui::Widget::Ptr& widget, const std::string& text)
{
    // Labels and buttons get the text; a missing widget or one of another type is left alone.
    if (const auto label = std::dynamic_pointer_cast<gui::Label>(widget))
        label->setText(text);
    else if (const auto button = std::dynamic_pointer_cast<gui::Button>(widget))
        button->setText(text);
}

} // namespace

// A 1920 × 1080 desktop gets the first six sizes, in table order; an 800 × 600 desktop gets only
// 640 × 360.
std::vector<sf::Vector2u> OptionsScreen::windowSizesFitting(sf::Vector2u desktopSize)
{
    std::vector<sf::Vector2u> sizes;
    for (const auto& [width, height] : UsualWindowSizes)
    {
        if (width <= desktopSize.x && height <= desktopSize.y)
            sizes.emplace_back(width, height);
    }
    // A desktop smaller than every usual size still offers the smallest window.
    if (sizes.empty())
        sizes.emplace_back(UsualWindowSizes.front()[0], UsualWindowSizes.front()[1]);
    return sizes;
}

// Spaces are dropped and the letter after each one is capitalised: player 0 with "let go" gives
// "PlayerOneLetGoKeyBtn". Any player other than 0 is named PlayerTwo.
std::string OptionsScreen::bindingButtonName(KeyBindings::Slot slot)
{
    // "let go" is "LetGo" in a widget's name.
    std::string action;
    bool startOfWord = true;
    for (const char c : std::string(SteppedActions[slot.action].label))
    {
        if (c == ' ')
        {
            startOfWord = true;
            continue;
        }
        action += startOfWord ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        startOfWord = false;
    }
    return std::string(slot.player == 0 ? "PlayerOne" : "PlayerTwo") + action + "KeyBtn";
}

void OptionsScreen::attach(gui::Gui& gui, const Settings& settings, Apply apply, sf::Vector2u desktopSize)
{
    m_settings = settings;
    m_apply = std::move(apply);
    m_desktopSize = desktopSize;
    // The drag and waiting state is reset because attach runs again on each visit to the menu.
    m_waiting.reset();
    m_mouseDown = false;
    m_draggedSinceDown = false;
    m_effectsDraggedSinceDown = false;

    m_musicSlider = gui.get<gui::Slider>("MusicVolumeSlider");
    m_effectsSlider = gui.get<gui::Slider>("EffectsVolumeSlider");
    m_musicValue = gui.get("MusicVolumeValue");
    m_effectsValue = gui.get("EffectsVolumeValue");
    m_fullScreen = gui.get<gui::CheckBox>("FullScreenCheck");
    m_windowSizes = gui.get<gui::ComboBox>("WindowSizeCombo");
    m_noteLabel = gui.get("OptionsNote");
    if (const auto label = std::dynamic_pointer_cast<gui::Label>(m_noteLabel))
        m_noteColor = label->getRenderer()->textColor;
    for (const KeyBindings::Slot slot : KeyBindings::allSlots())
        m_bindingButtons[indexOf(slot)] = gui.get<gui::Button>(bindingButtonName(slot));

    // Filling before connecting means the first show cannot reach any handler.
    setNote(HowToBind);
    show();
    connect();
}

void OptionsScreen::connect()
{
    // Music is not sampled: moving its slider plays no chime.
    connectVolume(m_musicSlider, &Settings::setMusicVolume, false);
    // Keys, the wheel and a controller move a slider a step at a time: each step of the effects is heard.
    connectVolume(m_effectsSlider, &Settings::setEffectsVolume, true);
    if (const auto box = std::dynamic_pointer_cast<gui::CheckBox>(m_fullScreen))
        box->onChange.connect(
            [this](bool checked)
            {
                if (m_showing)
                    return;
                m_settings.setWindowed(!checked);
                // Toggling full screen is kept in the file at once.
                change(true);
            });
    if (const auto sizes = std::dynamic_pointer_cast<gui::ComboBox>(m_windowSizes))
        sizes->onItemSelect.connect(
            [this](const std::string&, const std::string& id)
            {
                unsigned int width = 0;
                unsigned int height = 0;
                // An id that does not read as two numbers is ignored.
                if (m_showing || std::sscanf(id.c_str(), "%ux%u", &width, &height) != 2)
                    return;
                m_settings.setWindowSize({width, height});
                change(true);
            });
    for (const KeyBindings::Slot slot : KeyBindings::allSlots())
    {
        if (const auto button = std::dynamic_pointer_cast<gui::Button>(m_bindingButtons[indexOf(slot)]))
        {
            button->onPress.connect([] { SoundPlayer::getInstance().play(SoundEffect::MenuClick); });
            button->onPress.connect([this, slot] { beginBinding(slot); });
        }
    }
}

void OptionsScreen::connectVolume(const gui::Widget::Ptr& widget, void (Settings::*set)(int), bool sampled)
{
    const auto slider = std::dynamic_pointer_cast<gui::Slider>(widget);
    if (!slider)
        return;
    // The slider's value is rounded to the nearest whole volume, so 49.6 becomes 50.
    slider->onValueChange.connect(
        [this, set, sampled](float value)
        {
            if (m_showing)
                return;
            (m_settings.*set)(static_cast<int>(std::lround(value)));
            // While the mouse is held the change applies without being kept and m_draggedSinceDown
            // is set, so the release keeps it once. The effects chime waits for the release during
            // a drag and plays at once for a step made without the mouse.
            change(!m_mouseDown);
            if (sampled && m_mouseDown)
                m_effectsDraggedSinceDown = true;
            else if (sampled)
                SoundPlayer::getInstance().play(SoundEffect::PointChime);
        });
}

void OptionsScreen::show()
{
    m_showing = true;
    const auto showVolume = [](const gui::Widget::Ptr& slider, const gui::Widget::Ptr& value, int volume)
    {
        if (const auto bar = std::dynamic_pointer_cast<gui::Slider>(slider))
            bar->setValue(static_cast<float>(volume));
        setText(value, std::to_string(volume));
    };
    showVolume(m_musicSlider, m_musicValue, m_settings.getMusicVolume());
    showVolume(m_effectsSlider, m_effectsValue, m_settings.getEffectsVolume());
    if (const auto box = std::dynamic_pointer_cast<gui::CheckBox>(m_fullScreen))
        box->setChecked(!m_settings.isWindowed());
    // m_showing is still raised, so the combo box's selection events from filling are ignored.
    fillWindowSizes();
    for (const KeyBindings::Slot slot : KeyBindings::allSlots())
        showBindingButton(slot);
    m_showing = false;
}

void OptionsScreen::fillWindowSizes()
{
    const auto box = std::dynamic_pointer_cast<gui::ComboBox>(m_windowSizes);
    if (!box)
        return;
    std::vector<sf::Vector2u> sizes = windowSizesFitting(m_desktopSize);
    const sf::Vector2u chosen = m_settings.getWindowSize();
    // A size from the file that is none of the usual ones is offered too.
    if (std::find(sizes.begin(), sizes.end(), chosen) == sizes.end())
    {
        sizes.push_back(chosen);
        std::sort(sizes.begin(), sizes.end(),
                  [](sf::Vector2u a, sf::Vector2u b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    }
    box->removeAllItems();
    for (std::size_t index = 0; index < sizes.size(); ++index)
    {
        box->addItem(sizeText(sizes[index]), sizeId(sizes[index]));
        // The chosen size is in the list by now, so exactly one row is selected.
        if (sizes[index] == chosen)
            box->setSelectedItemByIndex(index);
    }
    // The size is the window's: in full screen there is none to choose.
    box->setEnabled(m_settings.isWindowed());
}

void OptionsScreen::showBindingButton(KeyBindings::Slot slot)
{
    // Only the button of the slot being waited for reads "Press a key"; the others show their
    // bound key's name.
    const bool waiting = m_waiting && *m_waiting == slot;
    setText(m_bindingButtons[indexOf(slot)],
            waiting ? "Press a key" : std::string(keyName(m_settings.getKeyBindings().getKey(slot))));
}

void OptionsScreen::change(bool keepInFile)
{
    setText(m_musicValue, std::to_string(m_settings.getMusicVolume()));
    setText(m_effectsValue, std::to_string(m_settings.getEffectsVolume()));
    if (const auto box = std::dynamic_pointer_cast<gui::ComboBox>(m_windowSizes))
        box->setEnabled(m_settings.isWindowed());
    // A change that is not kept is remembered, so the mouse release keeps it.
    if (!keepInFile)
        m_draggedSinceDown = true;
    if (m_apply)
        m_apply(m_settings, keepInFile);
}

void OptionsScreen::update(const Settings& settings)
{
    // The widgets are refilled only when the given settings differ from the working copy, which
    // then replaces it.
    if (settings == m_settings)
        return;
    m_settings = settings;
    show();
}

bool OptionsScreen::handleEvent(const sf::Event& event)
{
    switch (event.type)
    {
    case sf::Event::KeyPressed:
        // Keys are consumed only while waiting for one; otherwise they go on to the rest of the
        // menu.
        if (!m_waiting)
            return false;
        pressKey(event.key.code);
        return true;
    case sf::Event::MouseButtonPressed:
        if (event.mouseButton.button != sf::Mouse::Left)
            return false;
        // The press returns false, so the click still reaches the widget under it.
        m_mouseDown = true;
        // A click elsewhere stops waiting; a click on a key's button starts waiting for that one.
        cancelBinding();
        return false;
    case sf::Event::MouseButtonReleased:
        if (event.mouseButton.button != sf::Mouse::Left)
            return false;
        m_mouseDown = false;
        // One kept write for a whole drag, and one chime for a dragged effects slider.
        if (m_draggedSinceDown && m_apply)
            m_apply(m_settings, true);
        if (m_effectsDraggedSinceDown)
            SoundPlayer::getInstance().play(SoundEffect::PointChime);
        m_draggedSinceDown = false;
        m_effectsDraggedSinceDown = false;
        return false;
    default:
        return false;
    }
}

void OptionsScreen::beginBinding(KeyBindings::Slot slot)
{
    // Starting on a second slot turns the first one's button back to its key name.
    const std::optional<KeyBindings::Slot> previous = m_waiting;
    m_waiting = slot;
    if (previous)
        showBindingButton(*previous);
    showBindingButton(slot);
    setNote("Press a key for " + slotWords(slot) + ", or Escape to cancel");
}

bool OptionsScreen::cancelBinding()
{
    if (!m_waiting)
        return false;
    const KeyBindings::Slot slot = *m_waiting;
    m_waiting.reset();
    showBindingButton(slot);
    setNote(HowToBind);
    return true;
}

void OptionsScreen::pressKey(int keyCode)
{
    const KeyBindings::Slot slot = *m_waiting;
    // Escape only cancels, so it can never be bound to a slot.
    if (keyCode == sf::Keyboard::Escape)
    {
        cancelBinding();
        return;
    }
    const auto key = static_cast<sf::Keyboard::Key>(keyCode);
    KeyBindings bindings = m_settings.getKeyBindings();
    // On every refusal m_waiting stays set, so the player can try another key at once.
    const KeyBindings::Check check = bindings.check(slot, key);
    switch (check.verdict)
    {
    case KeyBindings::Verdict::Unknown:
        setNote("That key cannot be told apart from others: choose another", true);
        return;
    case KeyBindings::Verdict::GameKey:
        // Reached only on the GameKey verdict, for which findGameKey's result is dereferenced for
        // its use text.
        setNote(std::string(keyName(key)) + " " + KeyBindings::findGameKey(key)->use + ": choose another key",
                true);
        return;
    case KeyBindings::Verdict::Taken:
        setNote(std::string(keyName(key)) + " is " + slotWords(check.holder) + ": choose another", true);
        return;
    case KeyBindings::Verdict::Accepted:
        break;
    }
    // The binding is made on a copy and stored back whole, then kept in the file through change.
    bindings.bind(slot, key);
    m_settings.setKeyBindings(bindings);
    m_waiting.reset();
    showBindingButton(slot);
    setNote(slotWords(slot, true) + " is now " + std::string(keyName(key)));
    change(true);
}

void OptionsScreen::resetToDefaults()
{
    cancelBinding();
    Settings defaults;
    // Mute survives the reset; volumes, window and keys go back to a default Settings.
    defaults.setMuted(m_settings.isMuted());
    m_settings = defaults;
    show();
    setNote("Back to the first volumes, window and keys");
    change(true);
}

void OptionsScreen::setNote(const std::string& note, bool refusal)
{
    m_note = note;
    setText(m_noteLabel, note);
    if (const auto label = std::dynamic_pointer_cast<gui::Label>(m_noteLabel))
        label->getRenderer()->setTextColor(refusal ? RefusalColor : m_noteColor);
}

} // namespace kestrel
