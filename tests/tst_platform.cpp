// SPDX-License-Identifier: MIT
#include <QComboBox>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextLayout>
#include <map>
#include <vector>

#include "core/Text.h"
#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/LabelLayouts.h"
#include "platform/MessageMap.h"
#include "support/ScriptedUi.h"
#include "support/TestEnvironment.h"
#include "support/TypedItem.h"
#include "support/Typing.h"

namespace {

enum : int {
    kTopNotify = 10,
    kUnderNotify = 11,
    kPlainStatic = 12,
    kButtonUnderStatic = 13,
    kEdit = 20,
    kButton = 21,
    kRadioA1 = 30,
    kRadioA2 = 31,
    kRadioB1 = 32,
    kRadioB2 = 33,
    kCombo = 40,
    kCentredLabel = 50,
    kWrappedLabel = 51,
    kWiderWrappedLabel = 52,
};

constexpr ControlTemplate kControls[] = {
    {ControlKind::Static, kTopNotify, u8"top", 0, 0, 40, 10, ss::kNotify},
    {ControlKind::Static, kUnderNotify, u8"under", 0, 0, 40, 10, ss::kNotify},
    {ControlKind::Static, kPlainStatic, u8"plain", 50, 0, 40, 10, 0},
    {ControlKind::PushButton, kButtonUnderStatic, u8"下", 50, 0, 40, 10, ws::kTabStop},
    {ControlKind::Edit, kEdit, u8"", 0, 20, 40, 12, ws::kTabStop | ws::kBorder},
    {ControlKind::PushButton, kButton, u8"押す", 50, 20, 40, 12, ws::kTabStop},
    {ControlKind::RadioButton, kRadioA1, u8"A1", 0, 40, 30, 10, ws::kGroup},
    {ControlKind::RadioButton, kRadioA2, u8"A2", 30, 40, 30, 10, 0},
    {ControlKind::RadioButton, kRadioB1, u8"B1", 0, 55, 30, 10, ws::kGroup},
    {ControlKind::RadioButton, kRadioB2, u8"B2", 30, 55, 30, 10, 0},
    {ControlKind::ComboBox, kCombo, u8"", 0, 70, 100, 60, ws::kTabStop},
    {ControlKind::Static, kCentredLabel, u8"中央", 0, 86, 60, 12, ss::kCenter | ss::kCenterImage},
    {ControlKind::Static, kWrappedLabel, u8"", 64, 86, 20, 12, ss::kCenter},
    {ControlKind::Static, kWiderWrappedLabel, u8"", 86, 86, 30, 12, ss::kCenter},
};

constexpr DialogTemplate kTestTemplate{1, u8"試験", 120,      100, u8"ＭＳ Ｐゴシック",
                                       9, false,    kControls};

// A dialog that records what its dispatch table received.
class RecordingDlg : public CDialog {
  public:
    RecordingDlg() : CDialog(kTestTemplate) {}
    std::vector<int> commands;
    std::vector<QByteArray> focusTexts;
    int colorRequests = 0;

  protected:
    bool OnMessage(Message& message) override;
    void OnOK() override { commands.push_back(IDOK); }
    void OnCancel() override { commands.push_back(IDCANCEL); }

  private:
    static const MessageEntry<RecordingDlg> kMap[];
    void OnAny(int id) { commands.push_back(id); }
    void OnEditFocus() { focusTexts.push_back(GetDlgItemText(kEdit)); }
    HBRUSH OnColor(CDC* dc, CWnd* wnd, UINT type) {
        ++colorRequests;
        return CDialog::OnCtlColor(dc, wnd, type);
    }
};

const MessageEntry<RecordingDlg> RecordingDlg::kMap[] = {
    msg::ClickedRange(kTopNotify, kCombo, &RecordingDlg::OnAny),
    msg::SetFocus(kEdit, &RecordingDlg::OnEditFocus),
    msg::CtlColor(&RecordingDlg::OnColor),
};

bool RecordingDlg::OnMessage(Message& message) {
    return Dispatch<RecordingDlg>(*this, kMap, message);
}

// The test dialog created and shown; the test checks Start().
struct Shown {
    [[nodiscard]] bool Start() {
        dlg.Create();
        dlg.Window()->show();
        return QTest::qWaitForWindowActive(dlg.Window());
    }
    ~Shown() { dlg.DestroyWindow(); }
    QWidget* W(int id) { return dlg.GetDlgItem(id)->Widget(); }
    TestEnvironment env;
    ScriptedUi ui;
    RecordingDlg dlg;
};

// The same dialog with members of the typed control classes bound to its combo box and its
// first radio group.
class TypedDlg : public RecordingDlg {
  public:
    CComboBox combo;
    CButton radioA1;
    CButton radioA2;

