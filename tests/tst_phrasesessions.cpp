// SPDX-License-Identifier: MIT
#include <QBuffer>
#include <QTest>

#include <map>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "core/PhraseFile.h"
#include "core/Text.h"
#include "support/TestEnvironment.h"

// Random phrase files and random sessions of adds and removes, across openings of the input
// dialog and restarts of the program, against a plain model of what the file must hold: a
// removal takes out the one line its item came from (a line cut into pieces once every piece
// that shows a text is removed, and only when the table took in the whole line), and every
// other line stays byte for byte, in its order.

namespace {

constexpr qsizetype kPiece = 49;

QString Shown(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toPercentEncoding(" -"));
}

// A line of the model's file: its bytes with their line end, and who it is.
struct ModelLine {
    QByteArray raw;
    int id;
};

// An item of an opening's list, and the model line it stands for (-1: none).
struct ModelItem {
    QByteArray text;
    int line = -1;
    qsizetype piece = 0;
};

// What the model knows of a line the start-up read took in.
struct ModelStartUpLine {
    bool whole = false;
    std::vector<bool> shown;
    std::vector<bool> removed;
};

QByteArray TextModeContent(const QByteArray& raw) {
    if (!raw.endsWith('\n')) {
        return raw;
    }
    const qsizetype cut = raw.endsWith("\r\n") ? 2 : 1;
    return raw.chopped(cut);
}

// The model: the file as lines, the table as items, and this run's removals.
class Model {
  public:
    explicit Model(const QByteArrayList& rawLines) {
        for (const QByteArray& raw : rawLines) {
            m_file.push_back({raw, m_nextId++});
        }
    }

    QByteArray Bytes() const {
        QByteArray bytes;
        for (const ModelLine& line : m_file) {
            bytes += line.raw;
        }
        return bytes;
    }

    // Every line is a start-up line now; the table takes the first 100 pieces.
    void Start() {
        m_startUp.clear();
        m_table.clear();
        int filled = 0;
        for (const ModelLine& line : m_file) {
            if (filled == 100) {
                break;
            }
            const QByteArray read =
                TextModeContent(line.raw) + (line.raw.endsWith('\n') ? "\n" : "");
            const qsizetype pieces = (read.size() + kPiece - 1) / kPiece;
            ModelStartUpLine& info = m_startUp[line.id];
            qsizetype taken = 0;
            for (; taken < pieces && filled < 100; ++taken, ++filled) {
                const QByteArray piece = read.mid(taken * kPiece, kPiece);
                const QByteArray shown(piece.constData(),
                                       qstrnlen(piece.constData(), piece.size()));
                info.shown.push_back(!shown.isEmpty() && shown != "\n");
                info.removed.push_back(false);
                if (!shown.isEmpty()) {
                    m_table.push_back(
                        {shown.endsWith('\n') ? shown.chopped(1) : shown, line.id, taken});
                }
            }
            info.whole = taken == pieces ||
                         (taken == pieces - 1 && read.endsWith("\n") && read.size() % kPiece == 1);
            if (taken == 0) {
                m_startUp.erase(line.id);
            }
        }
    }

    std::vector<ModelItem> Opening() const {
        std::vector<ModelItem> list = m_table;
        list.push_back({});
        return list;
    }

    ModelItem Add(const QByteArray& text) {
        if (!m_file.empty() && !m_file.back().raw.endsWith('\n')) {
            m_file.back().raw += "\r\n";
        }
        // A line break in the text (a CR a listed item kept, say) is written as a blank.
        QByteArray line = text;
        line.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
        m_file.push_back({line + "\r\n", m_nextId});
        return {text, m_nextId++};
    }

    void Remove(const ModelItem& item) {
        const auto info = m_startUp.find(item.line);
        if (info != m_startUp.end()) {
            info->second.removed[item.piece] = true;
            for (std::size_t piece = 0; piece < info->second.shown.size(); ++piece) {
                if (info->second.shown[piece] && !info->second.removed[piece]) {
                    return;
                }
            }
            if (!info->second.whole) {
                return;
            }
        }
        std::erase_if(m_file, [&](const ModelLine& line) { return line.id == item.line; });
    }

