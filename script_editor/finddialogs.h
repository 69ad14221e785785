#pragma once
// Quillet's find and find/replace dialogs, run against the editor. They stay
// open beside it; a search that finds nothing says so.

#include <QDialog>
#include <memory>

namespace Ui {
class QuilletFind;
class QuilletReplace;
} // namespace Ui

namespace quillet {

class Memo;

inline const QString FindNotFoundText =
    QStringLiteral("Finished searching the document. The search item was not found.");
inline const QString ReplaceNotFoundText = QStringLiteral("Text not found");

class FindDialog : public QDialog {
    Q_OBJECT
public:
    FindDialog(Memo *memo, QWidget *parent);
    ~FindDialog() override;
    // Takes text as the search text and shows the dialog.
    void run(const QString &text);
    QString findText() const;
    void setFindText(const QString &text);
    // Selects the next match; false (after the not-found message) when none.
    bool findNext();

private:
    Memo *m_memo;
    std::unique_ptr<Ui::QuilletFind> ui;
};

class ReplaceDialog : public QDialog {
    Q_OBJECT
public:
    ReplaceDialog(Memo *memo, QWidget *parent);
    ~ReplaceDialog() override;
    void run(const QString &text);
    QString findText() const;
    void setFindText(const QString &text);
    void setReplaceText(const QString &text);
    bool findNext();
    // Replaces the selected match, then selects the next one.
    void replace();
    // Replaces every match as one undo step; returns how many.
    int replaceAll();

private:
    bool find(bool fromStart, bool wrap);
    bool selectionMatches() const;
    Memo *m_memo;
    std::unique_ptr<Ui::QuilletReplace> ui;
};

} // namespace quillet
