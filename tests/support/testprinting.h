#pragma once
// A print service for tests: records every text with its page and position
// instead of printing. Constructing one installs it; destroying it restores
// the real service.

#include "core/helpers/printing.h"

#include <QList>
#include <QString>

class TestPrintService : public PrintService {
public:
    struct Text {
        int page;
        int x, y;
        QString text;
    };
    struct Job {
        QString title;
        int fontPointSize = 0;
        int pages = 1;
        QList<Text> texts;
        bool ended = false;
    };

    TestPrintService() { PrintService::setInstance(this); }
    ~TestPrintService() override { PrintService::setInstance(nullptr); }

    // The text height the recorded jobs report.
    int lineHeight = 40;
    // When false, beginDoc answers as a cancelled print dialog.
    bool accept = true;
    QList<Job> jobs;

    std::unique_ptr<PrintJob> beginDoc(const QString &title, int fontPointSize, QString *error) override
    {
        if (error)
            error->clear();
        if (!accept)
            return nullptr;
        jobs.append(Job{title, fontPointSize, 1, {}, false});
        return std::make_unique<Recorder>(this, int(jobs.size()) - 1);
    }

private:
    class Recorder : public PrintJob {
    public:
        Recorder(TestPrintService *service, int job) : m_service(service), m_job(job) {}
        ~Recorder() override { job().ended = true; }
        int textHeight(const QString &) override { return m_service->lineHeight; }
        void textOut(int x, int y, const QString &text) override { job().texts.append({job().pages, x, y, text}); }
        void newPage() override { ++job().pages; }

    private:
        Job &job() { return m_service->jobs[m_job]; }
        TestPrintService *m_service;
        int m_job;
    };
};
