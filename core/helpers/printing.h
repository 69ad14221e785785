#pragma once
// Printing of plain text lines at positions in the printer's device units,
// page by page. The service asks for the printer through Dialogs; tests
// install a recording service or print to a PDF file.

#include <QString>
#include <memory>

// One print job. Positions are the top left corner of the text, in device
// units of the printer; the job ends (and is sent) when it is destroyed.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    // The height of a line of that text in the job's font.
    virtual int textHeight(const QString &text) = 0;
    virtual void textOut(int x, int y, const QString &text) = 0;
    virtual void newPage() = 0;
};

class PrintService {
public:
    virtual ~PrintService() = default;
    static PrintService &instance();
    // Installs a service; nullptr restores the Qt one. Does not take ownership.
    static void setInstance(PrintService *service);

    // Asks for the printer and starts a job with that title, its font in that
    // point size. nullptr when the user cancelled (error empty) or the printer
    // would not start (error says so).
    virtual std::unique_ptr<PrintJob> beginDoc(const QString &title, int fontPointSize, QString *error) = 0;
};

// Over QPrinter; the print dialog goes through Dialogs::printSetup.
class QtPrintService : public PrintService {
public:
    // A path makes every job a PDF file there (the dialog is still asked).
    void setOutputFile(const QString &pdfPath) { m_outputFile = pdfPath; }
    std::unique_ptr<PrintJob> beginDoc(const QString &title, int fontPointSize, QString *error) override;

private:
    QString m_outputFile;
};