  protected:
    void DoDataExchange(CDataExchange* pDX) override {
        RecordingDlg::DoDataExchange(pDX);
        DDX_Control(pDX, kCombo, combo);
        DDX_Control(pDX, kRadioA1, radioA1);
        DDX_Control(pDX, kRadioA2, radioA2);
    }
};

// Whether the radio button of the dialog is checked, through the window object GetDlgItem gives.
bool Checked(CDialog& dlg, int id) {
    return TypedItem<CButton>(dlg, id)->GetCheck();
}

}  // namespace

class PlatformTest : public QObject {
    Q_OBJECT
  private slots:
    void bytesThatAreNotCp932ReadBackByteForByte_data();
    void bytesThatAreNotCp932ReadBackByteForByte();
    void firstControlLiesOnTop();
    void plainStaticLetsClicksThrough();
    void enterAndEscape_data();
    void enterAndEscape();
    void setFocusRunsTheHandlerBeforeTheWindowIsShown();
    void radioGroupsFollowTheGroupMarks();
    void typedComboBoxKeepsItsEditFieldApart();
    void typedButtonsCheckOnlyThemselves();
    void textOfAnUnknownIdIsHarmless();
    void comboBoxKeepsItsEditFieldApart();
    void comboBoxStopsTypingAt64Bytes();
    void comboBoxTextTypedEqualToAnItemSelectsNone();
    void messageBoxWithoutCaptionShowsTheTitle();
    void doModalReturnsTheEndResult();
    void closeBoxMeansCancel();
    void staticsAskForColoursWhenTheyPaint();
    void labelsPlaceTheirTextAsTheirStyleSays();
    void staticWithAHugeTextShowsItsStartAndKeepsItAll();
    void labelsShareLayoutsOnlyOfTheirSizeAndStyle();
    void labelsPaintAlikeEveryTime();
    void longWrappedTextsShowWhatTheirWholeLayoutShows_data();
    void longWrappedTextsShowWhatTheirWholeLayoutShows();
    void facesAreAskedForByTheirFirstInstalledSubstitute_data();
    void facesAreAskedForByTheirFirstInstalledSubstitute();
};

void PlatformTest::firstControlLiesOnTop() {
    Shown s;
    QVERIFY(s.Start());
    QWidget* top = s.dlg.Window()->childAt(s.W(kTopNotify)->geometry().center());
    QCOMPARE(top, s.W(kTopNotify));
    QTest::mouseClick(top, Qt::LeftButton);
    QCOMPARE(s.dlg.commands, std::vector<int>{kTopNotify});
}

void PlatformTest::plainStaticLetsClicksThrough() {
    Shown s;
    QVERIFY(s.Start());
    QWidget* under = s.dlg.Window()->childAt(s.W(kPlainStatic)->geometry().center());
    QCOMPARE(under, s.W(kButtonUnderStatic));
}

void PlatformTest::enterAndEscape_data() {
    QTest::addColumn<int>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("command");
    QTest::newRow("Enter on a push button clicks it")
        << int(kButton) << int(Qt::Key_Return) << int(kButton);
    QTest::newRow("Enter in an edit is IDOK") << int(kEdit) << int(Qt::Key_Return) << IDOK;
    QTest::newRow("keypad Enter in the combo box is IDOK")
        << int(kCombo) << int(Qt::Key_Enter) << IDOK;
    QTest::newRow("Esc is IDCANCEL") << int(kEdit) << int(Qt::Key_Escape) << IDCANCEL;
}

void PlatformTest::enterAndEscape() {
    QFETCH(int, focus);
    QFETCH(int, key);
    QFETCH(int, command);
    Shown s;
    QVERIFY(s.Start());
    s.dlg.GetDlgItem(focus)->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(s.dlg.commands, std::vector<int>{command});
}

