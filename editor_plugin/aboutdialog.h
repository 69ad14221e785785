#pragma once
// The About box: the plug-in's icon and line, and an OK button that is a
// picture, one at rest and one while held down. OK plays a short sound.

#include <QDialog>
#include <QPixmap>
#include <memory>

namespace Ui {
class BrennikAbout;
}

namespace brennik {

class AboutDialog : public QDialog {
public:
    explicit AboutDialog(QWidget *owner);
    ~AboutDialog() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void Command(int id);

    // Each window holds its own pictures, so no window draws with or
    // deletes pictures that another one loaded.
    QPixmap releasedPicture;
    QPixmap pressedPicture;
    bool closing = false;
    std::unique_ptr<Ui::BrennikAbout> ui;
};

} // namespace brennik
