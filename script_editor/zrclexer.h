#pragma once
// The editor's colouring of ZRC scripts and its folding from "if" to
// "endif", over the per-line rules of zrcstyle.h.

#include "script_editor/zrcstyle.h"

#include <Qsci/qscilexercustom.h>

namespace quillet {

class ZrcLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    explicit ZrcLexer(QObject *parent = nullptr);

    const char *language() const override { return "ZRC"; }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    QColor defaultPaper(int style) const override;
    void styleText(int start, int end) override;

    // Adds a word to the second word group (the project's group names).
    void addVariableWord(const QString &word);
    const ZrcWords &words() const { return m_words; }

private:
    ZrcWords m_words;
};

} // namespace quillet
