// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <QApplication>
#include <QTest>

#include "platform/FreedMemory.h"
#include "support/TestEnvironment.h"

namespace {

constexpr qsizetype kPageBytes = 4096;
constexpr qsizetype kPages = 256;

// A file of the folder mapped read-only, every page read once; its bytes are the page numbers.
class MappedFile {
  public:
    explicit MappedFile(const TestEnvironment& env, const QString& name) {
        QByteArray bytes;
        for (qsizetype page = 0; page < kPages; ++page) {
            bytes += QByteArray(kPageBytes, static_cast<char>(page));
        }
        env.WriteFile(name, bytes);
        m_fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
        // Written back first, so that reclaiming its pages needs no write.
        ::fdatasync(m_fd);
        m_data = static_cast<const char*>(
            ::mmap(nullptr, kPages * kPageBytes, PROT_READ, MAP_PRIVATE, m_fd, 0));
        if (m_data == MAP_FAILED) {
            m_data = nullptr;
        }
        ReadsBack();
    }
    ~MappedFile() {
        if (m_data != nullptr) {
            ::munmap(const_cast<char*>(m_data), kPages * kPageBytes);
        }
        ::close(m_fd);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool IsMapped() const { return m_data != nullptr; }
    void PageOut() const {
        ::madvise(const_cast<char*>(m_data), kPages * kPageBytes, MADV_PAGEOUT);
    }

    // Reads every page; true when each holds its own number.
    bool ReadsBack() const {
        bool whole = m_data != nullptr;
        for (qsizetype page = 0; whole && page < kPages; ++page) {
            whole = m_data[page * kPageBytes] == static_cast<char>(page) &&
                    m_data[page * kPageBytes + kPageBytes - 1] == static_cast<char>(page);
        }
        return whole;
    }

    // How many of its pages are in the process's memory (/proc/self/pagemap, bit 63).
    int PresentPages() const {
        const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
        std::vector<quint64> entries(kPages);
        const auto bytes = static_cast<ssize_t>(entries.size() * sizeof(quint64));
        const off_t at =
            static_cast<off_t>(reinterpret_cast<quintptr>(m_data) / kPageBytes * sizeof(quint64));
        const bool read = ::pread(pagemap, entries.data(), static_cast<size_t>(bytes), at) == bytes;
        ::close(pagemap);
        int present = 0;
        for (const quint64 entry : entries) {
            present += read && (entry >> 63) != 0 ? 1 : 0;
        }
        return read ? present : -1;
    }

  private:
    int m_fd = -1;
    const char* m_data = nullptr;
};

}  // namespace

class TestFreedMemory : public QObject {
    Q_OBJECT
  private slots:
    // The release runs once the event that asked for it is over: a file mapped after the first
    // window painted goes out of memory, one mapped before stays, and both read back whole.
    void releasePagesOutWhatCameAfterTheFirstWindow() {
        const TestEnvironment env;
        const MappedFile probe(env, QStringLiteral("probe"));
        QVERIFY(probe.IsMapped());
        if (probe.PresentPages() != kPages) {
            QSKIP("this system does not tell which pages are in memory (/proc/self/pagemap)");
        }
        probe.PageOut();
        if (probe.PresentPages() != 0) {
            QSKIP("this kernel does not page out on request (MADV_PAGEOUT)");
        }
        const MappedFile before(env, QStringLiteral("before"));
        NoteFirstWindowMappings();
        const MappedFile after(env, QStringLiteral("after"));
        QVERIFY(before.IsMapped() && after.IsMapped());
        QCOMPARE(after.PresentPages(), kPages);

        ReleaseFreedMemorySoon();
        QCOMPARE(after.PresentPages(), kPages);
        QCoreApplication::processEvents();
        QCOMPARE(after.PresentPages(), 0);
        QCOMPARE(before.PresentPages(), kPages);
        QVERIFY(after.ReadsBack());
        QVERIFY(before.ReadsBack());
    }
};

QTEST_MAIN(TestFreedMemory)
#include "tst_freedmemory.moc"