  private:
    std::vector<ModelLine> m_file;
    std::map<int, ModelStartUpLine> m_startUp;
    std::vector<ModelItem> m_table;
    int m_nextId = 0;
};

// The program's side in memory: the start-up read, the lists of the openings with their items'
// sources, the bytes an add appends and the record of the run, on a file held as bytes.
class MemoryProgram {
  public:
    explicit MemoryProgram(const QByteArray& bytes) : m_bytes(bytes) {}
    QByteArray Bytes() const { return m_bytes; }
    void Start() {
        QBuffer file(&m_bytes);
        file.open(QIODevice::ReadOnly);
        const PhraseStartUp read = ReadPhraseTable(file, m_table);
        m_slotSources = read.sources;
        m_run = PhraseFileRun(read.lines);
    }
    QByteArrayList Open() {
        m_sources = PhraseListSources(m_table, m_slotSources);
        m_sources.emplace_back();
        return PhraseListItems(m_table) << QByteArray();
    }
    void Add(const QByteArray& text) {
        if (!m_bytes.isEmpty() && !m_bytes.endsWith('\n')) {
            m_bytes += "\r\n";
        }
        m_bytes += PhraseLine(LineBreaksToBlanks(text));
        m_sources.push_back(m_run.RecordAppend(LineBreaksToBlanks(text)));
    }
    bool Remove(qsizetype index) {
        PhraseSource source;
        if (index >= 0) {
            source = m_sources[index];
            m_sources.erase(m_sources.begin() + index);
        }
        const std::optional<QByteArray> contents = m_run.ContentsAfterRemoval(m_bytes, source);
        if (!contents) {
            return false;
        }
        m_bytes = *contents;
        m_run.RecordRemoval(source);
        return true;
    }

  private:
    QByteArray m_bytes;
    PhraseTable m_table{};
    PhraseSlotSources m_slotSources{};
    PhraseFileRun m_run;
    std::vector<PhraseSource> m_sources;
};

// The program's side on "listbox.txt" in a fresh folder, through the functions the dialog calls.
class FileProgram {
  public:
    explicit FileProgram(const QByteArray& bytes) { m_env.WriteFile(kPhraseFileName, bytes); }
    QByteArray Bytes() const { return m_env.ReadFile(kPhraseFileName); }
    void Start() {
        ResetPhraseState();
        LoadPhraseTable();
    }
    QByteArrayList Open() {
        m_sources = PhraseListSources(g_phraseTable, g_phraseSources);
        m_sources.emplace_back();
        return PhraseListItems(g_phraseTable) << QByteArray();
    }
    void Add(const QByteArray& text) {
        m_sources.push_back(AppendPhrase(text).value_or(PhraseSource{}));
    }
    bool Remove(qsizetype index) {
        PhraseSource source;
        if (index >= 0) {
            source = m_sources[index];
            m_sources.erase(m_sources.begin() + index);
        }
        return RemovePhrase(source);
    }

  private:
    TestEnvironment m_env;
    std::vector<PhraseSource> m_sources;
};

// Drives the model and the program through the same actions and tells the first difference.
template <typename Program>
class Session {
  public:
    explicit Session(const QByteArrayList& lines) : m_model(lines), m_program(m_model.Bytes()) {
        m_log.append({"file ", m_model.Bytes()});
    }

    const QString& Failure() const { return m_failure; }
    const std::vector<ModelItem>& Items() const { return m_items; }
    QByteArray Bytes() const { return m_program.Bytes(); }

