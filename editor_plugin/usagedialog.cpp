#include "editor_plugin/usagedialog.h"

#include "editor_plugin/pluginwindows.h"

#include <QFile>
#include <QPushButton>
#include <QTextEdit>

namespace brennik {

UsageDialog::UsageDialog(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::MSWindowsFixedSizeDialogHint)
{
    TrackWindow(this);
    setObjectName(QStringLiteral("UsageDialog"));
    setWindowTitle(QStringLiteral("Object Population Usage"));
    QFont dialogFont = font();
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    setFixedSize(DialogRect(dialogFont, 0, 0, 331, 206).size());

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    ok->setGeometry(DialogRect(dialogFont, 140, 185, 50, 14));
    connect(ok, &QPushButton::clicked, this, [this] { Close(); });

    auto *text = new QTextEdit(this);
    text->setObjectName(QStringLiteral("usageText"));
    text->setReadOnly(true);
    text->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    text->setLineWrapMode(QTextEdit::WidgetWidth);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setGeometry(DialogRect(dialogFont, 7, 7, 316, 174));

    // Light grey behind the text; pure red when the text is missing.
    QFile usage(QStringLiteral(":/brennik/usage.html"));
    QPalette colours = text->palette();
    if (usage.open(QIODevice::ReadOnly)) {
        text->setHtml(QString::fromUtf8(usage.readAll()));
        colours.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    } else {
        colours.setColor(QPalette::Base, QColor(0xFF, 0x00, 0x00));
    }
    text->setPalette(colours);

    ok->setFocus();
    if (owner)
        move(owner->mapToGlobal(QPoint(0, 0)));
}

UsageDialog::~UsageDialog()
{
    UntrackWindow(this);
}

void UsageDialog::Close()
{
    if (closing)
        return;
    closing = true;
    DestroyPluginWindow(this, true);
}

void UsageDialog::reject()
{
    Close();
}

} // namespace brennik