void PlatformTest::setFocusRunsTheHandlerBeforeTheWindowIsShown() {
    TestEnvironment env;
    ScriptedUi ui;
    RecordingDlg dlg;
    dlg.Create();
    dlg.SetDlgItemText(kEdit, "before");
    dlg.GetDlgItem(kEdit)->SetFocus();
    QCOMPARE(dlg.focusTexts, std::vector<QByteArray>{"before"});
    dlg.DestroyWindow();
}

void PlatformTest::radioGroupsFollowTheGroupMarks() {
    Shown s;
    QVERIFY(s.Start());
    TypedItem<CButton>(s.dlg, kRadioA1)->SetCheck(true);
    TypedItem<CButton>(s.dlg, kRadioB1)->SetCheck(true);
    // SetCheck changes only its own button.
    TypedItem<CButton>(s.dlg, kRadioA2)->SetCheck(true);
    QVERIFY(Checked(s.dlg, kRadioA1));
    // A click checks the button and clears the others of its group only.
    QTest::mouseClick(s.W(kRadioA1), Qt::LeftButton);
    QVERIFY(Checked(s.dlg, kRadioA1));
    QVERIFY(!Checked(s.dlg, kRadioA2));
    QVERIFY(Checked(s.dlg, kRadioB1));
    QTest::mouseClick(s.W(kRadioA1), Qt::LeftButton);
    QVERIFY(Checked(s.dlg, kRadioA1));
}

// The typed calls behave as on the platform: the edit field stays apart from the list,
// a selection shows its item, and an item is taken up to its first NUL byte.
void PlatformTest::typedComboBoxKeepsItsEditFieldApart() {
    TestEnvironment env;
    ScriptedUi ui;
    TypedDlg dlg;
    dlg.Create();
    QCOMPARE(dlg.GetDlgItem(kCombo), &dlg.combo);
    dlg.combo.SetWindowText(mb(u8"入力中"));
    QCOMPARE(dlg.combo.AddString(mb(u8"会議")), 0);
    QCOMPARE(dlg.combo.AddString(QByteArray("AB\0CD", 5)), 1);
    QCOMPARE(dlg.combo.GetCount(), 2);
    QCOMPARE(dlg.combo.GetWindowText(), mb(u8"入力中"));
    QCOMPARE(dlg.combo.GetCurSel(), CComboBox::kNoItem);
    QCOMPARE(dlg.combo.SetCurSel(1), 1);
    QCOMPARE(dlg.combo.GetWindowText(), QByteArray("AB"));
    QCOMPARE(dlg.combo.DeleteString(0), 1);
    QCOMPARE(dlg.combo.GetCurSel(), 0);
    QCOMPARE(dlg.combo.DeleteString(5), CComboBox::kNoItem);
    QCOMPARE(dlg.combo.SetCurSel(3), CComboBox::kNoItem);
    QCOMPARE(dlg.combo.GetCurSel(), CComboBox::kNoItem);
    QCOMPARE(dlg.combo.GetWindowText(), QByteArray());
    dlg.DestroyWindow();
}

void PlatformTest::typedButtonsCheckOnlyThemselves() {
    TestEnvironment env;
    ScriptedUi ui;
    TypedDlg dlg;
    dlg.Create();
    QVERIFY(!dlg.radioA1.GetCheck());
    dlg.radioA1.SetCheck(true);
    dlg.radioA2.SetCheck(true);
    QVERIFY(dlg.radioA1.GetCheck());
    QVERIFY(dlg.radioA2.GetCheck());
    dlg.radioA2.SetCheck(false);
    QVERIFY(!dlg.radioA2.GetCheck());
    QVERIFY(Checked(dlg, kRadioA1));
    dlg.DestroyWindow();
    // Unbound once the window is gone, a member answers as no control.
    QVERIFY(!dlg.radioA1.GetCheck());
    QCOMPARE(dlg.combo.GetCount(), 0);
}