    void Start() {
        m_log.append({"start", QByteArray()});
        m_model.Start();
        m_program.Start();
    }
    void Open() {
        m_log.append({" open", QByteArray()});
        m_items = m_model.Opening();
        QByteArrayList expected;
        for (const ModelItem& item : m_items) {
            expected += item.text;
        }
        if (m_program.Open() != expected) {
            Fail("the list differs from the model's");
        }
    }
    void Add(const QByteArray& text) {
        m_log.append({"  add ", text});
        m_items.push_back(m_model.Add(text));
        m_program.Add(text);
        Compare();
    }
    // Removes the item at the index, or with -1 typed text that selects no item.
    void Remove(qsizetype index) {
        m_log.append({index < 0 ? QByteArray("  remove typed text")
                                : "  remove " + QByteArray::number(index) + " ",
                      index < 0 ? QByteArray() : m_items[index].text});
        if (index >= 0) {
            m_model.Remove(m_items[index]);
            m_items.erase(m_items.begin() + index);
        }
        if (!m_program.Remove(index)) {
            Fail("the removal failed");
        }
        Compare();
    }

  private:
    void Compare() {
        if (m_program.Bytes() != m_model.Bytes()) {
            Fail("file   " + Shown(m_program.Bytes()) + "\n  model  " + Shown(m_model.Bytes()));
        }
    }
    void Fail(const QString& what) {
        if (m_failure.isEmpty()) {
            for (const auto& [step, bytes] : m_log) {
                m_failure += QString::fromLatin1(step) + Shown(bytes) + "\n";
            }
            m_failure += "  " + what;
        }
    }

    Model m_model;
    Program m_program;
    std::vector<ModelItem> m_items;
    // What happened so far, shown only when the program leaves the model.
    QList<std::pair<QByteArray, QByteArray>> m_log;
    QString m_failure;
};

// Texts a user types or a file holds, cut at byte lengths that matter to the 49-byte pieces.
class Texts {
  public:
    explicit Texts(quint64 seed) : m_random(seed) {}

    int Number(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_random); }
    bool Chance(int percent) { return Number(100) < percent; }

    QByteArray OfLength(qsizetype length) {
        static const QByteArrayList kDoubleByte = {mb(u8"会"), mb(u8"議"), mb(u8"出"),
                                                   mb(u8"張"), mb(u8"あ"), mb(u8"　")};
        QByteArray text;
        while (text.size() < length) {
            if (text.size() + 2 <= length && Chance(40)) {
                text += kDoubleByte[Number(kDoubleByte.size())];
            } else {
                text += "ab Zq7-"[Number(7)];
            }
        }
        return text;
    }

    QByteArray Phrase() {
        static const int kLengths[] = {1, 2, 4, 9, 47, 48, 49, 50, 53, 97, 98, 99, 100};
        if (Chance(20)) {
            return OfLength(1 + Number(200));
        }
        return OfLength(kLengths[Number(std::size(kLengths))]);
    }

    // A phrase equal to, or ending in, one already there: the texts a removal must not confuse.
    QByteArray Like(const QByteArrayList& known) {
        if (known.isEmpty() || Chance(40)) {
            return Phrase();
        }
        const QByteArray other = known[Number(known.size())];
        if (other.isEmpty() || Chance(50)) {
            return other;
        }
        return OfLength(kPiece - (Chance(50) ? 0 : 1)) + other;
    }

    QByteArrayList FileLines() {
        static const int kCounts[] = {0, 1, 2, 3, 5, 12, 40, 99, 100, 101, 130};
        const int count = kCounts[Number(std::size(kCounts))];
        const int ends = Number(3);
        QByteArrayList texts;
        QByteArrayList lines;
        for (int line = 0; line < count; ++line) {
            QByteArray text = Chance(10) ? QByteArray() : Like(texts);
            if (Chance(4)) {
                text.insert(Number(text.size() + 1), Chance(50) ? '\0' : '\r');
            }
            texts += text;
            const bool crlf = ends == 0 || (ends == 2 && Chance(50));
            lines += text + (crlf ? "\r\n" : "\n");
        }
        if (!lines.isEmpty() && !lines.last().isEmpty() && Chance(30)) {
            lines.last() = TextModeContent(lines.last());
            if (lines.last().isEmpty()) {
                lines.removeLast();
            }
        }
        return lines;
    }

  private:
    std::mt19937_64 m_random;
};

