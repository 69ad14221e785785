/*
 * Paints a button from two borrowed pixmaps, which must stay alive for as long as it can repaint.
 */
#include "editor_plugin/picturebutton.h"

#include <QPainter>

namespace brennik {

PictureButton::PictureButton(QWidget *parent) : QAbstractButton(parent)
{}

void PictureButton::SetPictures(const QPixmap *releasedPicture, const QPixmap *pressedPicture)
{
    released = releasedPicture;
    pressed = pressedPicture;
    update();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    const QPixmap *picture = isDown() ? pressed : released;
    if (!picture || picture->isNull())
        return;
    QPainter painter(this);
    // Scales the whole picture to the button's size, without keeping its proportions.
    painter.drawPixmap(rect(), *picture, picture->rect());
}

} // namespace brennik