void PlatformTest::bytesThatAreNotCp932ReadBackByteForByte_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a kanji cut in two at the end") << QByteArray("\x94N\x94", 3);
    QTest::newRow("a pair that is no character, then a cut") << QByteArray("\x85\x40\x82", 3);
    QTest::newRow("bytes that are never CP932") << QByteArray("\x80\xA0\xFD\xFE\xFF", 5);
    QTest::newRow("a lead byte before a line feed") << QByteArray("a\x94\nb", 4);
    QTest::newRow("a lead byte before a byte that is never CP932")
        << QByteArray("\x82\xFD\x82\xA0", 4);
}

// Whatever the bytes, every kind of control shows something for them and hands them back as
// they were set while the shown text is unchanged.
void PlatformTest::bytesThatAreNotCp932ReadBackByteForByte() {
    QFETCH(QByteArray, bytes);
    Shown s;
    QVERIFY(s.Start());
    for (const int id : {int{kEdit}, int{kCombo}, int{kWrappedLabel}}) {
        s.dlg.SetDlgItemText(id, bytes);
        QCOMPARE(s.dlg.GetDlgItemText(id), bytes);
    }
    QVERIFY(!static_cast<QLineEdit*>(s.W(kEdit))->text().isEmpty());
}

void PlatformTest::textOfAnUnknownIdIsHarmless() {
    Shown s;
    QVERIFY(s.Start());
    s.dlg.SetDlgItemText(999, "lost");
    QCOMPARE(s.dlg.GetDlgItemText(999), QByteArray());
    QCOMPARE(s.dlg.GetDlgItemText(kNoId), QByteArray());
    QCOMPARE(s.dlg.GetDlgItemText(kEdit), QByteArray());
}

void PlatformTest::comboBoxKeepsItsEditFieldApart() {
    Shown s;
    QVERIFY(s.Start());
    CComboBox* combo = TypedItem<CComboBox>(s.dlg, kCombo);
    combo->SetWindowText(mb(u8"入力中"));
    const QByteArray first = mb(u8"会議");
    const QByteArray second("\x82", 1);
    combo->AddString(first);
    combo->AddString(second);
    QCOMPARE(combo->GetWindowText(), mb(u8"入力中"));
    QCOMPARE(combo->GetCurSel(), CComboBox::kNoItem);
    QCOMPARE(combo->SetCurSel(1), 1);
    QCOMPARE(combo->GetWindowText(), second);
    QCOMPARE(combo->DeleteString(0), 1);
    QCOMPARE(combo->GetWindowText(), second);
    QCOMPARE(combo->GetCurSel(), 0);
    QTest::keyClicks(static_cast<QComboBox*>(s.W(kCombo))->lineEdit(), QStringLiteral("x"));
    QCOMPARE(combo->GetCurSel(), CComboBox::kNoItem);
    QCOMPARE(combo->GetCount(), 1);
}

void PlatformTest::comboBoxStopsTypingAt64Bytes() {
    Shown s;
    QVERIFY(s.Start());
    CWnd* combo = s.dlg.GetDlgItem(kCombo);
    QLineEdit* edit = static_cast<QComboBox*>(s.W(kCombo))->lineEdit();
    edit->setFocus();
    TypeText(edit, QString(40, u'あ'));
    QCOMPARE(combo->GetWindowText(), mb(u8"あ").repeated(32));
    const QByteArray longText = QByteArray("x").repeated(120);
    combo->SetWindowText(longText);
    edit->end(false);
    QTest::keyClicks(edit, QStringLiteral("y"));
    QCOMPARE(combo->GetWindowText(), longText);
}

// Leaving the edit field, by the button that acts next, must not pick the item the text equals.
void PlatformTest::comboBoxTextTypedEqualToAnItemSelectsNone() {
    Shown s;
    QVERIFY(s.Start());
    CComboBox* combo = TypedItem<CComboBox>(s.dlg, kCombo);
    const QByteArray item("AB");
    combo->AddString(item);
    QLineEdit* edit = static_cast<QComboBox*>(s.W(kCombo))->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("AB"));
    QTest::mouseClick(s.W(kButton), Qt::LeftButton);
    QVERIFY(!edit->hasFocus());
    QCOMPARE(combo->GetCurSel(), CComboBox::kNoItem);
    QCOMPARE(combo->GetWindowText(), item);
}

