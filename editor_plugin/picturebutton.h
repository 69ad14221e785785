#pragma once
// The About box's OK button: a picture, one at rest and one while held down.

#include <QAbstractButton>
#include <QPixmap>

namespace brennik {

// Draws nothing of its own, not even its text or a focus frame: the whole
// picture fills the button, the pressed one while it is held down.
class PictureButton : public QAbstractButton {
public:
    explicit PictureButton(QWidget *parent = nullptr);

    // The pictures stay the owner's; the button only draws them.
    void SetPictures(const QPixmap *released, const QPixmap *pressed);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QPixmap *released = nullptr;
    const QPixmap *pressed = nullptr;
};

} // namespace brennik
