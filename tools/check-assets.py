#!/usr/bin/env python3
"""Checks the sound, form and high-score files in assets/ against what the game expects of them.

    tools/check-assets.py [assets-folder]

Sounds: length, format, headroom, and for the two loops that the last sample flows into the first;
the effects in sounds/ also a loudness near the music's.
Forms: they parse (a small reader of the form syntax), every texture they name exists, the widgets
the game looks up are there with the right types, the menu's top-level widgets carry a screen
number, and the end screen's win widgets name the right player (the game shows "PlayerTwoWin"
when player 1 has won, and "PlayerOneWin" when player 2 has). High scores: name and score lines.
Prints one line per problem and exits non-zero if there was any.
"""

import math
import os
import re
import subprocess
import sys
import wave
from array import array

problems = []


def problem(text):
    problems.append(text)
    print('PROBLEM: ' + text)


# --- sounds ----------------------------------------------------------------------------------

def check_wav(path, min_seconds, max_peak_db, loop):
    with wave.open(path) as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2 or w.getframerate() != 22050:
            problem('%s: expected mono 16-bit 22050 Hz' % path)
        samples = array('h', w.readframes(w.getnframes()))
        seconds = w.getnframes() / w.getframerate()
    if seconds < min_seconds:
        problem('%s: %.1f s, expected at least %.1f s' % (path, seconds, min_seconds))
    peak = max(abs(s) for s in samples) / 32768.0
    if peak >= 10 ** (max_peak_db / 20.0):
        problem('%s: peak %.4f above %.1f dBFS' % (path, peak, max_peak_db))
    if loop:
        steps = sorted(abs(samples[i + 1] - samples[i]) for i in range(0, len(samples) - 1, 7))
        typical = steps[int(len(steps) * 0.999)]
        seam = abs(samples[0] - samples[-1])
        if seam > typical:
            problem('%s: jump of %d at the loop point, more than 99.9 %% of steps (%d)' % (path, seam, typical))
    print('%s: %.2f s, peak %.3f' % (os.path.basename(path), seconds, peak))


def check_ogg(path, low, high):
    try:
        seconds = float(subprocess.run(['sox', '--i', '-D', path], capture_output=True, text=True,
                                       check=True).stdout)
    except (OSError, subprocess.CalledProcessError, ValueError):
        problem('%s: sox cannot read it' % path)
        return
    if not low <= seconds <= high:
        problem('%s: %.2f s, expected %.1f to %.1f s' % (path, seconds, low, high))
    print('%s: %.2f s' % (os.path.basename(path), seconds))


def wav_samples(path):
    """The samples and rate of a WAV file; None (and a problem) when it cannot be read."""
    try:
        with wave.open(path) as w:
            if w.getnchannels() != 1 or w.getsampwidth() != 2 or w.getframerate() != 22050:
                problem('%s: expected mono 16-bit 22050 Hz' % path)
            return array('h', w.readframes(w.getnframes())), w.getframerate()
    except (OSError, EOFError, wave.Error) as error:
        problem('%s: cannot be read (%s)' % (path, error))
        return None


def rms_db(samples):
    mean_square = sum(s * s for s in samples) / max(len(samples), 1) / 32768.0 ** 2
    return 10.0 * math.log10(max(mean_square, 1e-20))


def loudest_window_db(samples, rate, seconds=0.1):
    """The level of the loudest 100 ms: how loud a short effect sounds."""
    n = min(len(samples), int(rate * seconds))
    window = sum(s * s for s in samples[:n])
    loudest = window
    for i in range(n, len(samples)):
        window += samples[i] * samples[i] - samples[i - n] * samples[i - n]
        loudest = max(loudest, window)
    return 10.0 * math.log10(max(loudest / max(n, 1) / 32768.0 ** 2, 1e-20))