void PlatformTest::messageBoxWithoutCaptionShowsTheTitle() {
    Shown s;
    QVERIFY(s.Start());
    s.ui.AnswerNext(IDYES);
    QCOMPARE(s.dlg.MessageBox(mb(u8"本文"), {}, MB_YESNO), IDYES);
    QCOMPARE(s.dlg.MessageBox(mb(u8"二つ目"), mb(u8"題")), IDOK);
    QCOMPARE(s.ui.Boxes().size(), std::size_t(2));
    QCOMPARE(s.ui.Boxes()[0].caption, QByteArray("Okurimo"));
    QCOMPARE(s.ui.Boxes()[0].type, MB_YESNO);
    QCOMPARE(s.ui.Boxes()[1].caption, mb(u8"題"));
}

void PlatformTest::doModalReturnsTheEndResult() {
    TestEnvironment env;
    ScriptedUi ui;
    RecordingDlg dlg;
    ui.OnNextDialog([](CDialog& d) {
        d.SetDlgItemText(kEdit, "typed");
        d.EndDialog(IDOK);
    });
    QCOMPARE(dlg.DoModal(), IDOK);
    QCOMPARE(dlg.Window(), nullptr);
    QCOMPARE(dlg.DoModal(), IDCANCEL);
    QCOMPARE(ui.DialogsRun(), 2);
}

void PlatformTest::closeBoxMeansCancel() {
    Shown s;
    QVERIFY(s.Start());
    s.dlg.Window()->close();
    s.dlg.SendSysCommand(SC_CLOSE);
    QCOMPARE(s.dlg.commands, (std::vector<int>{IDCANCEL, IDCANCEL}));
    QVERIFY(s.dlg.Window()->isVisible());
}

void PlatformTest::staticsAskForColoursWhenTheyPaint() {
    Shown s;
    QVERIFY(s.Start());
    s.dlg.colorRequests = 0;
    s.dlg.Window()->grab();
    // The dialog's own request, and one per static that paints text (frames and icons ask none).
    QVERIFY(s.dlg.colorRequests >= 4);
}

// Painting lays out only what the label can show, so a text of any length paints as its start
// does; reading it back still gives every byte.
void PlatformTest::staticWithAHugeTextShowsItsStartAndKeepsItAll() {
    Shown s;
    QVERIFY(s.Start());
    const QByteArray start = mb(u8"長い予定の文字列 wraps on and on ").repeated(20);
    const QByteArray huge = start + QByteArray(4 * 1024 * 1024, 'x');
    s.dlg.SetDlgItemText(kPlainStatic, start);
    const QImage shortText = s.W(kPlainStatic)->grab().toImage();

    s.dlg.SetDlgItemText(kPlainStatic, huge);
    const QImage hugeText = s.W(kPlainStatic)->grab().toImage();

    QCOMPARE(hugeText, shortText);
    QCOMPARE(s.dlg.GetDlgItemText(kPlainStatic), huge);
}

// The window keeps its labels' layouts: a text laid out in one label is drawn as laid out for
// the size and style of each label that shows it, and coming back to a text shows it as before.
void PlatformTest::labelsShareLayoutsOnlyOfTheirSizeAndStyle() {
    const QByteArray text = mb(u8"あいうえおかきくけこ予定");
    const int labels[] = {kWrappedLabel, kWiderWrappedLabel, kPlainStatic, kCentredLabel};
    // Each label's picture of the text in a window of its own, which has laid out nothing else.
    std::map<int, QImage> alone;
    for (const int id : labels) {
        Shown s;
        QVERIFY(s.Start());
        s.dlg.SetDlgItemText(id, text);
        alone[id] = s.W(id)->grab().toImage();
    }
    Shown s;
    QVERIFY(s.Start());
    for (const int id : labels) {
        s.dlg.SetDlgItemText(id, text);
        QCOMPARE(s.W(id)->grab().toImage(), alone[id]);
    }
    s.dlg.SetDlgItemText(kWrappedLabel, "other");
    QVERIFY(s.W(kWrappedLabel)->grab().toImage() != alone[kWrappedLabel]);
    s.dlg.SetDlgItemText(kWrappedLabel, text);
    QCOMPARE(s.W(kWrappedLabel)->grab().toImage(), alone[kWrappedLabel]);
}

