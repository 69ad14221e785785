#pragma once
// The clean-up's choice of the game variant the map is to keep. One instance
// for the program's life, so the last choice stays chosen.

#include <QDialog>
#include <memory>

namespace Ui {
class ModCleanUp;
}

class TForm_MOD_Clean_Up : public QDialog {
    Q_OBJECT
public:
    explicit TForm_MOD_Clean_Up(QWidget *parent = nullptr);
    ~TForm_MOD_Clean_Up() override;

    void FormCreate();
    void RadioGroup1Click();

    // RadioGroup1's index: 0 "TSR", 1 "VRH". Setting it runs the click handler.
    int ItemIndex() const;
    void SetItemIndex(int index);

    std::unique_ptr<Ui::ModCleanUp> ui;
};

extern TForm_MOD_Clean_Up *Form_MOD_Clean_Up;
