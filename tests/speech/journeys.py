# SPDX-License-Identifier: MIT
"""The journeys of the speech test: keys pressed in the calendar window, and what Orca says
after each."""

import time

# Between the keys of a chord, in seconds.
CHORD_PAUSE = 0.2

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
            *modifiers, last = key.split("+")
            if not modifiers:
                session.xdotool("key", "--clearmodifiers", last)
                continue
            # A chord as a hand plays it: the program sees each key go down in turn, not all
            # in one instant, which the accessibility bridge can deliver out of order.
            for modifier in modifiers:
                session.xdotool("keydown", modifier)
                time.sleep(CHORD_PAUSE)
            session.xdotool("key", last)
            time.sleep(CHORD_PAUSE)
            for modifier in reversed(modifiers):
                session.xdotool("keyup", modifier)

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


# What Orca says again as the calendar window gets the focus back: its title and today.
CALENDAR_WINDOW = "Okurimo Ver 7.01 ダイアログ 本日は  2026年 5月 2  です。"
SAVE_FIRST = "警告 予定が変更された可能性があります。 月間予定保存を押して下さい。"
CLOSE_QUESTION = ("警告 保存せずに終了しますか? 予定が変更されています。 保存する場合は「いいえ」を押して、"
                  "月間予定保存を押して下さい。 保存せずに終了する時は「はい」を押して下さい。")

# Orca's words as the focus enters the grid.
TABLE = "table with 6 rows 7 column"
INPUT_DIALOG = ("予定入力 ダイアログ 追加 : 追加する文字を入力後、押して下さい。 "
                "削除 : 削除する文字を選択後、押して下さい。")

