# SPDX-License-Identifier: MIT
"""The journeys of the speech test: keys pressed in the calendar window, and what Orca says
after each."""

# The fixed today of every journey: a Saturday.
TODAY = "2026-05-02"


class Keys:
    """Presses keys (xdotool's names, one chord a word) and expects the utterances after them:
    exactly these, in order and nothing else; or, with begins=True, utterances that begin with
    these, in order, each said once, among others (Orca's own words around them); or, with
    None, whatever is said (a step on the way)."""

    def __init__(self, keys, expected, label=None, begins=False):
        self.keys = keys.split()
        self.expected = expected
        self.label = label or keys
        self.begins = begins

    def act(self, session):
        for key in self.keys:
            session.xdotool("key", "--clearmodifiers", key)

    def heard(self, said):
        if self.expected is None:
            return True
        if not self.begins:
            return said == self.expected
        at = 0
        for start in self.expected:
            if sum(1 for u in said if u.startswith(start)) != 1:
                return False
            while at < len(said) and not said[at].startswith(start):
                at += 1
            if at == len(said):
                return False
        return True


class Typing(Keys):
    """Types a text into the focused field."""

    def __init__(self, text, expected):
        super().__init__("", expected, label="type " + text)
        self.text = text

    def act(self, session):
        session.xdotool("type", "--delay", "40", self.text)


class Journey:
    def __init__(self, name, steps, files=None, window_title="Okurimo"):
        self.name = name
        self.steps = steps
        self.files = files or {}
        self.window_title = window_title


JOURNEYS = [
    # A month change says the month shown, once, whatever the path.
    Journey("page_keys_say_the_month", [
        Keys("Next", ["2026年6月"]),
        Keys("Prior", ["2026年5月"]),
        Keys("ctrl+Next", ["2027年5月"]),
    ]),
    Journey("confirm_button_says_the_month", [
        Keys("Tab", None),
        Keys("Down", None, label="Down on the month edit (its arrows)"),
        Keys("shift+Tab", ["年月確定 プッシュボタン"]),
        Keys("space", ["2026年6月"]),
    ]),
    # The input dialog's field says its day before its hints.
    Journey("input_field_is_named_after_its_day", [
        Keys("F6", None),
        Keys("Right", None),
        Keys("Return", ["予定入力 ダイアログ", "5月3日の予定"], begins=True),
    ]),
    # A message box is read once: Orca's word for an alert, its caption, then its text.
    Journey("message_box_is_read_once", [
        Keys("F6", None),
        Keys("Return", None),
        Keys("Return", ["警告 入力ミス 予定が入力されていません。"], begins=True),
    ]),
    # The window menu names itself and its first item as it opens.
    Journey("window_menu_names_itself", [
        Keys("alt+space", ["ウィンドウメニュー 移動(M)"]),
        Keys("Escape", None),
    ]),
]