def check_effect(path, low, high, music_db):
    """A one-shot effect: its length, headroom (no sample near full scale) and a loudness near the music's."""
    read = wav_samples(path)
    if read is None:
        return
    samples, rate = read
    seconds = len(samples) / rate
    if not low <= seconds <= high:
        problem('%s: %.2f s, expected %.2f to %.2f s' % (path, seconds, low, high))
    peak = max((abs(s) for s in samples), default=0) / 32768.0
    peak_db = 20.0 * math.log10(max(peak, 1e-9))
    if peak_db > EFFECT_MAX_PEAK_DB:
        problem('%s: peak %.1f dBFS, above %.1f dBFS (clipping risk)' % (path, peak_db, EFFECT_MAX_PEAK_DB))
    loudness = loudest_window_db(samples, rate)
    if music_db is not None and not music_db - EFFECT_BELOW_MUSIC_DB <= loudness <= music_db + EFFECT_ABOVE_MUSIC_DB:
        problem('%s: loudest 100 ms at %.1f dBFS, the music at %.1f dBFS; expected %.0f dB below to %.0f dB above' %
                (path, loudness, music_db, EFFECT_BELOW_MUSIC_DB, EFFECT_ABOVE_MUSIC_DB))
    print('%s: %.2f s, peak %.1f dBFS, loudest 100 ms %.1f dBFS' % (os.path.basename(path), seconds, peak_db, loudness))


# The effects' lengths in seconds: each fits the moment it marks.
EFFECTS = {
    'swingCreak': (0.3, 0.8), 'releaseWhoosh': (0.3, 0.8), 'chairClack': (0.15, 0.6), 'chairClackScore': (0.15, 0.6),
    'pointChime': (0.5, 1.5), 'missWhistle': (0.8, 2.0), 'winFanfare': (1.0, 3.0), 'drawPhrase': (1.0, 3.0),
    'menuClick': (0.03, 0.2),
}
EFFECT_MAX_PEAK_DB = -0.9
EFFECT_BELOW_MUSIC_DB = 9.0
EFFECT_ABOVE_MUSIC_DB = 3.0


# --- forms -----------------------------------------------------------------------------------

class Section:
    def __init__(self, name):
        self.name = name
        self.props = {}
        self.children = []

    @property
    def kind(self):
        return self.name.split('.', 1)[0]

    @property
    def widget_name(self):
        return unquote(self.name.split('.', 1)[1]) if '.' in self.name else ''


def unquote(value):
    if len(value) >= 2 and value[0] == value[-1] == '"':
        return re.sub(r'\\(.)', lambda m: {'n': '\n', 't': '\t', 'v': '\v'}.get(m.group(1), m.group(1)),
                      value[1:-1])
    return value