# A step marked None is on the way.
JOURNEYS = [
    # The journey of a day's text: into the grid, three moves, the input dialog, a text typed and
    # registered, then Page Down, refused while the text is unsaved. Each move says the day's
    # reading once, as Orca presents a table: the table's size as the focus enters it (in
    # English: Orca's Japanese catalogue has no words for it), the whole week when the row
    # changes, the weekday's column header when only the column does, then the cell's own text
    # (its schedule text, or its day number) before the reading.
    Journey("a_days_text_from_the_keyboard", [
        Keys("F6", [TABLE, "1 歯医者 5月2日 土曜日 歯医者"]),
        Keys("Right", ["3 4 5 6 7 8 9 5月3日 日曜日"]),
        Keys("Right", ["月 列ヘッダー 4 5月4日 月曜日"]),
        Keys("Left", ["日 列ヘッダー 3 5月3日 日曜日"]),
        Keys("Return", [INPUT_DIALOG, "5月3日の予定 editable combo box 5月3日の予定"]),
        Typing("abc", []),
        Keys("Return", [CALENDAR_WINDOW, TABLE, "abc 4 5 6 7 8 9 5月3日 日曜日 abc"],
             label="Return: registers"),
        Keys("Next", [SAVE_FIRST, "OK プッシュボタン"]),
    ], files={"FNo20265": b"\r\n" * 6 + "歯医者".encode("cp932") + b"\r\n" + b"\r\n" * 30}),
    # With holidays marked, a day's reading has its holiday; a month change with the mark in the
    # grid says the marked day and the month.
    Journey("grid_with_holidays", [
        Keys("F6", [TABLE, "1 2 5月2日 土曜日"]),
        Keys("Right", ["3 4 5 6 7 8 9 5月3日 日曜日 憲法記念日"]),
        Keys("Right", ["月 列ヘッダー 4 5月4日 月曜日 みどりの日"]),
        Keys("Next", ["1 2 3 4 5 6 6月4日 木曜日", "2026年6月"]),
    ], files={"setini": b"1\r\n1\r\n1\r\n"}),
    # A month change says the month shown, once, whatever the path.
    Journey("page_keys_say_the_month", [
        Keys("Next", ["2026年6月"]),
        Keys("Prior", ["2026年5月"]),
        Keys("ctrl+Next", ["2027年5月"]),
    ]),
    Journey("confirm_button_says_the_month", [
        Keys("Tab", None),
        # Tab selected the edit's text, which the step's new number replaces: Orca says so in
        # words of its own before the month.
        Keys("Down", ["Text unselected.", "2026年6月"],
             label="Down on the month edit: its arrows' new value"),
        Keys("shift+Tab", ["年月確定 プッシュボタン"]),
        Keys("space", ["2026年6月"]),
    ]),
    Journey("search_jump_says_the_month", [
        Keys("alt+space", ["ウィンドウメニュー 移動(M)"]),
        Keys("s", ["予定の検索 ダイアログ", "検索する文字(T): テキスト"]),
        Keys("a b c", []),
        Keys("Return", ["検索結果 ツリー", "2026年 6月 5日(金) abc"],
             label="Return in the field: it searches, the window stays"),
        Keys("Tab", ["検索結果 ツリー"]),
        Keys("Return", ["2026年6月"], label="Return on the result"),
        Keys("Escape", [CALENDAR_WINDOW], begins=True),
    ], files={"FNo20266": b"\r\n" * 5 + b"abc\r\n" + b"\r\n" * 31}),
    # The input dialog's field says its day before its hints.
    Journey("input_field_is_named_after_its_day", [
        Keys("F6", None),
        Keys("Right", None),
        Keys("Return", ["予定入力 ダイアログ", "5月3日の予定"], begins=True),
    ]),
    # A message box is read once: Orca's word for one, the caption, then the text.
    Journey("message_box_is_read_once", [
        Keys("F6", None),
        Keys("Return", None),
        Keys("Return", ["警告 入力ミス 予定が入力されていません。 リストから選ぶかキーボードで入力して下さい。",
                        "OK プッシュボタン"]),
    ]),
    # A refused month change reads its box (captioned " 警告": the word once); with texts
    # unsaved, Esc and Enter on the close question keep the window.
    Journey("unsaved_texts_survive_esc_and_enter", [
        Keys("F6", None),
        Keys("Return", None),
        Keys("a b c", []),
        Keys("Return", None, label="Return: registers"),
        Keys("Next", [SAVE_FIRST, "OK プッシュボタン"]),
        Keys("Return", None),
        Keys("Escape", ["年月確定 プッシュボタン"], label="Escape leaves the grid"),
        Keys("Escape", [CLOSE_QUESTION, "いいえ(N) プッシュボタン"]),
        Keys("Return", [CALENDAR_WINDOW], begins=True, label="Return answers No"),
        Keys("Escape", [CLOSE_QUESTION, "いいえ(N) プッシュボタン"]),
        Keys("Escape", [], label="Escape on the question does nothing"),
        Keys("Return", [CALENDAR_WINDOW], begins=True, label="Return answers No"),
    ]),
    # The colour dialog reads its note with its title; each radio button says its group and
    # its place in it.
    Journey("colour_dialog_reads_its_note_and_places", [
        Keys("alt+space", ["ウィンドウメニュー 移動(M)"]),
        Keys("o", ["色設定ダイアログ ダイアログ 次回起動時に有効になります", "この設定で保存する プッシュボタン"]),
        # 「selected」 is Orca's own word: its Japanese catalogue has none for a radio button's
        # state.
        Keys("shift+Tab", ["桃色 selected ラジオボタン", "今日の日付 5個中1番目"]),
        Keys("Right", ["水色 selected ラジオボタン", "今日の日付 5個中2番目"]),
        Keys("Escape", [CALENDAR_WINDOW], begins=True),
    ]),
    # The window menu names itself and its first item as it opens; holiday marking says when
    # it turns.
    Journey("window_menu_and_holiday_marking", [
        Keys("alt+space", ["ウィンドウメニュー 移動(M)"]),
        Keys("h", ["祝日を表示します"]),
        Keys("alt+space", ["ウィンドウメニュー 移動(M)"]),
        Keys("h", ["祝日を表示しません"]),
    ]),
]