// One random session: restarts, openings and actions. An empty result when the program kept to
// the model; otherwise what happened, up to the first difference.
template <typename Program>
QString RunSession(quint64 seed) {
    Texts texts(seed);
    Session<Program> session(texts.FileLines());
    const int runs = 1 + texts.Number(3);
    for (int run = 0; run < runs && session.Failure().isEmpty(); ++run) {
        session.Start();
        const int openings = 1 + texts.Number(4);
        for (int opening = 0; opening < openings && session.Failure().isEmpty(); ++opening) {
            session.Open();
            const int actions = 1 + texts.Number(5);
            for (int action = 0; action < actions && session.Failure().isEmpty(); ++action) {
                QByteArrayList listed;
                for (const ModelItem& item : session.Items()) {
                    listed += item.text;
                }
                if (texts.Chance(35)) {
                    const QByteArray text = texts.Like(listed);
                    if (!text.isEmpty()) {
                        session.Add(text);
                    }
                    continue;
                }
                const qsizetype index = texts.Chance(15) ? -1 : texts.Number(listed.size());
                // An empty item, the blank one among them, is refused before the file is touched.
                if (index < 0 || !listed[index].isEmpty()) {
                    session.Remove(index);
                }
            }
        }
    }
    return session.Failure();
}

template <typename Program>
void RunSessions(quint64 count) {
    const QByteArray only = qgetenv("OKURIMO_PHRASE_SEED");
    const quint64 first = only.isEmpty() ? 1 : only.toULongLong();
    for (quint64 seed = first; seed < first + (only.isEmpty() ? count : 1); ++seed) {
        const QString failure = RunSession<Program>(seed);
        if (!failure.isEmpty()) {
            QFAIL(qPrintable(
                QString("session seed %1 (rerun it alone with OKURIMO_PHRASE_SEED=%1):\n%2")
                    .arg(seed)
                    .arg(failure)));
        }
    }
}

}  // namespace

class PhraseSessionsTest : public QObject {
    Q_OBJECT
  private slots:
    void randomSessionsKeepEveryOtherLine();
    void randomSessionsOnTheFile();
    void shortPhrasesGoWithoutCuttingALongOne_data();
    void shortPhrasesGoWithoutCuttingALongOne();
};

// Thousands of sessions on the file held in memory, through the same pieces of code the dialog's
// buttons use. Set OKURIMO_PHRASE_SEED to rerun the one session a failure names.
void PhraseSessionsTest::randomSessionsKeepEveryOtherLine() {
    RunSessions<MemoryProgram>(2000);
}

// Fewer sessions on the real file, since every removal replaces it and syncs it to disk.
void PhraseSessionsTest::randomSessionsOnTheFile() {
    RunSessions<FileProgram>(40);
}

void PhraseSessionsTest::shortPhrasesGoWithoutCuttingALongOne_data() {
    QTest::addColumn<bool>("onTheFile");
    QTest::newRow("in memory") << false;
    QTest::newRow("on the file") << true;
}

// 「会議」 and 「出張」 in the file; an add of a 53-byte phrase whose last four bytes are 「会議」;
// 「会議」 removed in the next opening and 「出張」 in the one after: only the long phrase is left,
// whole.
void PhraseSessionsTest::shortPhrasesGoWithoutCuttingALongOne() {
    QFETCH(bool, onTheFile);
    const QByteArray longPhrase = mb(u8"5月度営業部全体定例本社大ホール開催連絡事項確認後会議");
    QCOMPARE(longPhrase.size(), 53);
    QCOMPARE(longPhrase.right(4), mb(u8"会議"));
    const auto run = [&](auto& session) {
        session.Start();
        session.Open();
        session.Add(longPhrase);
        session.Open();
        session.Remove(0);
        session.Open();
        session.Remove(1);
        QCOMPARE(session.Failure(), QString());
        QCOMPARE(session.Bytes(), longPhrase + "\r\n");
    };
    const QByteArrayList file{mb(u8"会議") + "\r\n", mb(u8"出張") + "\r\n"};
    if (onTheFile) {
        Session<FileProgram> session(file);
        run(session);
    } else {
        Session<MemoryProgram> session(file);
        run(session);
    }
}

QTEST_GUILESS_MAIN(PhraseSessionsTest)

#include "tst_phrasesessions.moc"
