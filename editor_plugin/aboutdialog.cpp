#include "editor_plugin/aboutdialog.h"

#include "editor_plugin/pluginwindows.h"

#include <QAbstractButton>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace brennik {

namespace {

// Draws nothing of its own, not even its text or a focus frame: the whole
// picture fills the button, the pressed one while it is held down.
class PictureButton : public QAbstractButton {
public:
    PictureButton(const QPixmap &released, const QPixmap &pressed, QWidget *parent)
        : QAbstractButton(parent), released(released), pressed(pressed)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QPixmap &picture = isDown() ? pressed : released;
        if (!picture.isNull())
            painter.drawPixmap(rect(), picture, picture.rect());
    }

private:
    const QPixmap &released;
    const QPixmap &pressed;
};

QPixmap LoadPicture(const char *path)
{
    // Through QImage: the picture is the window's own, not a shared cache entry.
    return QPixmap::fromImage(QImage(QString::fromLatin1(path)));
}

} // namespace

AboutDialog::AboutDialog(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::MSWindowsFixedSizeDialogHint)
{
    TrackWindow(this);
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(QStringLiteral("About Object Population"));
    QFont dialogFont = font();
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    setFixedSize(DialogRect(dialogFont, 0, 0, 163, 78).size());

    releasedPicture = LoadPicture(":/brennik/about_released.bmp");
    pressedPicture = LoadPicture(":/brennik/about_pressed.bmp");

    auto *ok = new PictureButton(releasedPicture, pressedPicture, this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setText(QStringLiteral("OK"));
    ok->setGeometry(DialogRect(dialogFont, 60, 32, 43, 40));
    connect(ok, &QAbstractButton::clicked, this, [this] { Command(1); });

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    const QRect iconRect = DialogRect(dialogFont, 14, 9, 21, 20);
    icon->setGeometry(iconRect);
    QIcon images;
    images.addFile(QStringLiteral(":/brennik/icon_48.png"));
    images.addFile(QStringLiteral(":/brennik/icon_32.png"));
    images.addFile(QStringLiteral(":/brennik/icon_16.png"));
    icon->setPixmap(images.pixmap(QSize(32, 32)));

    auto *line = new QLabel(QStringLiteral("Object Population Extension v1.0 written by ..."), this);
    line->setObjectName(QStringLiteral("line"));
    line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    line->setWordWrap(true);
    line->setGeometry(DialogRect(dialogFont, 45, 10, 111, 18));

    ok->setFocus();
    if (owner)
        move(owner->mapToGlobal(QPoint(0, 0)));
}

AboutDialog::~AboutDialog()
{
    UntrackWindow(this);
}

void AboutDialog::Command(int id)
{
    if (closing || (id != 1 && id != 2))
        return;
    closing = true;
    if (id == 1)
        PlayResourceSound(QStringLiteral(":/brennik/about.wav"));
    DestroyPluginWindow(this, true);
}

void AboutDialog::keyPressEvent(QKeyEvent *event)
{
    // Enter chooses the dialog's default command, OK.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Command(1);
        return;
    }
    QDialog::keyPressEvent(event);
}

void AboutDialog::reject()
{
    Command(2);
}

} // namespace brennik
