/*
 * Prints text through a QPainter that stays open on a QPrinter for the whole job. beginDoc sets up
 * the printer, lets Dialogs adjust or cancel it, and only then starts the painter; the caller
 * draws with textOut and newPage, and destroying the job ends the painter, which completes the
 * output.
 */
#include "core/helpers/printing.h"

#include "core/platform/dialogs.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace {

class QtPrintJob : public PrintJob {
public:
    explicit QtPrintJob(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {}
    ~QtPrintJob() override
    {
        // A job whose begin() failed is destroyed too, with nothing to end.
        if (m_painter.isActive())
            m_painter.end();
    }
    bool begin(int fontPointSize)
    {
        if (!m_painter.begin(m_printer.get()))
            return false;
        QFont font = m_painter.font();
        font.setPointSize(fontPointSize);
        m_painter.setFont(font);
        return true;
    }
    int textHeight(const QString &text) override
    {
        Q_UNUSED(text);
        // Measured against the printer, so the height is in the same units as textOut's positions.
        return QFontMetrics(m_painter.font(), m_printer.get()).height();
    }
    void textOut(int x, int y, const QString &text) override
    {
        // The rectangle only fixes the top left corner, as drawing at a point would take y as the
        // baseline; TextDontClip lets the text run past it.
        m_painter.drawText(QRect(x, y, 1, 1), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    }
    void newPage() override { m_printer->newPage(); }

private:
    // Declared before the painter, so it is destroyed after it.
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
};

QtPrintService &qtService()
{
    static QtPrintService service;
    return service;
}

PrintService *installed = nullptr;

} // namespace

PrintService &PrintService::instance()
{
    return installed ? *installed : qtService();
}

void PrintService::setInstance(PrintService *service)
{
    installed = service;
}

std::unique_ptr<PrintJob> QtPrintService::beginDoc(const QString &title, int fontPointSize, QString *error)
{
    if (error)
        error->clear();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(title);
    if (!m_outputFile.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_outputFile);
    }
    if (!Dialogs::instance().printSetup(*printer))
        return nullptr;
    auto job = std::make_unique<QtPrintJob>(std::move(printer));
    if (!job->begin(fontPointSize)) {
        if (error)
            *error = QStringLiteral("The printer could not be started.");
        return nullptr;
    }
    return job;
}