def parse_form(text):
    """Sections and assignments, comments, quoted parts; raises ValueError with a line number."""
    pos = 0

    def fail(reason):
        raise ValueError('line %d: %s' % (text.count('\n', 0, pos) + 1, reason))

    def skip():
        nonlocal pos
        while pos < len(text):
            if text[pos].isspace():
                pos += 1
            elif text.startswith('//', pos):
                end = text.find('\n', pos)
                pos = len(text) if end < 0 else end
            elif text.startswith('/*', pos):
                end = text.find('*/', pos + 2)
                if end < 0:
                    fail('unclosed comment')
                pos = end + 2
            else:
                return

    def quoted():
        nonlocal pos
        start = pos
        pos += 1
        while pos < len(text) and text[pos] != '"':
            pos += 2 if text[pos] == '\\' else 1
        if pos >= len(text):
            fail('unclosed quote')
        pos += 1
        return text[start:pos]

    def name():
        nonlocal pos
        out = ''
        while pos < len(text) and not text[pos].isspace() and text[pos] not in '={};':
            if text[pos] == '"':
                out += quoted()
            else:
                out += text[pos]
                pos += 1
        return out

    def value():
        nonlocal pos
        out = ''
        while pos < len(text) and text[pos] not in ';}':
            if text[pos] == '"':
                out += quoted()
            elif text[pos] in '={':
                fail("found '%s' while reading a value" % text[pos])
            else:
                out += text[pos]
                pos += 1
        if pos >= len(text):
            fail('end of file in a value')
        if text[pos] == ';':
            pos += 1
        out = re.sub(r'\s+', ' ', out).strip()
        if not out:
            fail('empty value')
        return out

    def nested(section, key):
        """The section named key, whose '{' is next, read into section's children."""
        nonlocal pos
        pos += 1
        child = Section(key)
        body(child)
        section.children.append(child)

    def body(section):
        nonlocal pos
        while True:
            skip()
            if pos >= len(text):
                fail('end of file in a section')
            if text[pos] == '}':
                pos += 1
                skip()
                if pos < len(text) and text[pos] == ';':
                    pos += 1
                return
            key = name()
            skip()
            if pos < len(text) and text[pos] == '=':
                pos += 1
                skip()
                if pos < len(text) and text[pos] == '{':
                    nested(section, key)
                else:
                    section.props[key] = value()
            elif pos < len(text) and text[pos] == '{':
                nested(section, key)
            else:
                fail("expected '{' or '=' after '%s'" % key)

    top = Section('')
    while True:
        skip()
        if pos >= len(text):
            return top.children
        key = name()
        skip()
        if pos >= len(text) or text[pos] != '{':
            fail("expected '{' after '%s'" % key)
        nested(top, key)


def walk(sections):
    for section in sections:
        yield section
        yield from walk([c for c in section.children if c.kind not in ('Renderer', 'ToolTip')])


def check_form(path, wanted, menu):
    folder = os.path.dirname(path)
    raw = open(path, 'rb').read()
    if raw.startswith(b'\xef\xbb\xbf'):
        problem('%s: starts with a byte-order mark' % path)
    try:
        sections = parse_form(raw.decode('utf-8'))
    except ValueError as error:
        problem('%s: %s' % (path, error))
        return []
    renderers = {s.widget_name for s in sections if s.kind == 'Renderer'}
    widgets = [s for s in sections if s.kind != 'Renderer']
    everything = list(walk(sections))
    for section in everything:
        for key, val in list(section.props.items()) + [(k, v) for r in section.children
                                                       if r.kind == 'Renderer' for k, v in r.props.items()]:
            if key.startswith('Texture') and val != 'None':
                match = re.match(r'"([^"]*)"', val)
                file = match.group(1) if match else val
                if not os.path.isfile(os.path.join(folder, file)):
                    problem('%s: %s names a missing texture %s' % (path, section.name, file))
            if key == 'Renderer' and val.lstrip('&') not in renderers:
                problem('%s: %s refers to an unknown renderer %s' % (path, section.name, val))
    found = {}
    for section in walk(widgets):
        found.setdefault(section.widget_name, section)
    for widget, kind in wanted.items():
        if widget not in found:
            problem('%s: no widget "%s"' % (path, widget))
        elif kind and found[widget].kind != kind:
            problem('%s: "%s" is a %s, the game needs a %s' % (path, widget, found[widget].kind, kind))
    if menu:
        for widget in widgets:
            user_data = unquote(widget.props.get('UserData', ''))
            if user_data not in ('0', '1', '2', '3', '4', '5', '6', '7', '8'):
                problem('%s: top-level %s has no screen number in UserData' % (path, widget.name))
    print('%s: %d top-level widgets, %d in all' % (os.path.basename(path), len(widgets), len(everything)))
    return found


def texts_under(section):
    return [unquote(s.props['Text']) for s in walk([section]) if 'Text' in s.props]


# --- high scores -------------------------------------------------------------------------------

