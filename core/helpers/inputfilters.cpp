#include "core/helpers/inputfilters.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

bool nameCharacterPasses(QChar c)
{
    const char16_t code = c.unicode();
    return (code >= 32 && code <= 122 && code != u'&' && code != u'<' && code != u'>') || code == 8;
}

bool numberCharacterPasses(QChar c)
{
    const char16_t code = c.unicode();
    return (code >= u'0' && code <= u'9') || code == 8;
}

namespace {

using Rule = bool (*)(QChar);

QString filtered(const QString &text, Rule rule)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() != 8 && rule(c))
            kept += c;
    return kept;
}

// Filters what the user types, pastes or composes into one line edit. Keys
// arrive at the edit, or at the editable drop-down that forwards them to it.
// Text set by code is left alone: a name read from the map may hold anything.
class CharacterFilter : public QObject {
public:
    CharacterFilter(QLineEdit *edit, Rule rule) : QObject(edit), m_edit(edit), m_rule(rule)
    {
        // A drop would bypass the filter; the edits of the original took none.
        edit->setAcceptDrops(false);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: return keyPress(static_cast<QKeyEvent *>(event));
        case QEvent::InputMethod: return inputMethod(watched, static_cast<QInputMethodEvent *>(event));
        case QEvent::ContextMenu:
            if (watched == m_edit)
                return contextMenu(static_cast<QContextMenuEvent *>(event));
            break;
        default: break;
        }
        return false;
    }

private:
    // True when the key is discarded.
    bool keyPress(QKeyEvent *key)
    {
        const Qt::KeyboardModifiers mods = key->modifiers();
        const bool control = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
        const int code = key->key();

        if (code == Qt::Key_Insert && (mods & Qt::ShiftModifier) && !control) {
            paste();
            return true;
        }
        // With Ctrl held a character key types a control character (Ctrl+C is
        // code 3, Ctrl+Backspace 127): none of them passes.
        if (control && ((code >= Qt::Key_Space && code <= Qt::Key_ydiaeresis) || code == Qt::Key_Backspace))
            return true;
        if (code == Qt::Key_Backspace)
            return false;
        // Keys that type nothing printable (arrows, Delete, Return, Tab) are no
        // characters and pass.
        const QString text = key->text();
        for (QChar c : text)
            if (c.isPrint() && !m_rule(c))
                return true;
        return false;
    }

    bool inputMethod(QObject *watched, QInputMethodEvent *event)
    {
        const QString kept = filtered(event->commitString(), m_rule);
        if (kept == event->commitString())
            return false;
        QInputMethodEvent copy(event->preeditString(), event->attributes());
        copy.setCommitString(kept, event->replacementStart(), event->replacementLength());
        QCoreApplication::sendEvent(watched, &copy);
        return true;
    }

    bool contextMenu(QContextMenuEvent *event)
    {
        QMenu *menu = m_edit->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (QAction *action : menu->actions())
            if (QObject::disconnect(action, &QAction::triggered, m_edit, &QLineEdit::paste))
                QObject::connect(action, &QAction::triggered, this, [this] { paste(); });
        menu->popup(event->globalPos());
        return true;
    }

    void paste()
    {
        if (!m_edit || m_edit->isReadOnly())
            return;
        const QString kept = filtered(QGuiApplication::clipboard()->text(), m_rule);
        if (!kept.isEmpty())
            m_edit->insert(kept);
    }

    QPointer<QLineEdit> m_edit;
    Rule m_rule;
};

void installCharacterFilter(QWidget *widget, Rule rule)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->installEventFilter(new CharacterFilter(edit, rule));
        return;
    }
    auto *combo = qobject_cast<QComboBox *>(widget);
    if (!combo || !combo->lineEdit())
        return;
    auto *filter = new CharacterFilter(combo->lineEdit(), rule);
    combo->installEventFilter(filter);
    combo->lineEdit()->installEventFilter(filter);
    combo->setAcceptDrops(false);
}

class EmptyToZero : public QObject {
public:
    explicit EmptyToZero(QObject *parent) : QObject(parent) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            // Leaving the window or opening a menu is no leaving of the edit.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return false;
            if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && edit->text().isEmpty())
                edit->setText(QStringLiteral("0"));
            else if (auto *combo = qobject_cast<QComboBox *>(watched); combo && combo->currentText().isEmpty())
                combo->setEditText(QStringLiteral("0"));
        }
        return false;
    }
};

} // namespace

void installNameFilter(QLineEdit *edit)
{
    installCharacterFilter(edit, nameCharacterPasses);
}

void installNumberFilter(QWidget *edit)
{
    installCharacterFilter(edit, numberCharacterPasses);
}

void installEmptyToZero(QWidget *edit)
{
    // An editable drop-down has the focus itself and hands its focus events
    // to its line edit directly, past any filter there.
    edit->installEventFilter(new EmptyToZero(edit));
}

namespace {
class TypedLengthLimit : public QObject {
public:
    TypedLengthLimit(QLineEdit *edit, int maxLength) : QObject(edit), m_max(maxLength) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *edit = static_cast<QLineEdit *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        if (text.isEmpty() || !text[0].isPrint() || (key->modifiers() & Qt::ControlModifier))
            return false;
        return edit->text().size() - edit->selectedText().size() >= m_max;
    }

private:
    int m_max;
};
} // namespace

void installTypedLengthLimit(QLineEdit *edit, int maxLength)
{
    edit->installEventFilter(new TypedLengthLimit(edit, maxLength));
}

namespace {

class RadiusKeyFilter : public QObject {
public:
    RadiusKeyFilter(QLineEdit *edit, int maxLength) : QObject(edit), m_edit(edit), m_maxLength(maxLength) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        if (text.isEmpty())
            return false; // navigation and other keys without a character
        QChar c = text.front();
        if (c == QLatin1Char('\b') || key->key() == Qt::Key_Backspace)
            return false;
        if (c == QLatin1Char(','))
            c = QLatin1Char('.');
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.'))
            return true;
        // Typing stops at the limit; text set by code is not cut.
        if (m_maxLength > 0 && m_edit->text().size() - m_edit->selectedText().size() >= m_maxLength)
            return true;
        if (c != text.front()) {
            m_edit->insert(QString(c));
            return true;
        }
        return false;
    }

private:
    QLineEdit *m_edit;
    int m_maxLength;
};

} // namespace

void installRadiusKeyFilter(QLineEdit *edit, int maxLength)
{
    edit->installEventFilter(new RadiusKeyFilter(edit, maxLength));
}