namespace {

// The rectangle of the pixels that differ from the label's top-left corner (its background).
QRect InkOf(QWidget* label) {
    const QImage image = label->grab().toImage();
    const QRgb background = image.pixel(0, 0);
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

}  // namespace

// A centred single line stands in the middle of its rectangle; a wrapped text starts at the top
// and its lines stay inside the label's width.
void PlatformTest::labelsPlaceTheirTextAsTheirStyleSays() {
    Shown s;
    QVERIFY(s.Start());
    QWidget* centred = s.W(kCentredLabel);
    const QRect ink = InkOf(centred);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(qAbs(ink.center().x() - centred->width() / 2) <= 2, "not centred across");
    QVERIFY2(qAbs(ink.center().y() - centred->height() / 2) <= 2, "not centred down");

    QWidget* wrapped = s.W(kWrappedLabel);
    s.dlg.SetDlgItemText(kWrappedLabel, mb(u8"あいうえおかきくけこ"));
    const QRect lines = InkOf(wrapped);
    QVERIFY(!lines.isEmpty());
    QVERIFY(lines.top() < wrapped->height() / 2);
    QVERIFY(lines.height() > wrapped->fontMetrics().height());
    QVERIFY(lines.right() < wrapped->width());
}

// A label draws a new layout as it stands and, painted again, from glyph runs made from it: both
// give the same pixels, for texts of one item or many, on one line or wrapped.
void PlatformTest::labelsPaintAlikeEveryTime() {
    Shown s;
    QVERIFY(s.Start());
    for (const char8_t* text :
         {u8"予定", u8"May 予定 10:30〜 ＡＢ ｳﾁｱﾜｾ", u8"Meeting with the team at noon",
          u8"〜予〜定〜予〜定〜予〜定〜予〜定〜予〜定〜予〜定"}) {
        for (const int id : {kWiderWrappedLabel, kPlainStatic, kCentredLabel}) {
            s.dlg.SetDlgItemText(id, mb(text));
            const QImage first = s.W(id)->grab().toImage();
            QCOMPARE(s.W(id)->grab().toImage(), first);
            QCOMPARE(s.W(id)->grab().toImage(), first);
        }
    }
}

namespace {

QList<QGlyphRun> GlyphRunsOf(const QTextLayout& layout) {
    QList<QGlyphRun> runs;
    for (int i = 0; i < layout.lineCount(); ++i) {
        runs += layout.lineAt(i).glyphRuns();
    }
    return runs;
}

// The glyphs drawn, and the size of the lines.
struct Drawn {
    QList<QGlyphRun> runs;
    QSizeF size;
};

// The whole text laid out in lines of the width down to the first that reaches the foot: what a
// wrapped label shows, however little of a long text its layout reads.
Drawn WholeLayout(const QString& text, const QFont& font, QSize size) {
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    qreal widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(size.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
        if (y >= size.height()) {
            break;
        }
    }
    layout.endLayout();
    return {GlyphRunsOf(layout), QSizeF(widest, y)};
}

}  // namespace

void PlatformTest::longWrappedTextsShowWhatTheirWholeLayoutShows_data() {
    QTest::addColumn<QString>("text");
    const auto times = [](const char16_t* piece, int count) {
        return QString::fromUtf16(piece).repeated(count);
    };
    QTest::newRow("kanji") << times(u"予定", 60);
    QTest::newRow("a month file's line")
        << QStringLiteral("May00 ") + times(u"予定", 28) + QStringLiteral("..");
    QTest::newRow("kana and kanji, punctuated")
        << times(u"明日は午前十時から会議室で打ち合わせ、その後に資料をまとめて提出。", 4);
    // Small kana and the long vowel mark, which no line may start with, beside every kanji.
    QTest::newRow("katakana") << times(u"コーヒーショップでミーティング予約ッ", 6);
    QTest::newRow("narrow kana first") << times(u"いいいいいいいい", 12) + times(u"予定", 40);
    QTest::newRow("Latin words") << times(u"Meeting with the design team ", 8);
    QTest::newRow("Latin, then kanji") << times(u"Supercalifragilistic", 6) + times(u"予定", 30);
    QTest::newRow("a long number between kanji")
        << times(u"予定", 1) + times(u"1234567890", 12) + times(u"予定", 30);
    QTest::newRow("numbers and units") << times(u"会議10:30〜11:45、第3会議室(12名)。", 8);
    QTest::newRow("amounts") << times(u"$1,234,567.89%", 20);
    QTest::newRow("an address") << times(u"https://example.com/a/b?c=d&e=f", 6);
    QTest::newRow("brackets") << times(u"「会議」（予定）『資料』【重要】", 8);
    QTest::newRow("dashes and ellipses") << times(u"予定――予定……予定", 10);
    QTest::newRow("spaces, half and full width") << times(u"予 定 　予　　定  ", 20);
    QTest::newRow("line ends") << times(u"予定\u2028", 40);
    QTest::newRow("half-width katakana") << times(u"ｳﾁｱﾜｾ ｶｲｷﾞｼﾂ", 12);
}

// A long text is laid out only as far as its lines need; what shows is what the layout of the
// whole text shows, for every face, width and height.
void PlatformTest::longWrappedTextsShowWhatTheirWholeLayoutShows() {
    QFETCH(QString, text);
    InstallFontSubstitutions();
    for (const QFont& font : {DialogFont(u8"ＭＳ Ｐゴシック", 9), DialogFont(u8"ＭＳ明朝", 12)}) {
        for (const QSize size : {QSize(93, 50), QSize(30, 24), QSize(160, 12), QSize(60, 200)}) {
            const LaidOutText laidOut = LayOutLabelText(text, font, size, Qt::AlignHCenter, true);
            const Drawn whole = WholeLayout(text, font, size);
            const QByteArray where = font.family().toUtf8() + ' ' +
                                     QByteArray::number(size.width()) + 'x' +
                                     QByteArray::number(size.height());
            QVERIFY2(GlyphRunsOf(*laidOut.lines) == whole.runs, where);
            QVERIFY2(laidOut.size == whole.size, where);
        }
    }
}

void PlatformTest::facesAreAskedForByTheirFirstInstalledSubstitute_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<QStringList>("substitutes");
    QTest::addColumn<QString>("family");
    const QString missing = QStringLiteral("Okurimo No Such Family");
    QTest::newRow("the first is installed")
        << QStringLiteral("試験ゴシック") << QStringList{"ipapgothic", "IPAGothic"} << "IPAPGothic";
    QTest::newRow("a later one is installed")
        << QStringLiteral("試験明朝") << QStringList{missing, "IPAMincho"} << "IPAMincho";
    QTest::newRow("none is installed")
        << QStringLiteral("試験書体") << QStringList{missing} << QStringLiteral("試験書体");
    QTest::newRow("no substitutes") << QStringLiteral("試験") << QStringList{} << "試験";
    // The faces of the program's windows, as the program starts with them.
    QTest::newRow("dialog face") << QStringLiteral("ＭＳ Ｐゴシック") << QStringList{}
                                 << "IPAPGothic";
    QTest::newRow("cell face") << QStringLiteral("ＭＳ明朝") << QStringList{} << "IPAMincho";
}

void PlatformTest::facesAreAskedForByTheirFirstInstalledSubstitute() {
    QFETCH(QString, face);
    QFETCH(QStringList, substitutes);
    QFETCH(QString, family);
    InstallFontSubstitutions();
    QFont::insertSubstitutions(face, substitutes);
    const QByteArray name = face.toUtf8();
    const auto faceName = reinterpret_cast<const char8_t*>(name.constData());
    const QFont dialogFont = DialogFont(faceName, 9);
    CFont pointFont;
    pointFont.CreatePointFont(120, faceName);
    // Qt draws the same font as it finds through the substitutes, without the detour.
    const QString drawn = QFontInfo(QFont(face)).family();
    for (const auto& [what, font] :
         {std::pair{"dialog font", dialogFont}, std::pair{"point font", pointFont.Font()}}) {
        QCOMPARE(font.family(), family);
        QCOMPARE(QFontInfo(font).family(), drawn);
    }
    for (const QString& windowFace :
         {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("ＭＳ明朝"), face}) {
        QFont::removeSubstitutions(windowFace);
    }
}

QTEST_MAIN(PlatformTest)
#include "tst_platform.moc"