def check_high_scores(path):
    text = open(path, 'rb').read().decode('utf-8')
    lines = text.split('\n')
    if text.endswith('\n'):
        problem('%s: ends with a line break after the last score' % path)
    if len(lines) % 2:
        problem('%s: %d lines, not name and score pairs' % (path, len(lines)))
    for i in range(1, len(lines), 2):
        match = re.match(r'\s*([+-]?\d+)', lines[i])
        if not match or not -2 ** 31 <= int(match.group(1)) < 2 ** 31:
            problem('%s: line %d is not a score: %r' % (path, i + 1, lines[i]))
    print('%s: %d entries' % (os.path.basename(path), len(lines) // 2))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'assets')
    join = lambda name: os.path.join(assets, name)

    check_wav(join('Jazzy.wav'), 30.0, -0.5, loop=True)
    check_wav(join('BackgroundAmbient.wav'), 10.0, -9.0, loop=True)
    check_ogg(join(os.path.join('sounds', 'coinSpin.ogg')), 2.5, 3.5)
    music = wav_samples(join('Jazzy.wav'))
    music_db = rms_db(music[0]) if music else None
    for name, (low, high) in EFFECTS.items():
        check_effect(join(os.path.join('sounds', name + '.wav')), low, high, music_db)

    gameplay = check_form(join('gameplayGui.txt'), {
        'PlayerOneTurnText': 'TextArea', 'PlayerOneScore': 'TextArea', 'PlayerTwoTurnText': 'TextArea',
        'PlayerTwoScore': 'TextArea', 'HeightText': None, 'PlayerOneWin': None, 'PlayerTwoWin': None,
        'EndScreenDarken': None, 'WinText': None, 'BackToMainBtn': 'Button', 'DrawText': None,
        'WaitingNote': 'Label', 'PlayAgainBtn': 'Button', 'RoundTripText': 'Label', 'LeaveQuestion': None,
        'LeaveYesBtn': 'Button', 'LeaveNoBtn': 'Button'}, menu=False)
    for widget, winner, loser in (('PlayerTwoWin', 'Player 1', 'Player 2'), ('PlayerOneWin', 'Player 2', 'Player 1')):
        if widget in gameplay:
            words = ' '.join(texts_under(gameplay[widget]))
            if winner not in words or loser in words:
                problem('gameplayGui.txt: "%s" is shown when %s wins but says %r' % (widget, winner, words))
    check_form(join('mainMenuGui.txt'), {
        'SpinningChair1': None, 'SpinningChair2': None, 'StartGameBtn': 'Button', 'HighScoreBtn': 'Button',
        'QuitBtn': 'Button', 'BackToMainBtn': 'Button', 'QuitNoBtn': 'Button', 'QuitYesBtn': 'Button',
        'CreditsBtn': 'Button', 'CreditsBackBtn': 'Button', 'HighScoreNameLstVw': 'ListBox',
        'HighScoreScoreLstVw': 'ListBox', 'PlayOnlineBtn': 'Button', 'HostBtn': 'Button', 'JoinBtn': 'Button',
        'AddressBox': 'EditBox', 'OnlineStatus': 'Label', 'OnlineBackBtn': 'Button', 'OptionsBtn': 'Button',
        'MusicVolumeSlider': 'Slider', 'MusicVolumeValue': 'Label', 'EffectsVolumeSlider': 'Slider',
        'EffectsVolumeValue': 'Label', 'FullScreenCheck': 'CheckBox', 'WindowSizeCombo': 'ComboBox',
        'PlayerOnePumpKeyBtn': 'Button', 'PlayerOneLetGoKeyBtn': 'Button', 'PlayerTwoPumpKeyBtn': 'Button',
        'PlayerTwoLetGoKeyBtn': 'Button', 'OptionsNote': 'Label', 'ResetOptionsBtn': 'Button',
        'OptionsBackBtn': 'Button', 'PlayAloneBtn': 'Button',
        'ComputerEasyBtn': 'Button', 'ComputerNormalBtn': 'Button', 'ComputerHardBtn': 'Button',
        'PlayAloneBackBtn': 'Button'}, menu=True)
    check_high_scores(join('highScores.txt'))

    print('%d problem(s)' % len(problems))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
