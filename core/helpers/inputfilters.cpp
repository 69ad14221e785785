#include "core/helpers/inputfilters.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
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

bool radiusCharacterPasses(QChar c)
{
    const char16_t code = c.unicode();
    return (code >= u'0' && code <= u'9') || code == u'.' || code == 8;
}

// Whether a line edit would type the key's text, by QLineEdit's rule (Ctrl and
// Ctrl+Shift type nothing but format characters; Ctrl+Alt is AltGr). Every
// other key is the platform's: editing, moving, the clipboard, undo.
bool typesText(const QKeyEvent *key)
{
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse || c.isSurrogate();
}

// The one filter of a line edit: which typed characters it takes (all, when
// it has no rule), a typed "," taken as ".", and at most a number of
// characters typed. A paste or a composed text is held to the same limits as
// typing, a drop is refused; the platform's editing keys are left to the edit.
// Text set by code is left alone: a name read from the map may hold anything.
class EditFilter : public QObject {
public:
    // The edit's filter, made on the first call.
    static EditFilter *of(QLineEdit *edit)
    {
        for (QObject *child : edit->children())
            if (auto *filter = dynamic_cast<EditFilter *>(child))
                return filter;
        auto *filter = new EditFilter(edit);
        edit->installEventFilter(filter);
        return filter;
    }

    void setRule(Rule rule) { m_rule = rule; }
    void setCommaToDot() { m_commaToDot = true; }
    void setMaxLength(int maxLength) { m_maxLength = maxLength; }

    // Keys arrive at an editable drop-down, which hands them to its edit
    // directly, past the edit's filters.
    void watch(QWidget *widget)
    {
        widget->installEventFilter(this);
        widget->setAcceptDrops(false);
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
        case QEvent::MouseButtonRelease:
            if (watched == m_edit && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton
                && QGuiApplication::clipboard()->supportsSelection()) {
                paste(QClipboard::Selection);
                return true;
            }
            break;
        default: break;
        }
        return false;
    }

private:
    explicit EditFilter(QLineEdit *edit) : QObject(edit), m_edit(edit)
    {
        // A drop would bypass the filter; the edits of the original took none.
        edit->setAcceptDrops(false);
    }

    // What of text goes in at the caret: the characters the rule passes,
    // "," as "." where asked, as many as the length limit leaves room for.
    QString accepted(const QString &text) const
    {
        qsizetype room = -1;
        if (m_maxLength > 0)
            room = qMax<qsizetype>(0, m_maxLength - (m_edit->text().size() - m_edit->selectedText().size()));
        QString kept;
        kept.reserve(text.size());
        for (QChar c : text) {
            if (room >= 0 && kept.size() >= room)
                break;
            if (m_commaToDot && c == u',')
                c = u'.';
            if (c.unicode() == 8 || (m_rule && !m_rule(c)))
                continue;
            kept += c;
        }
        return kept;
    }

    // True when the key is handled here.
    bool keyPress(QKeyEvent *key)
    {
        if (key->matches(QKeySequence::Paste)) {
            paste(QClipboard::Clipboard);
            return true;
        }
        if (!typesText(key))
            return false;
        const QString text = key->text();
        const QString kept = accepted(text);
        if (kept == text)
            return false;
        if (!kept.isEmpty() && !m_edit->isReadOnly())
            m_edit->insert(kept);
        return true;
    }

    bool inputMethod(QObject *watched, QInputMethodEvent *event)
    {
        const QString kept = accepted(event->commitString());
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
        // The menu's Paste is the edit's plain paste; it pastes through here.
        for (QAction *action : menu->actions())
            if (action->text().startsWith(QLineEdit::tr("&Paste"))) {
                QObject::disconnect(action, &QAction::triggered, m_edit, nullptr);
                QObject::connect(action, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
            }
        menu->popup(event->globalPos());
        return true;
    }

    void paste(QClipboard::Mode mode)
    {
        if (!m_edit || m_edit->isReadOnly())
            return;
        const QString kept = accepted(QGuiApplication::clipboard()->text(mode));
        if (!kept.isEmpty())
            m_edit->insert(kept);
    }

    QPointer<QLineEdit> m_edit;
    Rule m_rule = nullptr;
    bool m_commaToDot = false;
    int m_maxLength = 0;
};

// The filter of a line edit, or of an editable drop-down's edit.
EditFilter *editFilter(QWidget *widget)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return EditFilter::of(edit);
    auto *combo = qobject_cast<QComboBox *>(widget);
    if (!combo || !combo->lineEdit())
        return nullptr;
    EditFilter *filter = EditFilter::of(combo->lineEdit());
    filter->watch(combo);
    return filter;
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
    editFilter(edit)->setRule(nameCharacterPasses);
}

void installNumberFilter(QWidget *edit)
{
    if (EditFilter *filter = editFilter(edit))
        filter->setRule(numberCharacterPasses);
}

void installEmptyToZero(QWidget *edit)
{
    // An editable drop-down has the focus itself and hands its focus events
    // to its line edit directly, past any filter there.
    edit->installEventFilter(new EmptyToZero(edit));
}

void installTypedLengthLimit(QLineEdit *edit, int maxLength)
{
    editFilter(edit)->setMaxLength(maxLength);
}

void installRadiusKeyFilter(QLineEdit *edit, int maxLength)
{
    EditFilter *filter = editFilter(edit);
    filter->setRule(radiusCharacterPasses);
    filter->setCommaToDot();
    filter->setMaxLength(maxLength);
}

void keepTypedLetterCase(QComboBox *combo)
{
    // The drop-down matches the typed text to its items as its completer
    // does: without regard to letter case unless the completer regards it.
    if (QCompleter *completer = combo->completer())
        completer->setCaseSensitivity(Qt::CaseSensitive);
}
