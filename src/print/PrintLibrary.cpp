// SPDX-License-Identifier: MIT
#include "print/PrintLibrary.h"

#include "feature/FeatureLibrary.h"
#include "platform/FreedMemory.h"
#include "print/MonthPageData.h"

namespace {

// The plain description points into the UTF-8 texts, which live as long as it does.
class PageDescription {
  public:
    explicit PageDescription(const PrintedMonth& month) {
        m_page.year = month.year;
        m_page.month = month.month;
        for (int cell = 0; cell < kGridCells; ++cell) {
            // The bytes are stored in the member before their address is taken, because a pointer
            // into the temporary from toUtf8() would dangle after the statement. The size counts
            // bytes, not characters: 会議 gives 6.
            m_utf8[static_cast<size_t>(cell)] = month.texts[static_cast<size_t>(cell)].toUtf8();
            const QByteArray& text = m_utf8[static_cast<size_t>(cell)];
            m_page.texts[cell] = OkurimoText{text.constData(), text.size()};
        }
        m_page.todayYear = month.today.year;
        m_page.todayMonth = month.today.month;
        m_page.todayDay = month.today.day;
        // The casts keep the low eight bits, so a colour part has to lie in 0 … 255 to arrive
        // unchanged.
        m_page.todayRed = static_cast<unsigned char>(month.todayColor.r);
        m_page.todayGreen = static_cast<unsigned char>(month.todayColor.g);
        m_page.todayBlue = static_cast<unsigned char>(month.todayColor.b);
        m_page.markHolidays = month.markHolidays ? 1 : 0;
        m_page.showEra = month.showEra ? 1 : 0;
        m_page.showRokuyo = month.showRokuyo ? 1 : 0;
    }
    const OkurimoMonthPage* Page() const { return &m_page; }

  private:
    std::array<QByteArray, kGridCells> m_utf8;
    OkurimoMonthPage m_page{};
};

// PageDescription fills the C array by the program's cell count; a larger count would write past
// its end, a smaller one would leave cells without text.
static_assert(kGridCells == kOkurimoPageCells);

// The context is the QByteArray that RenderMonthPdf passes along with this function; appending
// piece by piece rebuilds the file in the order sent.
void AppendToBuffer(void* context, const char* bytes, long long size) {
    static_cast<QByteArray*>(context)->append(bytes, static_cast<qsizetype>(size));
}

// The loader yields a bare address, so the compiler cannot check the cast: Function has to be the
// type declared for that symbol in MonthPageData.h. Callers test the result for null before they
// call it.
template <typename Function>
Function Resolve(const char* symbol, QString* error) {
    return reinterpret_cast<Function>(ResolveFeatureSymbol(kPrintLibrary, symbol, error));
}

}  // namespace

std::optional<QByteArray> RenderMonthPdf(const PrintedMonth& month, QString* error) {
    const auto write = Resolve<OkurimoWriteMonthPdf>(kWriteMonthPdfSymbol, error);
    if (write == nullptr) {
        return std::nullopt;
    }
    // A named local, because the library reads the texts through pointers into it for the whole
    // call.
    const PageDescription description(month);
    QByteArray pdf;
    const int written = write(description.Page(), &AppendToBuffer, &pdf);
    ReleaseFreedMemorySoon();
    // Pieces may have reached the buffer before the failure; they are dropped with it, so the
    // caller gets a complete file or none.
    if (written != kOkurimoPrinted) {
        if (error != nullptr) {
            *error = QStringLiteral("the page could not be drawn");
        }
        return std::nullopt;
    }
    return pdf;
}

PrintOutcome PrintMonthWithDialog(const PrintedMonth& month, QWidget* parent, const QString& title,
                                  QString* error) {
    const auto print = Resolve<OkurimoPrintMonth>(kPrintMonthSymbol, error);
    if (print == nullptr) {
        return PrintOutcome::Failed;
    }
    const PageDescription description(month);
    // The temporary holding the title lives until the full expression ends, thus until the dialog
    // has closed and print has returned.
    const int printed = print(description.Page(), parent, title.toUtf8().constData());
    // The print dialog's widgets and the style's pictures of its controls are freed.
    ReleaseFreedMemorySoon();
    switch (printed) {
        case kOkurimoPrinted:
            return PrintOutcome::Printed;
        case kOkurimoPrintCancelled:
            return PrintOutcome::Cancelled;
        // Takes in values outside the enum as well, so an unknown result is reported as a failure
        // and not as a printed page.
        default:
            if (error != nullptr) {
                *error = QStringLiteral("the printer refused the page");
            }
            return PrintOutcome::Failed;
    }
}
